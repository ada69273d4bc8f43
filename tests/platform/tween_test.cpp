/*
 * Runs tweens on a bare scene, without a runtime, by ticking it in steps of 1/60 second. The tests
 * start tweens through the scene's tween set, advance a known number of frames, and check
 * positions, counts and the order of callbacks. They cover pausing, killing, completing, time
 * scale zero and destroyed targets. Several callbacks act on other tweens of the same frame, where
 * the order of moving first and completing afterwards matters.
 */
#include <gtest/gtest.h>

#include "platform/scene.h"

using namespace playtown;

namespace {

class Tweening : public ::testing::Test {
 protected:
  Scene scene;
  SceneObject& cup = scene.createObject("Cup");
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.tick(1.0f / 60);
  }
};

TEST_F(Tweening, MovesWithTheDefaultEasingAndEndsExactlyOnTarget) {
  std::vector<float> xs;
  scene.tweens().move(cup, {10, 0, 0}, 0.25f);
  // A quarter of a second is 15 frames. Entry 6 is taken after 7 of them, just short of half the
  // time, where an even pace would have covered less than 4.7 of the 10 units.
  for (int i = 0; i < 15; ++i) {
    frames(1);
    xs.push_back(cup.position().x);
  }
  EXPECT_FLOAT_EQ(xs.back(), 10);
  // Ease out: the first half of the time covers three quarters of the way.
  EXPECT_GT(xs[6], 6.5f);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
  EXPECT_FLOAT_EQ(defaultEase(0.5f), 0.75f);
}

TEST_F(Tweening, CompletionsRunInOrderAfterAllTweensOfTheFrameMoved) {
  std::vector<std::string> order;
  SceneObject& plate = scene.createObject("Plate");
  scene.tweens().move(cup, {1, 0, 0}, 0.1f).onComplete([&] {
    // Reads the plate's position, not the cup's. The cup's tween was added first, so a 1 here
    // shows that the plate had already moved when the first completion ran.
    order.push_back("cup at " + std::to_string(static_cast<int>(plate.position().y)));
  });
  scene.tweens().move(plate, {0, 1, 0}, 0.1f).onComplete([&] { order.push_back("plate"); });
  scene.tweens().scale(cup, {2, 2, 1}, 0.2f).onStart([&] { order.push_back("scale start"); }).onComplete([&] {
    order.push_back("scaled");
  });
  frames(20);
  EXPECT_EQ(order, (std::vector<std::string>{"scale start", "cup at 1", "plate", "scaled"}));
}

TEST_F(Tweening, PausedOrKilledTweensNeverComplete) {
  int completions = 0;
  scene.tweens().move(cup, {5, 0, 0}, 0.2f).onComplete([&] { ++completions; });
  // Three of the tween's 12 frames leave it partway when it is paused.
  frames(3);
  scene.tweens().pause(&cup);
  float x = cup.position().x;
  // Far longer than the tween itself, so a pause that only slowed it would be noticed.
  frames(60);
  EXPECT_FLOAT_EQ(cup.position().x, x);
  EXPECT_EQ(completions, 0);
  scene.tweens().play(&cup);
  frames(60);
  EXPECT_EQ(completions, 1);

  auto handle = scene.tweens().localMove(cup, {0, 0, 0}, 0.2f);
  handle.onComplete([&] { ++completions; });
  frames(2);
  scene.tweens().kill(&cup);
  frames(60);
  // The count stays at 1 from the first tween: killing ends the second without its completion.
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(handle.isActive());
}

// Completing a target's tweens ends each where it was going, at once and even at time scale 0,
// and runs its completion once; a tween the completion starts plays on, and a paused tween or
// another target's stays as it is.
TEST_F(Tweening, CompletingATargetEndsItsPlayingTweensOnTheirTargets) {
  SceneObject& plate = scene.createObject("Plate");
  std::vector<std::string> done;
  scene.tweens().move(cup, {4, 0, 0}, 0.5f).onComplete([&] {
    done.push_back("cup moved");
    scene.tweens().scale(cup, {2, 2, 1}, 0.5f).onComplete([&] { done.push_back("cup grown"); });
  });
  scene.tweens().move(plate, {0, 3, 0}, 0.5f).onComplete([&] { done.push_back("plate"); });
  frames(2);
  scene.time().setTimeScale(0);
  frames(2);
  // Works at once, without a tick, so the checks that follow need no further frames.
  scene.tweens().complete(&cup);
  EXPECT_FLOAT_EQ(cup.position().x, 4);
  EXPECT_EQ(done, std::vector<std::string>{"cup moved"});
  EXPECT_EQ(scene.tweens().playingCount(&cup), 1) << "the growing the completion started";
  // The plate is only two of 30 frames on its way, since completing the cup's tweens must not
  // touch it.
  EXPECT_LT(plate.position().y, 3);

  scene.tweens().pause(&cup);
  scene.tweens().complete(&cup);
  EXPECT_EQ(scene.tweens().activeCount(&cup), 1) << "paused, it waits";
  scene.time().setTimeScale(1);
  frames(60);
  // The plate arrives by itself once time runs again. "cup grown" is missing because that tween is
  // still paused.
  EXPECT_EQ(done, (std::vector<std::string>{"cup moved", "plate"}));
}

// Two props arrive in the same frame; the first one's arrival sends the second away and kills or
// pauses its tween. The second arrival must not be announced, and a paused tween is not "playing".
TEST_F(Tweening, ATweenKilledOrPausedByACompletionOfTheSameFrameNeverCompletes) {
  // Each round makes its own plate but reuses the cup, which in the second round already stands on
  // its target; its tween still has to complete.
  for (bool kill : {true, false}) {
    SCOPED_TRACE(kill ? "killed" : "paused");
    SceneObject& plate = scene.createObject("Plate");
    int plateArrivals = 0;
    scene.tweens().move(cup, {1, 0, 0}, 0.1f).onComplete([&] {
      if (kill)
        scene.tweens().kill(&plate);
      else
        scene.tweens().pause(&plate);
    });
    scene.tweens().move(plate, {0, 1, 0}, 0.1f).onComplete([&] { ++plateArrivals; });
    // Both tweens last 6 frames, so they are over before the locals their callbacks refer to go
    // out of scope.
    frames(20);
    EXPECT_EQ(plateArrivals, 0);
    // Also holds for the paused round: a tween paused after reaching its end in that frame does
    // not stay behind as active.
    EXPECT_EQ(scene.tweens().activeCount(&plate), 0);
    scene.destroy(plate);
    frames(1);
  }
}

TEST_F(Tweening, APausedTweenIsActiveButNotPlaying) {
  scene.tweens().move(cup, {5, 0, 0}, 0.5f);
  frames(2);
  scene.tweens().pause(&cup);
  EXPECT_EQ(scene.tweens().activeCount(&cup), 1);
  EXPECT_EQ(scene.tweens().playingCount(&cup), 0);
  scene.tweens().play(&cup);
  EXPECT_EQ(scene.tweens().playingCount(&cup), 1);
}

TEST_F(Tweening, GameTimeScaleZeroFreezesTweens) {
  scene.tweens().moveAxis(cup, Tweens::Axis::Y, 3, 0.5f);
  // Stops at 5 of 30 frames, where a tween that kept running would change y visibly.
  frames(5);
  float y = cup.position().y;
  scene.time().setTimeScale(0);
  frames(60);
  EXPECT_FLOAT_EQ(cup.position().y, y);
}

TEST_F(Tweening, JumpArcsUpAndLandsOnTarget) {
  float highest = 0;
  scene.tweens().jump(cup, {4, 0, 0}, 1.0f, 1, 0.5f);
  for (int i = 0; i < 40; ++i) {
    frames(1);
    // The jump starts and lands at height 0, so the highest sample is the only trace of the arc.
    highest = std::max(highest, cup.position().y);
  }
  EXPECT_GT(highest, 0.9f);
  EXPECT_NEAR(cup.position().x, 4, 1e-5);
  EXPECT_NEAR(cup.position().y, 0, 1e-5);
}

TEST_F(Tweening, TweenOfADestroyedObjectEndsSilently) {
  int completions = 0;
  scene.tweens().move(cup, {5, 0, 0}, 0.2f).onComplete([&] { ++completions; });
  frames(2);
  scene.destroy(cup);
  frames(30);
  EXPECT_EQ(completions, 0);
  // The tween itself must be gone from the set, not merely silent, or it would keep referring to a
  // destroyed object.
  EXPECT_EQ(scene.tweens().size(), 0u);
}

}  // namespace
