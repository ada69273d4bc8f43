#pragma once
// A padlock over a locked item in the place. Tapping it opens the unlock popup for its item with a
// click; the object's name is the item's unlock key. Every frame it keeps the screen button tied
// to the item dimmed while the item is locked.
#include <cstdint>
#include <memory>

#include "core/tap_component.h"
#include "platform/assets.h"

namespace playtown {

class LockScript : public TapComponent {
 public:
  static void describe(TypeBuilder<LockScript>& t);

  // The dimmed look of nextButton while the item is locked.
  static constexpr Color kDimmed{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};

  LockScript() : TapComponent(TapKind::LockScript) {}

  Ref<SceneObject> nextButton;  // optional
  std::shared_ptr<const AudioClip> clickSound;
  std::int32_t index = 0;  // the item's index in the place's ItemUnlockingScript

  void StartActivity() override;
  void StopActivity() override;
  // Bound to the end of the lock's own animation: back to the default pose.
  void AnimationEnd();

 protected:
  void update() override;
};

}  // namespace playtown
