/*
 * Checks when coroutine sequences and delayed calls resume, counted in frames. A small component,
 * Stepper, writes a log entry with the frame number at each step; the tests start its sequences,
 * advance the runtime by a known number of frames and compare the log. With default options a
 * frame lasts 1/60 second, so a wait of 0.5 seconds is 30 frames. Game time follows the time
 * scale, real time does not.
 */
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/type_registry.h"

using namespace playtown;

namespace {

// Records when each step of its sequences ran, in game and real time.
class Stepper : public Component {
 public:
  static void describe(TypeBuilder<Stepper>& t) {
    // The delayed calls below find these methods by the names given here.
    t.operation("Ring", &Stepper::Ring).operation("Hush", &Stepper::Hush);
  }
  std::vector<std::string> log;
  void Ring() { log.push_back("ring@" + std::to_string(scene().time().frameCount())); }
  // Cancels the ring that is due in the same frame.
  void Hush() {
    log.push_back("hush");
    cancelInvoke("Ring");
  }

  Sequence gameWait(double seconds) {
    // Logged during startSequence itself: the body runs up to its first wait at once.
    log.push_back("begin");
    co_await waitSeconds(seconds);
    log.push_back("game@" + std::to_string(scene().time().frameCount()));
  }
  Sequence realWait(double seconds) {
    co_await waitRealSeconds(seconds);
    log.push_back("real@" + std::to_string(scene().time().frameCount()));
  }
  Sequence frames() {
    co_await nextFrame();
    log.push_back("frame@" + std::to_string(scene().time().frameCount()));
    co_await nextFrame();
    log.push_back("frame@" + std::to_string(scene().time().frameCount()));
  }
  Sequence parent() {
    log.push_back("parent");
    // The child runs to its end before the parent goes on, and both finish in the same frame.
    co_await gameWait(0.1);
    log.push_back("after-child@" + std::to_string(scene().time().frameCount()));
  }
};

}  // namespace

PLAYTOWN_REGISTER_COMPONENT(Stepper)

namespace {

class Sequences : public ::testing::Test {
 protected:
  // Each member uses the one before it, so their order must stay as it is.
  Runtime runtime{RuntimeOptions{}};
  Scene& scene = runtime.scene();
  SceneObject& object = scene.createObject("Clock");
  Stepper& s = object.addComponent<Stepper>();
};

TEST_F(Sequences, GameTimeWaitsStopAtTimeScaleZeroWhileRealTimeWaitsRunOn) {
  runtime.tick();  // frame 1
  scene.time().setTimeScale(0);
  s.startSequence(s.gameWait(0.5));
  s.startSequence(s.realWait(0.5));
  runtime.runFrames(60);  // one real second, no game time
  // Started in frame 1, the real wait ends 30 frames later, in frame 31.
  EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "real@31"}));
  scene.time().setTimeScale(1);
  runtime.runFrames(30);
  // The time scale returns after frame 61, and the game wait still needs its full 30 frames: 61 +
  // 30 = 91.
  EXPECT_EQ(s.log.back(), "game@91");
}

TEST_F(Sequences, NextFrameResumesOncePerFrameAndNestedSequencesRunToTheirEnd) {
  runtime.tick();
  s.startSequence(s.frames());
  s.startSequence(s.parent());
  runtime.runFrames(10);
  // From frame 1, 0.1 seconds is 6 frames, hence frame 7.
  EXPECT_EQ(s.log,
            (std::vector<std::string>{"parent", "begin", "frame@2", "frame@3", "game@7", "after-child@7"}));
}

TEST_F(Sequences, EndWithDeactivationDestructionOrStop) {
  s.startSequence(s.gameWait(0.1));
  object.setActive(false);
  // Reactivating does not revive a sequence that deactivation ended.
  object.setActive(true);
  runtime.runFrames(20);
  EXPECT_EQ(s.log, std::vector<std::string>{"begin"});

  SequenceId id = s.startSequence(s.gameWait(0.1));
  s.stopSequence(id);
  runtime.runFrames(20);
  EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "begin"}));
  EXPECT_FALSE(scene.isSequenceRunning(id));

  s.startSequence(s.gameWait(0.1));
  scene.destroy(object);
  runtime.runFrames(20);  // the coroutine frame is dropped without touching the dead component
}

TEST_F(Sequences, DelayedCallsByNameCanBeCancelled) {
  runtime.tick();  // frame 1, t = 1/60
  s.invoke("Ring", 0.5f);
  s.invoke("Ring", 1.0f);
  EXPECT_TRUE(s.isInvoking("Ring"));
  runtime.runFrames(30);
  EXPECT_EQ(s.log, std::vector<std::string>{"ring@31"});
  // The second call would be due in frame 61; cancelling by name removes it in time.
  s.cancelInvoke("Ring");
  runtime.runFrames(60);
  EXPECT_EQ(s.log.size(), 1u);
  EXPECT_FALSE(s.isInvoking("Ring"));
}

TEST_F(Sequences, ADelayedCallCancelledByAnotherOfTheSameFrameDoesNotRun) {
  // Both fall due together, and the call queued first runs first, so Hush can still cancel Ring.
  s.invoke("Hush", 0.5f);
  s.invoke("Ring", 0.5f);
  runtime.runFrames(60);
  EXPECT_EQ(s.log, std::vector<std::string>{"hush"});
}

}  // namespace
