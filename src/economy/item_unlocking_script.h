#pragma once
// The lockable items of a place and the unlock popup. Entry i of the four lists describes one
// item: its lock object (whose name is the unlock key in the preferences), the item, its price
// and the popup's text. A locked item looks greyed and cannot be used; tapping its lock opens the
// popup; paying opens the lock with a sound and a burst, greys nothing any more and stores the
// unlock for good. With too few coins the not-enough-coins popup says so and nothing is spent.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class ItemUnlockingScript : public Component {
 public:
  static void describe(TypeBuilder<ItemUnlockingScript>& t);

  // The catalogue index of the selection screen, where the minigame button leads.
  static constexpr int kMinigameSceneIndex = 6;
  // How long the open padlock stays before its lock object goes, in game seconds.
  static constexpr float kOpenPadlockSeconds = 0.25f;

  std::vector<Ref<SceneObject>> lockButton;
  std::vector<Ref<SceneObject>> toUnlockItem;
  std::vector<std::int32_t> amountRequiredToUnlock;
  std::vector<std::string> unlockingText;
  std::shared_ptr<const Sprite> unlockSprite;
  // Child 1 holds the text (its child 0) and the three buttons (its children 1 to 3).
  Ref<SceneObject> unlockPopUp;
  Ref<SceneObject> notEnoughCoinPopUp;
  std::shared_ptr<const AudioClip> unlockSound;
  Ref<ParticleSystem> unlockPS;

  void DisplayUnlockPopUp(std::int32_t index);
  void UnlockButtonPressed();
  void OkButtonPressed();
  void CrossButton();
  void MinigameButtonPressed();
  void DisableButton();
  void DisableButtonFromMinigame();
  void SimplyUnlockItem(std::string itemName);

  std::int32_t openIndex() const { return buttonIndex; }
  std::string validate() const override;

 protected:
  void onEnable() override;

 private:
  void restoreUnlocks();
  void setPopupButtonsPressable(bool pressable);
  void openLock(SceneObject& lock);
  Sequence leaveForMinigames();

  std::int32_t buttonIndex = 0;
  bool begun_ = false;
};

}  // namespace playtown
