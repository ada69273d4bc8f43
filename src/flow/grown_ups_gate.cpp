/*
 * Guards an action behind a multiplication question. Ask builds the question, shuffles the answers
 * over the buttons and stores the action; AnswerPressed or CloseGate then ends the round through
 * close, which resets all state. Only one action can wait at a time, and it is either run once or
 * dropped.
 */
#include "flow/grown_ups_gate.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/enable_disable_items.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/ui/text.h"

namespace playtown {

namespace {

constexpr std::array<const char*, 10> kNumberWords = {"zero", "one", "two",   "three", "four",
                                                      "five", "six", "seven", "eight", "nine"};
constexpr std::size_t kAnswers = 4;

// The button's own Text takes precedence over one found among its children.
Text* labelOf(SceneObject* button) {
  if (!button) return nullptr;
  if (Text* text = button->getComponent<Text>()) return text;
  return button->getComponentInChildren<Text>(true);
}

}  // namespace

void GrownUpsGate::describe(TypeBuilder<GrownUpsGate>& t) {
  t.field("gatePanel", &GrownUpsGate::gatePanel)
      .field("question", &GrownUpsGate::question)
      .field("answerButtons", &GrownUpsGate::answerButtons)
      .operation("AnswerPressed", &GrownUpsGate::AnswerPressed)
      .operation("CloseGate", &GrownUpsGate::CloseGate);
}

std::string GrownUpsGate::validate() const {
  if (!gatePanel) return "GrownUpsGate needs its gatePanel";
  if (!question) return "GrownUpsGate needs its question text";
  // The count matters beyond layout: right_ is drawn from kAnswers, and Ask takes one wrong answer
  // for each remaining button.
  if (answerButtons.size() != kAnswers) return "GrownUpsGate needs exactly four answerButtons";
  for (const auto& button : answerButtons)
    if (!labelOf(button.get())) return "GrownUpsGate: every answer button needs a Text";
  return {};
}

void GrownUpsGate::awake() {
  instance = this;
  if (gatePanel) gatePanel->setActive(false);
}

// The result tells whether the question was opened, not whether it was passed.
bool GrownUpsGate::askOrRefuse(std::function<void()> passed, const std::string& what) {
  if (GrownUpsGate* gate = instance.get()) return gate->Ask(std::move(passed));
  logWarning("GrownUpsGate: no gate in this scene, so " + what + " stays closed");
  return false;
}

bool GrownUpsGate::Ask(std::function<void()> passed) {
  if (open_) return false;
  Random& random = runtime().random();
  // Two to nine times two to nine: easy for a reading adult, out of reach for a small child.
  const int a = random.range(2, 10);
  const int b = random.range(2, 10);
  const int answer = a * b;
  // Wrong answers close to the right one, so a guess by size does not help.
  std::vector<int> wrong;
  // For 3 times 7 the candidates are 24, 18, 28, 14, 22, 20 and 10. Small factors repeat
  // themselves: 2 times 2 leaves 6, 2, 5 and 3. At least three always remain, since the answer
  // plus one, minus one and plus a are distinct and positive for factors from 2 up.
  for (int candidate : {answer + a, answer - a, answer + b, answer - b, answer + 1, answer - 1, a + b})
    if (candidate > 0 && candidate != answer &&
        std::find(wrong.begin(), wrong.end(), candidate) == wrong.end())
      wrong.push_back(candidate);
  // Shuffles by swapping each place with a random one at or after it. The upper bound of range is
  // exclusive, so the index stays inside the list.
  for (std::size_t i = 0; i + 1 < wrong.size(); ++i)
    std::swap(wrong[i],
              wrong[i + static_cast<std::size_t>(random.range(0, static_cast<int>(wrong.size() - i)))]);
  right_ = random.range(0, static_cast<int>(kAnswers));
  for (std::size_t i = 0, w = 0; i < answerButtons.size(); ++i) {
    // w moves on only for wrong buttons. With answer 21, right_ 1 and a shuffled list starting 24,
    // 18, 28, the buttons read 24, 21, 18, 28.
    const int shown = static_cast<int>(i) == right_ ? answer : wrong[w++];
    if (Text* label = labelOf(answerButtons[i].get())) label->text = std::to_string(shown);
  }
  if (Text* text = question.get())
    text->text = std::string("What is ") + kNumberWords[static_cast<std::size_t>(a)] + " times " +
                 kNumberWords[static_cast<std::size_t>(b)] + "?";

  passed_ = std::move(passed);
  open_ = true;
  EnableDisableItems* items = EnableDisableItems::instance.get();
  // Items that something else had already switched off are left alone, here and again on closing.
  disabledItems_ = items && !items->itemsDisabled();
  if (disabledItems_) items->DisableInteractiveItems();
  if (gatePanel) gatePanel->setActive(true);
  logInfo("GrownUpsGate: asked");
  return true;
}

void GrownUpsGate::AnswerPressed(int index) {
  if (!open_) return;
  const bool right = index == right_;
  // Taken out before close, which clears passed_. Running it after close means the action finds
  // the gate shut and the items restored, and may itself ask again.
  auto passed = std::move(passed_);
  close();
  logInfo(right ? "GrownUpsGate: passed" : "GrownUpsGate: wrong answer, closed");
  if (right && passed) passed();
}

void GrownUpsGate::CloseGate() {
  if (!open_) return;
  close();
  logInfo("GrownUpsGate: closed");
}

void GrownUpsGate::close() {
  open_ = false;
  // No button carries this index, so rightButton names none while the gate is closed.
  right_ = -1;
  passed_ = nullptr;
  if (gatePanel) gatePanel->setActive(false);
  if (disabledItems_)
    if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->EnableInteractiveItems();
  disabledItems_ = false;
}

}  // namespace playtown

using playtown::GrownUpsGate;
PLAYTOWN_REGISTER_COMPONENT(GrownUpsGate)
