#pragma once
// The menu's exit popup: the exit button asks "leave?", no closes the question, yes quits, but
// only past the grown-ups' gate, so a child cannot leave the game by tapping through.
// States: closed <-> open; a passed gate after yes ends the program.
#include <memory>
#include <vector>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;

class ExitPopUp : public Component {
 public:
  static void describe(TypeBuilder<ExitPopUp>& t);

  static inline Ref<ExitPopUp> instance;

  Ref<SceneObject> ExitPopBg;
  Ref<SceneObject> blackTexture;
  Ref<SceneObject> ExitButton;
  std::vector<Ref<SceneObject>> arrayOfButtonsToHide;
  Ref<AudioSource> buttonAudioSource;
  std::shared_ptr<const AudioClip> buttonClickSound;

  void ExitBtn();
  void YesButton();
  void NoButton();

  bool isOpen() const { return ExitPopBg && ExitPopBg->activeSelf(); }

 protected:
  void awake() override;
  void start() override;
};

}  // namespace playtown
