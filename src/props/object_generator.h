#pragma once
// A generator that hands out props on a tap: a fruit basket gives the next fruit, a coffee machine
// the next cup. Each tap hands out the next prop of its list, dropped at a point of the scene or
// put straight into the child's finger; with isGenerateInfinite the list starts over, without it
// the generator's own children are released one by one once the list is used up. Its collider
// is off for 0.5 s after a hand-out.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/tap_component.h"
#include "platform/assets.h"

namespace playtown {

class ObjectGenerator : public TapComponent {
 public:
  static void describe(TypeBuilder<ObjectGenerator>& t);

  static constexpr float kResetSeconds = 0.5f;

  ObjectGenerator() : TapComponent(TapKind::ObjectGenerator) {}

  std::vector<Ref<SceneObject>> arrayOfObjectsHolding;  // each with an Interactable
  bool isObjectToHideAutoAtStart = false;
  std::int32_t currentIndexToActive = 0;
  Ref<SceneObject> instantiationPoint;
  bool isGenerateInfinite = true;
  bool isObjectPickWhenClick = false;
  std::shared_ptr<const AudioClip> tappingSound;

  void StartActivity() override;
  void StopActivity() override;
  // The generator can be tapped again (except in an "AllFoods" group, which the scene re-opens).
  void ResetObject();

 protected:
  void start() override;

 private:
  void releaseChild();
  void handOut(SceneObject& prop);
  void setColliderEnabled(SceneObject& o, bool enabled);
  // True while a prop is being handed into the finger: the item mover's touch begin, called from
  // here, must not tap this generator again and hand out the whole list at once.
  bool handingOut_ = false;
};

}  // namespace playtown
