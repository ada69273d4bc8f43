#pragma once
// The sorting manager of a place, on its main camera. It re-numbers the draw orders of every
// listed prop and character standing on the ground together, so that no two of them share
// orders and whatever stands lower on the screen draws in front of whatever stands higher.
#include <cstdint>
#include <vector>

#include "platform/type_registry.h"

namespace playtown {

class SortOrderManager : public Component {
 public:
  static void describe(TypeBuilder<SortOrderManager>& t);

  // The sorting manager of the current place; the newest one created wins. Props ask the one
  // on the main camera.
  static inline Ref<SortOrderManager> instance;

  // Every prop and character of the place that takes part in ground sorting (scene file).
  std::vector<Ref<SceneObject>> arrayOfInteractableObjects;
  // The working list of one re-sort; empty between re-sorts.
  std::vector<Ref<SceneObject>> defaultLayerObjects;
  // The running draw order of the re-sort; it keeps its last value afterwards.
  std::int32_t highestSortOrder = 0;

  // The highest listed ground prop keeps its orders; every following one, lower and lower,
  // gets the next orders for its sprites (inactive ones included) in hierarchy order.
  void SortItems();

 protected:
  void awake() override;

 private:
  std::int32_t nextOrder();

  std::vector<float> heights_;  // of defaultLayerObjects, reused from one re-sort to the next
};

// The sorting manager on the place's main camera re-sorts the ground (SortItems); nothing
// without a main camera or a manager on it.
void sortGroundOfPlace(Scene& scene);

}  // namespace playtown
