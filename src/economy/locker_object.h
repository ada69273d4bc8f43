#pragma once
// A storage locker: a wardrobe or a toy chest that a tap opens and the next tap closes. While it
// is closed its storage areas cannot be touched and the props on them cannot be taken out;
// opening it frees the areas at once and the props a tenth of a second later, so the tap that
// opened it cannot pick one up. It always starts closed, also while it is locked. Unlocking switches the
// component on, a popup switches it off, and a switched-off locker ignores taps.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "core/tap_component.h"
#include "platform/assets.h"
#include "platform/physics/colliders.h"

namespace playtown {

enum class lockerState { open = 0, close = 1 };

template <>
struct EnumNames<lockerState> {
  static constexpr std::array<std::string_view, 2> names = {"open", "close"};
};

class LockerObject : public TapComponent {
 public:
  static void describe(TypeBuilder<LockerObject>& t);

  // How long after opening the props inside can be taken, in game seconds.
  static constexpr float kContentsDelay = 0.1f;

  LockerObject() : TapComponent(TapKind::LockerObject) {}

  std::vector<Ref<Collider2D>> arrayOfAreaUnderConsidration;  // the shelves inside
  bool isToHideAlsoWhenClosed = false;
  std::shared_ptr<const Sprite> openStateImage;
  std::shared_ptr<const Sprite> closeStateImage;
  Ref<SceneObject> openStateObject;
  Ref<SceneObject> closeStateObject;
  Ref<SceneObject> behindObject;  // its collider is off while the locker is open
  Vec2 openOffset;
  Vec2 openSize{1, 1};
  Vec2 closeOffset;
  Vec2 closeSize{1, 1};
  std::shared_ptr<const AudioClip> openingSound;
  std::shared_ptr<const AudioClip> closingSound;

  lockerState CurrentState() const { return currentState; }
  // Stores the state and opens or closes the locker to match.
  void setCurrentState(lockerState state);

  // A tap toggles the locker, unless the component is off, a prop is being dragged or the touch
  // is on the user interface.
  void StartActivity() override;
  void StopActivity() override;
  void OpenTheLocker();
  void CloseTheLocker();
  // Freezes the props inside and switches the areas off (the saver calls it before it stores).
  void LockObjects();
  void UnlockObjects();
  void ActivateButtons();

  std::string validate() const override;

 protected:
  void awake() override;

 private:
  bool touchIsOnUi() const;
  void setContentsDraggable(bool draggable);
  void setOwnPicture(bool open);
  void setOwnCollider(Vec2 offset, Vec2 size);

  lockerState currentState = lockerState::close;
};

}  // namespace playtown
