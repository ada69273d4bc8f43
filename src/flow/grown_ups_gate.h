#pragma once
// The grown-ups' gate: nothing takes a child out of the game with one tap. Every way out (a store
// page, a web link, quitting) first asks a question written in words, "What is seven times
// three?", with four number buttons. A reading adult passes it; a wrong answer or the close button
// shuts the gate and nothing happens. Each opening asks a new question from the run's random.
//
// States: closed -> open (place's items switched off, question shown) -> closed, running the
// waiting action only after the right answer. While one gate is open a second request is refused,
// so the question on screen always belongs to the action that asked for it.
#include <functional>
#include <string>
#include <vector>

#include "platform/type_registry.h"

namespace playtown {

class Text;

class GrownUpsGate : public Component {
 public:
  static void describe(TypeBuilder<GrownUpsGate>& t);

  // The gate of the current scene; the newest one created wins.
  static inline Ref<GrownUpsGate> instance;

  // Shown while the gate is open: the dimmer, the card, the question and the answers.
  Ref<SceneObject> gatePanel;
  Ref<Text> question;
  // The four number buttons, each with a Text on itself or below it.
  std::vector<Ref<SceneObject>> answerButtons;

  // Opens the gate; `passed` runs once the right answer is pressed. False (and nothing changes)
  // while a gate is already open.
  bool Ask(std::function<void()> passed);
  // Asks through the scene's gate, or refuses when the scene has none: without a gate nothing
  // leaves the game.
  static bool askOrRefuse(std::function<void()> passed, const std::string& what);

  void AnswerPressed(int index);
  void CloseGate();

  bool isOpen() const { return open_; }
  // The index of the button that carries the right answer while open.
  int rightButton() const { return right_; }

  std::string validate() const override;

 protected:
  void awake() override;

 private:
  void close();

  std::function<void()> passed_;
  bool open_ = false;
  bool disabledItems_ = false;  // this gate switched the items off and switches them back
  int right_ = -1;
};

}  // namespace playtown
