#pragma once
// The main menu: the title arrives, the buttons slide in and become pressable, the background
// music starts and is kept through every other scene, and the first start of an installation is
// reported. Play leaves for the first place through the loading screen, more games for the
// selection screen.
//
// States: arriving (title moving, buttons not pressable) -> ready (buttons pressable, play
// button animating) -> leaving (after play or more games; nothing pressable until the scene is
// replaced).
#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class MainMenuScript : public Component {
 public:
  static void describe(TypeBuilder<MainMenuScript>& t);

  // Where the title comes to rest, in world units.
  static constexpr Vec3 kTitleRest{-1.77f, 1.53f, 0};
  // Where the buttons slide to: the rate-us and ppButton row at the bottom, the exit and settings
  // row at the top, in reference pixels from the canvas centre.
  static constexpr float kBottomRowY = -309;
  static constexpr float kTopRowY = 260;
  // The store page of this app; the query key "id" takes the app's own identifier.
  static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

  Ref<SceneObject> title;
  Ref<SceneObject> playButton;
  // The music object kept alive across scene loads; replaced, never doubled, on each visit.
  static inline Ref<SceneObject> bgMusic;
  Ref<SceneObject> bgMusicInstance;
  Ref<SceneObject> exit;
  Ref<SceneObject> ppButton;
  Ref<SceneObject> rateUsButton;
  Ref<SceneObject> settingButton;
  Ref<SceneObject> exitButton;
  Ref<SceneObject> moreGamesButton;

  void OnClickPlayButton();
  void OnClickRateUs();
  void MoreGamesButtonPressed();
  void ActivateButton();

  std::string validate() const override;

 protected:
  void start() override;

 private:
  void keepMusic();
  Sequence NextScene();
  Sequence GoToSelectionScene();
  void setPressable(bool pressable, bool withMoreGames);
  bool leaving_ = false;
};

}  // namespace playtown
