#pragma once
// The video button of a place: it drifts slowly about a rectangle of the screen; pressing it asks
// whether to watch a video for coins. A watched video adds coinsToAward coins with the wallet's
// reward burst; a failed one shows the not-available popup, and without a network the
// no-internet popup shows instead. After a reward the button stays hidden until the place is
// loaded again. On a screen canvas the rectangle is in the canvas's units.
//
// While the character bar is out the button waits hidden: the open bar lifts the place and fills
// the bottom of the screen, so the button would stand over a character or a prop.
#include <cstdint>

#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class RewardedVideoScript : public Component {
 public:
  static void describe(TypeBuilder<RewardedVideoScript>& t);

  Ref<SceneObject> videoAdButton;
  float minX = 0, maxX = 0;
  float minY = 0, maxY = 0;
  float speed = 0.5f;
  Ref<SceneObject> NoInternetPopUp;
  Ref<SceneObject> RewardedVideoNotAvailablePopUp;
  Ref<SceneObject> videoAdPopUp;
  std::int32_t coinsToAward = 50;

  void VideoAdButtonPressed();
  void YesPressed();
  void ShowRewardedAd();
  void NoPressed();
  void RewardSuccessfull();
  void RewardFailed();
  void OkButtonPressedForRewardedVideoNotAvailable();
  void OKButtonPressedForNoInternet();
  void GetNewPosition();

  Vec3 target() const { return newPosition; }

 protected:
  void onEnable() override;
  void update() override;

 private:
  void closePopup(Ref<SceneObject>& popup);
  void followCharacterBar();

  Vec3 newPosition;
  Vec3 currentPosition;
  bool started_ = false;
  bool hiddenForBar_ = false;
};

// Puts coins earned by a video into the stored balance when the place that asked for the video
// is gone: through the current wallet when there is one, else straight into the store.
void bankReward(Runtime& runtime, std::int32_t coins);

}  // namespace playtown
