/*
 * Plays the states of one fixture scene's Animator and compares poses, fired events and logged
 * errors with values worked out from the clips' keys. Game time moves only when a test ticks the
 * runtime, so the clip time at each check is known. Events arrive as entries in a journal and
 * errors in a log sink; both are shared between runs, so AnimationRun empties them before it loads
 * the scene. The last test builds its own Runtime instead, to add the animation system after the
 * scene.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "support/probes.h"

namespace playtown {
namespace {

using playtown::testing::journal;

// The fixture scene animation_props: Toy at (5, 1, 2) with an Animator in its still state "Idle",
// states "animation_bounce" (looping, 1 s: moves, turns and scales Toy and fades Body; events
// PingWith(0) at 0, Ping at 0.5, PingWith(1) at 1) and "Wink" (the clip Blink, 1 s once: swaps
// Body/Face's sprite at 0.5, shows Body/Face/Star from 0.25 to 0.75, PingWith(7) at 1 and an event
// nothing receives at 0.5).
struct AnimationRun {
  Runtime runtime{playtown::testing::fixtureOptions()};
  Animator* animator = nullptr;

  AnimationRun() {
    // Without this system ticks leave the animators standing still, as the last test shows.
    runtime.addSystem(std::make_unique<AnimationSystem>());
    journal().clear();
    logSink().clear();
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
    // GoogleTest does not allow that in a constructor.
    EXPECT_TRUE(runtime.loadScene("animation_props"));
    animator = toy().getComponent<Animator>();
  }
  SceneObject& toy() { return *runtime.scene().find("Toy"); }
  SceneObject& at(const char* path) { return *runtime.scene().find(path); }
  SpriteRenderer& renderer(const char* path) { return *at(path).getComponent<SpriteRenderer>(); }
  // Compares whole entries, so counting "Toy:Ping" leaves out "Toy:Ping0" and "Toy:Ping1".
  static int count(const std::string& entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
  }
  // Looks for a part of the text, unlike count, and passes over lines of other levels.
  static int errorsMentioning(const std::string& text) {
    int n = 0;
    for (const LogLine& line : logSink().lines())
      if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
  }
};

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

TEST(Animator, EventsFireOncePerPass) {
  struct Case {
    const char* label;
    float frame;
    int frames;
    int starts, middles,
        ends;  // PingWith(0) at 0, Ping at 0.5, PingWith(1) at 1
  };
  // The end of a pass is also the start of the next, so landing on it fires both: 60 frames make 1
  // s, with starts at 0 and 1, a middle at 0.5 and an end at 1. Four frames of 0.7 s make 2.8 s:
  // starts at 0, 1 and 2, middles at 0.5, 1.5 and 2.5, ends at 1 and 2. A long frame must fire
  // each event it jumps over.
  const Case cases[] = {
      {"first frame of the first pass", 1.0f / 60, 1, 1, 0, 0},
      {"one pass at 60 frames a second", 1.0f / 60, 60, 2, 1, 1},
      {"past the middle of the third pass", 1.0f / 60, 140, 3, 2, 2},
      {"frames longer than the gap between events", 0.7f, 4, 3, 3, 2},
      {"one frame over nearly three passes", 2.75f, 1, 3, 3, 2},
      {"one frame landing on the end of a pass", 2.0f, 1, 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new run for each case empties the journal, so the counts start from zero.
    AnimationRun run;
    run.animator->play("animation_bounce");
    for (int i = 0; i < c.frames; ++i) run.runtime.tick(c.frame);
    EXPECT_EQ(run.count("Toy:Ping0"), c.starts);
    EXPECT_EQ(run.count("Toy:Ping"), c.middles);
    EXPECT_EQ(run.count("Toy:Ping1"), c.ends);
  }
}

TEST(Animator, EventsOfAClipPlayedOnceFireOnceAndAMissingReceiverIsReportedOnce) {
  AnimationRun run;
  run.animator->play("Wink");
  run.runtime.runSeconds(3);
  EXPECT_EQ(run.count("Toy:Ping7"), 1);
  EXPECT_TRUE(run.animator->stateFinished());
  run.animator->play("Wink");  // the state plays now: it stays at its end
  run.runtime.runSeconds(1);
  EXPECT_EQ(run.count("Toy:Ping7"), 1);
  // Unlike play, this starts the state over even though it is the current one, so its events fire
  // again.
  run.animator->playFromStart("Wink");
  run.runtime.runSeconds(1.5);
  EXPECT_EQ(run.count("Toy:Ping7"), 2);
  // The event without a receiver has been passed twice by now, once in each playing of the clip,
  // yet it is logged once.
  EXPECT_EQ(run.errorsMentioning("NobodyHasThis"), 1);
}

TEST(Animator, InterpolatesPositionRotationScaleAndColourLinearly) {
  struct Case {
    float seconds;
    Vec3 position, rotation, scale;
    float channel;  // Body's r, g, b and a
  };
  // Keys at 0 and 1: position (0, 0) to (2, 4) keeping Toy's z of 2, rotation 0 to 90 about z,
  // scale 1 to 3 in x and y, Body's colour white to transparent black.
  const Case cases[] = {
      {0.25f, {0.5f, 1, 2}, {0, 0, 22.5f}, {1.5f, 1.5f, 1}, 0.75f},
      {0.5f, {1, 2, 2}, {0, 0, 45}, {2, 2, 1}, 0.5f},
      {1.25f, {0.5f, 1, 2}, {0, 0, 22.5f}, {1.5f, 1.5f, 1}, 0.75f},  // the second pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    AnimationRun run;
    run.animator->play("animation_bounce");
    run.runtime.tick(c.seconds);
    // The clip's position replaces Toy's own instead of adding to it: x is 0.5, not 5.5.
    expectNear(run.toy().localPosition(), c.position);
    expectNear(run.toy().localEulerAngles(), c.rotation);
    expectNear(run.toy().localScale(), c.scale);
    Color body = run.renderer("Toy/Body").color;
    for (float ch : {body.r, body.g, body.b, body.a}) EXPECT_NEAR(ch, c.channel, 1e-4);
  }
}

TEST(Animator, StepsSpriteAndActiveFlagOnObjectsBelowIt) {
  struct Step {
    // Clip time since the start of the state, not the length of the step.
    float until;
    const char* sprite;
    bool starShown;
  };
  // The times lie between the changes at 0.25, 0.5 and 0.75 s, not on them. The first step already
  // shows red, as the clip's first key replaces the scene's green sprite.
  const Step steps[] = {
      {0.1f, "render_red.svg", false},  {0.3f, "render_red.svg", true},   {0.6f, "render_blue.svg", true},
      {0.8f, "render_blue.svg", false}, {2.0f, "render_blue.svg", false},  // held at the end
  };
  AnimationRun run;
  EXPECT_EQ(run.renderer("Toy/Body/Face").sprite->name, "render_green.svg");
  run.animator->play("Wink");
  float now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.until);
    // The clock runs on from step to step. The small margin absorbs the rounding of summed 0.05 s
    // frames, which could otherwise add a frame too many.
    while (now + 1e-4f < s.until) {
      run.runtime.tick(0.05f);
      now += 0.05f;
    }
    EXPECT_EQ(run.renderer("Toy/Body/Face").sprite->name, s.sprite);
    EXPECT_EQ(run.at("Toy/Body/Face/Star").activeSelf(), s.starShown);
  }
}

TEST(Animator, UnknownStateIsLoggedAndTheCurrentStateGoesOn) {
  AnimationRun run;
  run.animator->play("animation_bounce");
  run.runtime.tick(0.25f);
  run.animator->play("Bounce");
  EXPECT_EQ(run.errorsMentioning("Animator on \"Toy\": no state \"Bounce\""), 1);
  EXPECT_EQ(run.animator->currentState(), "animation_bounce");
  // The call returns true even though the state is unknown; only the log tells of the failure.
  EXPECT_TRUE(run.animator->call("Play", Value("Nope")));
  EXPECT_EQ(run.errorsMentioning("\"Nope\""), 1);
  // Brings the clip to 0.5 s. The halfway pose shows that the two refused names neither stopped
  // the state nor started it over.
  run.runtime.tick(0.25f);
  expectNear(run.toy().localPosition(), {1, 2, 2});
}

TEST(Animator, RebindPutsBackTheDefaultPoseAndTheDefaultState) {
  AnimationRun run;
  run.animator->play("animation_bounce");
  run.runtime.tick(0.5f);
  run.animator->play("Wink");
  // 0.6 s is past the sprite swap at 0.5 and before the star goes at 0.75, so both changes are
  // there for Rebind to undo. Without them the checks below would prove nothing.
  run.runtime.tick(0.6f);
  ASSERT_TRUE(run.at("Toy/Body/Face/Star").activeSelf());
  ASSERT_EQ(run.renderer("Toy/Body/Face").sprite->name, "render_blue.svg");

  EXPECT_TRUE(run.animator->call("Rebind"));
  EXPECT_EQ(run.animator->currentState(), "Idle");
  run.runtime.runFrames(10);  // "Idle" animates nothing: the pose stays
  expectNear(run.toy().localPosition(), {5, 1, 2});
  expectNear(run.toy().localEulerAngles(), {0, 0, 0});
  expectNear(run.toy().localScale(), {1, 1, 1});
  EXPECT_EQ(run.renderer("Toy/Body").color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(run.renderer("Toy/Body/Face").sprite->name, "render_green.svg");
  EXPECT_FALSE(run.at("Toy/Body/Face/Star").activeSelf());
}

TEST(Animator, EnteringAStatePutsBackWhatOnlyOtherStatesAnimate) {
  AnimationRun run;
  run.animator->play("Wink");
  run.runtime.tick(0.6f);
  ASSERT_EQ(run.renderer("Toy/Body/Face").sprite->name, "render_blue.svg");
  run.animator->play("animation_bounce");
  run.runtime.tick(0.25f);
  // The bounce clip has no curve for the sprite or the star, so it would never overwrite what
  // "Wink" left on them; entering the state has to restore them.
  EXPECT_EQ(run.renderer("Toy/Body/Face").sprite->name, "render_green.svg");
  EXPECT_FALSE(run.at("Toy/Body/Face/Star").activeSelf());
  expectNear(run.toy().localPosition(), {0.5f, 1, 2});
}

TEST(Animator, RunsInGameTimeOnlyWhileEnabled) {
  AnimationRun run;
  run.animator->play("animation_bounce");
  run.runtime.tick(0.25f);
  run.animator->setEnabled(false);
  run.runtime.tick(0.25f);
  expectNear(run.toy().localPosition(), {0.5f, 1, 2});  // held
  run.animator->setEnabled(true);
  // The animator is enabled again here, so only the stopped game clock holds the pose.
  run.runtime.scene().time().setTimeScale(0);
  run.runtime.tick(0.25f);
  expectNear(run.toy().localPosition(), {0.5f, 1, 2});
  run.runtime.scene().time().setTimeScale(1);
  run.animator->speed = 2;
  // At double speed 0.125 s counts as 0.25 s of clip time; with the 0.25 s from before the pause
  // that makes 0.5 s, the halfway pose.
  run.runtime.tick(0.125f);
  expectNear(run.toy().localPosition(), {1, 2, 2});
  EXPECT_DOUBLE_EQ(run.animator->stateTime(), 0.5);
}

TEST(Animator, ListsTheClipsOfItsController) {
  AnimationRun run;
  // These are names of clips, not of states: the state "Wink" plays the clip "Blink".
  EXPECT_EQ(run.animator->clipNames(), (std::vector<std::string>{"animation_bounce", "Blink"}));
  EXPECT_TRUE(run.animator->hasState("Wink"));
  EXPECT_FALSE(run.animator->hasState("Blink"));  // the state has its own name
  // A clip's name can be played only where its state has the same name, as this first one does.
  run.animator->play(run.animator->clipNames().front());
  EXPECT_EQ(run.animator->currentState(), "animation_bounce");
}

TEST(Animator, CopiesAnimateOnTheirOwn) {
  AnimationRun run;
  SceneObject& copy = run.runtime.scene().instantiate(run.toy());
  auto* copied = copy.getComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clipNames(), run.animator->clipNames());
  copied->play("Wink");
  // One tick drives both animators. 0.3 s is just after the star appears at 0.25, so the copy
  // shows its star while the original, still in "Idle", does not.
  run.runtime.tick(0.3f);
  EXPECT_TRUE(copy.findPath("Body/Face/Star")->activeSelf());
  EXPECT_FALSE(run.at("Toy/Body/Face/Star").activeSelf());
  // Takes effect at once: the checks that follow run without another tick.
  copied->rebind();
  EXPECT_FALSE(copy.findPath("Body/Face/Star")->activeSelf());
  EXPECT_EQ(copy.findPath("Body/Face")->getComponent<SpriteRenderer>()->sprite->name, "render_green.svg");
  expectNear(run.toy().localPosition(), {5, 1, 2});
}

TEST(Animator, AnimationSystemAddedLateFindsTheAnimators) {
  Runtime runtime{playtown::testing::fixtureOptions()};
  ASSERT_TRUE(runtime.loadScene("animation_props"));
  // A state can be chosen before there is a system to advance it.
  runtime.scene().find("Toy")->getComponent<Animator>()->play("animation_bounce");
  runtime.tick(0.25f);
  expectNear(runtime.scene().find("Toy")->localPosition(), {5, 1, 2});
  auto& system = runtime.addSystem(std::make_unique<AnimationSystem>());
  runtime.tick(0.25f);
  EXPECT_EQ(system.animatorCount(), 1u);
  // A quarter of the way, not half: the tick before the system was added does not count towards
  // the state's time.
  expectNear(runtime.scene().find("Toy")->localPosition(), {0.5f, 1, 2});
}

}  // namespace
}  // namespace playtown
