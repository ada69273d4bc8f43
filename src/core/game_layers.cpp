#include "core/game_layers.h"

#include "core/names.h"
#include "platform/layers.h"
#include "platform/render/sorting_layers.h"

namespace playtown {
namespace {

// At start-up, before any scene loads: the sorting layers back to front ("Default" first, where
// a name nobody knows draws) and the physics layers' names.
[[maybe_unused]] const bool kLayersNamed = [] {
  setSortingLayers({std::string(kDefaultLayer), std::string(kSceneLayer), std::string(kCharacterLayer),
                    std::string(kDragLayer), std::string(kUILayer)});
  setLayerNames({{layers::kInteractableObject, "InteractableObject"},
                 {layers::kTappableObject, "TappableObject"},
                 {layers::kGround, "Ground"},
                 {layers::kCharacter, "Character"}});
  return true;
}();

}  // namespace
}  // namespace playtown
