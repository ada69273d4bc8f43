// The grown-ups' gate on a small place (flow_gate): Mia draggable, Leo waiting undraggable, a lamp
// to tap, and the gate's card with its question and four number buttons.
#include "flow/grown_ups_gate.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "core/enable_disable_items.h"
#include "core/interactable.h"
#include "flow_run.h"
#include "platform/physics/colliders.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace playtown {
namespace {

using testing::FlowRun;

// Loads flow_gate and ticks once before taking the gate from its static instance. The pointer
// belongs to that scene, so a test that loads another must not go on using it.
class GrownUpsGateTest : public ::testing::Test {
 protected:
  GrownUpsGateTest() : run(playtown::testing::fixtureOptions()) {
    run.load("flow_gate");
    run.runtime.tick();
    gate = GrownUpsGate::instance.get();
  }

  // Calls the button's press directly instead of tapping the screen, so it also reaches buttons
  // under a closed panel, which the wrong-answer test relies on.
  void press(int index) { run.component<Button>("Gate/Panel/A" + std::to_string(index)).press(); }
  // The neighbour of the right button, wrapping round: if the right one is 3, (3 + 1) % 4 gives 0.
  // It can never be the right one itself.
  int wrongButton() const { return (gate->rightButton() + 1) % 4; }
  bool draggable(const std::string& path) {
    return run.object(path).getComponent<Interactable>()->isAllowToDrag;
  }
  std::string question() { return run.component<Text>("Gate/Panel/Question").text; }
  std::string label(int i) {
    return run.component<Text>("Gate/Panel/A" + std::to_string(i) + "/Number").text;
  }

  FlowRun run;
  GrownUpsGate* gate = nullptr;
  int passed = 0;
};

TEST_F(GrownUpsGateTest, AsksInWordsAndOnlyTheRightNumberLetsTheActionThrough) {
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(run.object("Gate/Panel").activeSelf());
  ASSERT_TRUE(gate->Ask([&] { ++passed; }));
  EXPECT_TRUE(run.object("Gate/Panel").activeSelf());
  std::smatch m;
  const std::string q = question();
  ASSERT_TRUE(std::regex_match(q, m, std::regex("What is ([a-z]+) times ([a-z]+)\\?"))) << q;
  const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  // Turns a number word back into its value by its place in the array, so "three times four" gives
  // 3 * 4 = 12. Any word outside zero to nine gives -1.
  auto value = [&](const std::string& w) {
    for (int i = 0; i < 10; ++i)
      if (w == words[i]) return i;
    return -1;
  };
  const int answer = value(m[1]) * value(m[2]);
  std::set<std::string> shown;
  for (int i = 0; i < 4; ++i) shown.insert(label(i));
  EXPECT_EQ(shown.size(), 4u) << "four different numbers";
  EXPECT_EQ(label(gate->rightButton()), std::to_string(answer));
  // While open, the place cannot be played.
  EXPECT_FALSE(draggable("Mia"));
  EXPECT_FALSE(run.object("Lamp").getComponent<Collider2D>()->enabled());

  press(gate->rightButton());
  EXPECT_EQ(passed, 1);
  EXPECT_FALSE(gate->isOpen());
  EXPECT_FALSE(run.object("Gate/Panel").activeSelf());
  EXPECT_TRUE(draggable("Mia"));
  // Leo could not be dragged before the gate opened: closing has to restore what it found, not
  // switch everything on.
  EXPECT_FALSE(draggable("Leo"));
  EXPECT_TRUE(run.object("Lamp").getComponent<Collider2D>()->enabled());
}

TEST_F(GrownUpsGateTest, AWrongAnswerOrTheCloseButtonShutsTheGateAndNothingHappens) {
  // Both ways run on the same gate, so the second pass also shows that a gate shut by a wrong
  // answer can be asked again.
  for (const char* way : {"wrong answer", "close button"}) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(gate->Ask([&] { ++passed; }));
    if (std::string(way) == "wrong answer")
      press(wrongButton());
    else
      run.component<Button>("Gate/Panel/Close").press();
    EXPECT_FALSE(gate->isOpen());
    EXPECT_FALSE(run.object("Gate/Panel").activeSelf());
    EXPECT_TRUE(draggable("Mia"));
    EXPECT_FALSE(draggable("Leo"));
    // A later press on the old right button does nothing either.
    for (int i = 0; i < 4; ++i) press(i);
  }
  EXPECT_EQ(passed, 0);
}

TEST_F(GrownUpsGateTest, EachOpeningAsksANewQuestion) {
  std::set<std::string> questions;
  for (int i = 0; i < 6; ++i) {
    gate->Ask([] {});
    // The labels are part of the key, so the same question with its numbers in another order
    // counts as new. Two different keys among the six are enough, which lets chance repeats pass.
    questions.insert(question() + label(0) + label(1) + label(2) + label(3));
    gate->CloseGate();
  }
  EXPECT_GT(questions.size(), 1u);
}

TEST_F(GrownUpsGateTest, ASecondGateWhileOneIsOpenIsRefusedAndTheFirstKeepsItsAction) {
  int second = 0;
  ASSERT_TRUE(gate->Ask([&] { ++passed; }));
  const std::string q = question();
  EXPECT_FALSE(gate->Ask([&] { ++second; }));
  EXPECT_EQ(question(), q);
  press(gate->rightButton());
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(GrownUpsGateTest, OverAnOpenPopupTheGateLeavesThePlaceSwitchedOff) {
  // The popup that asked switched the items off; it switches them back when it closes.
  EnableDisableItems::instance->DisableInteractiveItems();
  // The items are already off here, so closing the gate must leave them off until the popup's own
  // call switches them on.
  ASSERT_TRUE(gate->Ask([&] { ++passed; }));
  run.component<Button>("Gate/Panel/Close").press();
  EXPECT_FALSE(draggable("Mia"));
  EnableDisableItems::instance->EnableInteractiveItems();
  EXPECT_TRUE(draggable("Mia"));
}

TEST(GrownUpsGate, WithoutAGateInTheSceneNothingLeaves) {
  FlowRun run(playtown::testing::fixtureOptions());
  run.load("core_items");
  run.runtime.tick();
  // Clears the static instance so that no gate can answer; askOrRefuse() must then drop the action
  // and name its second argument in the log line.
  GrownUpsGate::instance = nullptr;
  int passed = 0;
  EXPECT_FALSE(GrownUpsGate::askOrRefuse([&] { ++passed; }, "the store page"));
  EXPECT_EQ(passed, 0);
  EXPECT_EQ(run.logged("no gate in this scene, so the store page stays closed"), 1);
}

}  // namespace
}  // namespace playtown
