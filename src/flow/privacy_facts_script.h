#pragma once
// The menu's privacy button, for parents: past the grown-ups' gate it shows, inside the game,
// what Playtown does with privacy (nothing fetched, nothing tracked, only its own ads) and the
// grown-up's choice about personalised ads, with a button that changes it. Nothing opens outside
// the game. The page covers the menu with a shade, so the menu's buttons below take no touch.
//
// States: closed -> gate asking (the gate's own states) -> page open -> closed.
#include <string>

#include "platform/type_registry.h"

namespace playtown {

class AdsScript;
class Text;

class PrivacyFactsScript : public Component {
 public:
  static void describe(TypeBuilder<PrivacyFactsScript>& t);

  // The page: shade, panel, the facts, the choice and the buttons. Hidden until the gate passes.
  Ref<SceneObject> factsPopUp;
  // Shows the current choice in words: `personalisedText` or `plainText`.
  Ref<Text> choiceText;
  std::string personalisedText;
  std::string plainText;
  // The scene's consent component, which keeps the choice.
  Ref<AdsScript> adsScript;

  void PrivacyButtonPressed();
  void ChangeChoicePressed();
  void CloseButtonPressed();

  bool isOpen() const { return factsPopUp && factsPopUp->activeSelf(); }

  std::string validate() const override;

 protected:
  void awake() override;

 private:
  void open();
  void showChoice();
};

}  // namespace playtown
