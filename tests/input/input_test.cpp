/*
 * Checks how queued pointer events turn into the touches, mouse flags and UI queries that a frame
 * sees. Events go in through the pointer calls, or as window events through feedPointerEvent, and
 * show up only once beforeFrame has run. A touch goes through at most one phase change per frame,
 * so a burst of events is spread over the frames that follow. The tests therefore alternate
 * between queueing, turning a frame and reading the state, and each builds its own Input so that
 * no pointer is left down from another.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/window_input.h"
#include "platform/scene.h"

namespace playtown {
namespace {

// Pointer ids as a platform might give them, far from the small fingerId values Input hands out,
// so a test that mixed up the two would fail.
constexpr std::int64_t kFingerA = 7001;
constexpr std::int64_t kFingerB = 7002;
constexpr std::int64_t kFingerC = 7003;

// There is no default case, so a compiler that warns about switches can point out a phase added
// later; the "?" is reached only by a value not listed.
const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// An Input turned frame by frame, as the scene does at the start of each frame.
struct InputRun {
  // Passed to beforeFrame and otherwise untouched by these tests, while input keeps its touches
  // and its queue from one frame to the next.
  Scene scene;
  Input input;

  void frame() { input.beforeFrame(scene); }
  // The first touch's phase and position, or "-" when there is none.
  std::string firstTouch() const {
    if (input.touchCount() == 0) return "-";
    const Touch t = input.getTouch(0);
    // The casts drop any fraction, so 30.7 would read as 30; the expected strings rely on whole
    // coordinates.
    return std::string(phaseName(t.phase)) + "@" + std::to_string(static_cast<int>(t.position.x)) + "," +
           std::to_string(static_cast<int>(t.position.y));
  }
  // Three places for down, held and up of the primary button: the frame of a press reads "DH-", a
  // later held frame "-H-" and the frame of the release "--U".
  std::string mouse() const {
    return std::string(input.getMouseButtonDown(0) ? "D" : "-") + (input.getMouseButton(0) ? "H" : "-") +
           (input.getMouseButtonUp(0) ? "U" : "-");
  }
};

enum class Ev { Down, Move, Up, Cancel };
struct Queued {
  Ev kind;
  // Not used for Cancel, which carries no position: the touch is reported canceled where it last
  // was, as in the Cancel case with "Canceled@8,8" after a move to 8,8.
  Vec2 at;
};

// Only hands the event to Input; nothing is reported until the next frame() call.
void queue(Input& input, std::int64_t pointer, const Queued& e) {
  switch (e.kind) {
    case Ev::Down:
      input.pointerDown(pointer, e.at);
      break;
    case Ev::Move:
      input.pointerMove(pointer, e.at);
      break;
    case Ev::Up:
      input.pointerUp(pointer, e.at);
      break;
    case Ev::Cancel:
      input.pointerCancel(pointer);
      break;
  }
}

// Events queued before each frame, and the first touch each frame reports.
struct PhaseCase {
  // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  // May be shorter than expected: the frames beyond it run without new events and show what was
  // still queued or how the touch ends.
  std::vector<std::vector<Queued>> framesOfEvents;
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class TouchPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TouchPhases, ComeOutOnePhaseChangePerFrame) {
  const PhaseCase& c = GetParam();
  // Each case runs once as the mouse and once as a finger, on a fresh Input, and must report the
  // same phases for both.
  for (std::int64_t pointer : {kMousePointer, kFingerA}) {
    InputRun run;
    std::vector<std::string> seen;
    // The expected list sets the number of frames. TapInOneBurst has events for one frame but runs
    // three: Began, Ended, then no touch.
    for (std::size_t f = 0; f < c.expected.size(); ++f) {
      if (f < c.framesOfEvents.size())
        for (const Queued& e : c.framesOfEvents[f]) queue(run.input, pointer, e);
      run.frame();
      seen.push_back(run.firstTouch());
    }
    EXPECT_EQ(seen, c.expected) << (pointer == kMousePointer ? "mouse" : "finger");
  }
}

// In the first case the empty fourth frame gives Stationary at the last position, and the sixth
// gives "-" because an ended touch is reported for one frame and then dropped.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchPhases,
    ::testing::Values(
        PhaseCase{"DragFrameByFrame",
                  {{{Ev::Down, {10, 20}}},
                   {{Ev::Move, {30, 20}}},
                   {{Ev::Move, {50, 25}}},
                   {},
                   {{Ev::Up, {60, 25}}},
                   {}},
                  {"Began@10,20", "Moved@30,20", "Moved@50,25", "Stationary@50,25", "Ended@60,25", "-"}},
        // Everything arrives before one frame: still Began, Moved, Ended on successive frames,
        // the moves of one frame folded into one.
        PhaseCase{"DragInOneBurst",
                  {{{Ev::Down, {10, 20}}, {Ev::Move, {30, 20}}, {Ev::Move, {50, 25}}, {Ev::Up, {50, 25}}}},
                  {"Began@10,20", "Moved@50,25", "Ended@50,25", "-"}},
        PhaseCase{"TapInOneBurst", {{{Ev::Down, {5, 5}}, {Ev::Up, {5, 5}}}}, {"Began@5,5", "Ended@5,5", "-"}},
        // Two taps queued at once: the second begins only after the first has ended.
        PhaseCase{"TwoTapsInOneBurst",
                  {{{Ev::Down, {5, 5}}, {Ev::Up, {5, 5}}, {Ev::Down, {9, 9}}, {Ev::Up, {9, 9}}}},
                  {"Began@5,5", "Ended@5,5", "Began@9,9", "Ended@9,9", "-"}},
        PhaseCase{"MoveToTheSamePlaceIsStationary",
                  {{{Ev::Down, {5, 5}}}, {{Ev::Move, {5, 5}}}},
                  {"Began@5,5", "Stationary@5,5"}},
        PhaseCase{"Cancel",
                  {{{Ev::Down, {5, 5}}}, {{Ev::Move, {8, 8}}, {Ev::Cancel, {}}}, {}},
                  {"Began@5,5", "Moved@8,8", "Canceled@8,8", "-"}},
        PhaseCase{"UpOrMoveWithoutDownIsDropped", {{{Ev::Move, {5, 5}}, {Ev::Up, {5, 5}}}}, {"-", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, DeltaIsTheMoveSinceTheLastFrame) {
  InputRun run;
  run.input.pointerDown(kFingerA, {10, 10});
  run.frame();
  EXPECT_EQ(run.input.getTouch(0).deltaPosition, Vec2(0, 0));
  run.input.pointerMove(kFingerA, {14, 10});
  // Both moves fall in one frame, so the delta spans them: from 10,10 to 20,13 is 10,3, not the
  // 6,3 of the last move alone.
  run.input.pointerMove(kFingerA, {20, 13});
  run.frame();
  EXPECT_EQ(run.input.getTouch(0).deltaPosition, Vec2(10, 3));
  // A frame without events brings the delta back to zero, so the last move isn't counted twice.
  run.frame();
  EXPECT_EQ(run.input.getTouch(0).deltaPosition, Vec2(0, 0));
  // A lift may move the finger too: from x 20 to 25 gives a delta of 5 in the frame that reports
  // the end.
  run.input.pointerUp(kFingerA, {25, 13});
  run.frame();
  EXPECT_EQ(run.input.getTouch(0).deltaPosition, Vec2(5, 0));
}

// The primary button's flags, frame by frame, whether a mouse or a finger presses.
TEST(Input, MouseButtonFlagsFollowThePrimaryPointer) {
  for (std::int64_t pointer : {kMousePointer, kFingerA}) {
    InputRun run;
    std::vector<std::string> seen;
    // A frame before any press, which gives the leading "---" of the expected list.
    run.frame();
    seen.push_back(run.mouse());
    run.input.pointerDown(pointer, {100, 50});
    run.frame();
    seen.push_back(run.mouse());
    EXPECT_EQ(run.input.mousePosition(), Vec2(100, 50));
    run.frame();
    seen.push_back(run.mouse());
    run.input.pointerMove(pointer, {120, 60});
    run.frame();
    seen.push_back(run.mouse());
    EXPECT_EQ(run.input.mousePosition(), Vec2(120, 60));
    run.input.pointerUp(pointer, {130, 60});
    run.frame();
    seen.push_back(run.mouse());
    EXPECT_EQ(run.input.mousePosition(), Vec2(130, 60));
    run.frame();
    seen.push_back(run.mouse());
    EXPECT_EQ(seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}))
        << (pointer == kMousePointer ? "mouse" : "finger");
    // Only the primary button exists.
    run.input.pointerDown(pointer, {1, 1});
    run.frame();
    EXPECT_TRUE(run.input.getMouseButtonDown(0));
    EXPECT_FALSE(run.input.getMouseButtonDown(1));
    EXPECT_FALSE(run.input.getMouseButton(2));
  }
}

TEST(Input, MouseIsTouchZeroAndHoverMovesOnlyThePointer) {
  InputRun run;
  // A mouse moving with no button down updates mousePosition but makes no touch, whereas the same
  // move by a finger that isn't down is dropped.
  run.input.pointerMove(kMousePointer, {300, 200});
  run.frame();
  EXPECT_EQ(run.input.touchCount(), 0);
  EXPECT_EQ(run.input.mousePosition(), Vec2(300, 200));
  EXPECT_FALSE(run.input.getMouseButton(0));

  run.input.pointerDown(kMousePointer, {310, 200});
  run.frame();
  ASSERT_EQ(run.input.touchCount(), 1);
  EXPECT_EQ(run.input.getTouch(0).fingerId, 0);
  EXPECT_EQ(run.input.getTouch(0).pointer, kMousePointer);
  EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Began);
}

// The index given to getTouch and the fingerId are different things: touches are listed with the
// one held longest first, while a new touch takes a free id. After A lifts and C lands, index 0
// holds B with id 1 and index 1 holds C with id 0.
TEST(Input, MultiTouchReportsEveryFingerWithSmallStableIds) {
  InputRun run;
  run.input.pointerDown(kFingerA, {1, 1});
  run.input.pointerDown(kFingerB, {2, 2});
  run.frame();
  ASSERT_EQ(run.input.touchCount(), 2);
  EXPECT_EQ(run.input.getTouch(0).fingerId, 0);
  EXPECT_EQ(run.input.getTouch(1).fingerId, 1);

  run.input.pointerUp(kFingerA, {1, 1});
  run.frame();
  EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(run.input.getTouch(1).phase, TouchPhase::Stationary);

  // The lifted finger's id is free again; the held finger keeps its own and is now the first.
  run.input.pointerDown(kFingerC, {3, 3});
  run.frame();
  ASSERT_EQ(run.input.touchCount(), 2);
  EXPECT_EQ(run.input.getTouch(0).fingerId, 1);
  EXPECT_EQ(run.input.getTouch(1).fingerId, 0);
  EXPECT_EQ(run.input.getTouch(1).phase, TouchPhase::Began);
  // The first finger down, which stood for the mouse, has lifted: the next one down does, even
  // while an earlier finger is still held.
  EXPECT_TRUE(run.input.getMouseButtonDown(0));
  EXPECT_EQ(run.input.mousePosition(), Vec2(3, 3));
}

TEST(Input, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
  InputRun run;
  run.input.setMultiTouchEnabled(false);
  run.input.pointerDown(kFingerA, {1, 1});
  run.frame();
  // Neither the press nor the move of B gets through, and A isn't disturbed: it stays the only
  // touch and is Stationary.
  run.input.pointerDown(kFingerB, {2, 2});
  run.input.pointerMove(kFingerB, {4, 4});
  run.frame();
  ASSERT_EQ(run.input.touchCount(), 1);
  EXPECT_EQ(run.input.getTouch(0).pointer, kFingerA);
  EXPECT_EQ(run.input.getTouch(0).phase, TouchPhase::Stationary);

  run.input.pointerUp(kFingerA, {1, 1});
  run.frame();
  EXPECT_EQ(run.firstTouch(), "Ended@1,1");
  // B went down while A was held: it stays ignored after A lifts.
  run.input.pointerMove(kFingerB, {6, 6});
  run.frame();
  EXPECT_EQ(run.input.touchCount(), 0);
  EXPECT_FALSE(run.input.getMouseButton(0));
  // The lift of an ignored finger is swallowed as well, so no Ended appears for a touch that never
  // began.
  run.input.pointerUp(kFingerB, {6, 6});
  run.frame();
  EXPECT_EQ(run.input.touchCount(), 0);

  run.input.pointerDown(kFingerC, {9, 9});
  run.frame();
  ASSERT_EQ(run.input.touchCount(), 1);
  // B was never given an id, so the next finger gets 0 and also acts as the primary button.
  EXPECT_EQ(run.input.getTouch(0).fingerId, 0);
  EXPECT_TRUE(run.input.getMouseButtonDown(0));
}

TEST(Input, WithMultiTouchOffAFingerDownAsTheFirstLiftsBeginsNextFrame) {
  InputRun run;
  run.input.setMultiTouchEnabled(false);
  run.input.pointerDown(kFingerA, {1, 1});
  run.frame();
  run.input.pointerUp(kFingerA, {1, 1});
  // Unlike B in the test above, this finger lands after A's lift in the queue, so it isn't
  // ignored. It has to wait one frame, because the frame that reports A's end still holds A as its
  // single touch.
  run.input.pointerDown(kFingerB, {2, 2});
  run.frame();
  EXPECT_EQ(run.firstTouch(), "Ended@1,1");
  EXPECT_EQ(run.input.touchCount(), 1);
  run.frame();
  EXPECT_EQ(run.firstTouch(), "Began@2,2");
}

TEST(Input, PointerOverUiAsksTheHitTestAtTheFingersPosition) {
  InputRun run;
  std::vector<Vec2> asked;
  EXPECT_FALSE(run.input.isPointerOverUi(kMousePointer));  // no test installed yet
  // Stands in for the UI: everything left of x = 100 counts as covered, and each position asked
  // about is recorded. Finger A at 50 is therefore over the UI and finger B at 150 is not.
  run.input.setUiHitTest([&](Vec2 p) {
    asked.push_back(p);
    return p.x < 100;
  });
  run.input.pointerDown(kFingerA, {50, 10});
  run.input.pointerDown(kFingerB, {150, 10});
  run.frame();
  // Copies, so a.fingerId can still be used for queries after the touch itself has gone.
  const Touch a = run.input.getTouch(0), b = run.input.getTouch(1);
  EXPECT_TRUE(run.input.isPointerOverUi(a));
  EXPECT_FALSE(run.input.isPointerOverUi(b));
  EXPECT_TRUE(run.input.isPointerOverUi(a.fingerId));
  EXPECT_FALSE(run.input.isPointerOverUi(5));  // no such finger
  // The mouse pointer is where the primary pointer is.
  EXPECT_TRUE(run.input.isPointerOverUi(kMousePointer));

  // Lifts at x = 120, outside the covered part, so the answer turns false while the touch is still
  // listed as ended.
  run.input.pointerUp(kFingerA, {120, 10});
  run.frame();
  EXPECT_FALSE(run.input.isPointerOverUi(a.fingerId));
  EXPECT_EQ(asked.back(), Vec2(120, 10));  // asked where it lifted
  run.frame();
  // Emptied first so that the check below proves the hit test isn't even called for a finger that
  // is gone.
  asked.clear();
  EXPECT_FALSE(run.input.isPointerOverUi(a.fingerId));  // gone
  EXPECT_TRUE(asked.empty());
}

struct WindowCase {
  WindowEvent event;
  // What feedPointerEvent must return: whether the event was taken as pointer input.
  bool used;
  std::string touch;  // the first touch after the frame
};

TEST(Input, WindowEventsArriveFlippedToYUp) {
  // Window coordinates count down from the top, so y becomes the height minus y: with 720, 20
  // turns into 700 and 700 into 20, while x stays as it is. Mouse button 3 and key events are
  // refused and leave no touch.
  const WindowCase cases[] = {
      {{.kind = WindowEvent::Kind::MouseDown, .x = 100, .y = 20, .button = 1}, true, "Began@100,700"},
      {{.kind = WindowEvent::Kind::MouseDown, .x = 100, .y = 20, .button = 3}, false, "-"},
      {{.kind = WindowEvent::Kind::FingerDown, .x = 40, .y = 700, .fingerId = 99}, true, "Began@40,20"},
      {{.kind = WindowEvent::Kind::KeyDown, .key = "F11"}, false, "-"},
  };
  for (const WindowCase& c : cases) {
    InputRun run;
    EXPECT_EQ(feedPointerEvent(run.input, c.event, 720), c.used);
    run.frame();
    EXPECT_EQ(run.firstTouch(), c.touch);
  }

  InputRun run;
  // Three events before the first frame come out one phase per frame, each flipped: 720 - 10 = 710
  // and 720 - 15 = 705.
  feedPointerEvent(run.input, {.kind = WindowEvent::Kind::MouseDown, .x = 10, .y = 10, .button = 1}, 720);
  feedPointerEvent(run.input, {.kind = WindowEvent::Kind::MouseMove, .x = 30, .y = 15, .button = 1}, 720);
  feedPointerEvent(run.input, {.kind = WindowEvent::Kind::MouseUp, .x = 30, .y = 15, .button = 1}, 720);
  std::vector<std::string> seen;
  for (int f = 0; f < 3; ++f) {
    run.frame();
    seen.push_back(run.firstTouch());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Began@10,710", "Moved@30,705", "Ended@30,705"}));
}

}  // namespace
}  // namespace playtown
