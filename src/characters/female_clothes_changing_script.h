#pragma once
// A tap control that dresses a character. Each clothes parent holds alternative pieces as its
// children, one shown at a time; a tap shows the next or the previous piece of the first parent.
//
// A next-piece and a previous-piece control for the same clothes must step one shared index, so
// the shown index and the number of pieces live in class-wide tables keyed by the clothes parent.
// Each control records them afresh from the piece actually shown when its scene starts: a place
// entered again steps from what it shows, not from what an earlier visit left behind, and the
// controls of two characters never step each other's clothes.
#include <memory>
#include <vector>

#include "core/tap_component.h"
#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

// One number per clothes parent. An entry whose parent has been destroyed reads as absent, so an
// object created later at the same address never inherits it.
class ClothesTable {
 public:
  const int* find(const SceneObject& parent) const;
  void set(SceneObject& parent, int value);
  void erase(const SceneObject& parent);

 private:
  struct Entry {
    Ref<SceneObject> parent;
    int value = 0;
  };
  std::vector<Entry> entries_;
};

class FemaleClothesChangingScript : public TapComponent {
 public:
  static void describe(TypeBuilder<FemaleClothesChangingScript>& t);
  FemaleClothesChangingScript() : TapComponent(TapKind::FemaleClothesChangingScript) {}

  // Parents whose children are alternative pieces; the tap steps the first one only.
  std::vector<Ref<SceneObject>> clothesParentList;
  // 1: a tap shows the next piece; 0: the previous one; any other value: sound and lock only.
  int direction = 0;
  std::shared_ptr<const AudioClip> tapSound;
  // A new outfit twinkles and sparkles: the burst plays over the clothes parent, the sound with
  // it. Either may be left out; a tap that leaves the same piece on shows neither.
  Ref<ParticleSystem> changeSparkle;
  std::shared_ptr<const AudioClip> changeSound;

  // Per clothes parent: the index of the piece shown, and its number of pieces.
  static inline ClothesTable startingPointOfEachList;
  static inline ClothesTable maxCountOfEachList;

  // The item mover's tap pair.
  void StartActivity() override;
  void StopActivity() override;
  // For controls wired in scene files: the next piece, without sound or camera lock.
  void ShowNextCloth();

 protected:
  void start() override;

 private:
  // Hides the shown piece of the first parent and shows the one `step` places on, wrapping.
  void stepClothes(int step);
  // The twinkle and the sparkle of a new piece put on.
  void celebrateNewPiece(const SceneObject& parent);
};

}  // namespace playtown
