/*
 * Checks the tweens that move colours, alpha, sizes and custom properties of components over time.
 * A tween is created on a component, takes its starting value on its first frame rather than at
 * creation, and is then advanced by the runtime in game time. The tests look at the value after
 * one tick to see it under way, and again after running past the duration to see it at its target.
 * The component also serves as the handle by which the scene's tweens are paused, resumed and
 * killed.
 */
#include "platform/render/render_tweens.h"

#include <gtest/gtest.h>

#include "platform/render/screen_overlay.h"
#include "render/render_run.h"

namespace playtown::testing {
namespace {

// What a UI graphic is to these tweens: some component with a public colour.
class Badge : public Component {
 public:
  Color color{1, 1, 1, 1};
};

// A colour behind a setter, tweened through tweenProperty.
class Lamp : public Component {
 public:
  Color glow() const { return glow_; }
  void setGlow(Color c) {
    glow_ = c;
    ++writes;
  }
  // Counts the setter's calls, which tells a gradual tween from a single jump to the target.
  int writes = 0;

 private:
  Color glow_{0, 0, 0, 1};
};

void expectColor(Color actual, Color expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(RenderTweens, ColourReachesItsTargetFromWhereItWasWhenTheTweenBegan) {
  RenderRun run;
  SpriteRenderer& cup = run.addSprite("Cup", "render_white.svg", {});
  bool completed = false;
  tweenColor(cup, {0.8f, 0.8f, 0.8f, 0.5f}, 0.15f).onComplete([&] { completed = true; });
  cup.color = {1, 0, 0, 1};  // changed before the tween's first frame: the tween starts from here
  run.runtime.tick();
  EXPECT_GT(cup.color.g, 0);
  EXPECT_LT(cup.color.g, 0.8f);
  // Green runs from 0 to 0.8, so green / 0.8 is the progress, and red must have gone the same
  // share of its way from 1 to 0.8. With green at 0.4, half way, red is 0.9.
  EXPECT_NEAR(cup.color.r, 1 + (0.8f - 1) * cup.color.g / 0.8f, 1e-4f) << "all channels move together";
  run.runtime.runSeconds(0.2);
  EXPECT_TRUE(completed);
  expectColor(cup.color, {0.8f, 0.8f, 0.8f, 0.5f});

  // The drawn frame shows it: half-transparent light grey over the blue background.
  run.addCamera();
  run.render();
  // Half of the grey, 0.5 * 0.8 * 255 = 102, lies over half of the blue, 127.5, which gives 102
  // for red and green and about 230 for blue.
  EXPECT_TRUE(near(run.at({0, 0}), {102, 102, 230}, 4)) << run.at({0, 0});
}

TEST(RenderTweens, FadeChangesTheAlphaOnlyOnSpritesOverlaysAndAnyColouredComponent) {
  RenderRun run;
  SpriteRenderer& cup = run.addSprite("Cup", "render_white.svg", {});
  cup.color = {0.2f, 0.4f, 0.6f, 1};
  auto& fader = run.scene().createObject("Fader").addComponent<ScreenOverlay>();
  fader.color = {0, 0, 0, 1};
  auto& badge = run.scene().createObject("Badge").addComponent<Badge>();
  // The three tweens last 0.5, 0.8 and 0.25 s and run side by side, so one second finishes them
  // all.
  tweenFade(cup, 0, 0.5f);
  tweenFade(fader, 0, 0.8f);
  tweenColor(badge, {0, 1, 0, 1}, 0.25f);
  run.runtime.runSeconds(1);
  expectColor(cup.color, {0.2f, 0.4f, 0.6f, 0});
  expectColor(fader.color, {0, 0, 0, 0});
  expectColor(badge.color, {0, 1, 0, 1});
}

TEST(RenderTweens, APropertyBehindASetterTweensThroughIt) {
  RenderRun run;
  auto& lamp = run.scene().createObject("Lamp").addComponent<Lamp>();
  // The getter supplies the starting colour and the setter receives the values on the way, so the
  // tween needs no access to the field itself.
  tweenProperty(
      lamp, Color{1, 1, 0, 1}, 0.5f, [](Lamp& l) { return l.glow(); },
      [](Lamp& l, Color c) { l.setGlow(c); });
  run.runtime.runSeconds(0.6);
  expectColor(lamp.glow(), {1, 1, 0, 1});
  EXPECT_GT(lamp.writes, 1);
}

TEST(RenderTweens, SizeTweensTheDrawnSizeOfASlicedSprite) {
  RenderRun run;
  SpriteRenderer& bar = run.addSprite("Bar", "render_framed.svg", {});
  bar.drawMode = SpriteDrawMode::Sliced;
  tweenSize(bar, {4, 0.4f}, 0.8f);
  run.runtime.tick();
  EXPECT_GT(bar.size.x, 0.4f) << "starts from the sprite's own 0.4 when no size was set";
  EXPECT_LT(bar.size.x, 1);
  // The sprite's own height is already the target's 0.4, so only the width changes.
  EXPECT_FLOAT_EQ(bar.size.y, 0.4f);
  run.runtime.runSeconds(1);
  EXPECT_EQ(bar.size, (Vec2{4, 0.4f}));
  EXPECT_FLOAT_EQ(bar.bounds().w, 4);
}

TEST(RenderTweens, ArePausedAndKilledByTheirComponentAndEndWithIt) {
  RenderRun run;
  SpriteRenderer& cup = run.addSprite("Cup", "render_white.svg", {});
  bool completed = false;
  tweenFade(cup, 0, 0.5f).onComplete([&] { completed = true; });
  run.runtime.tick();
  // The alpha part way through the fade: a pause must hold it exactly, and play must go on
  // lowering it.
  float alpha = cup.color.a;
  run.scene().tweens().pause(&cup);
  run.runtime.runSeconds(1);
  EXPECT_EQ(cup.color.a, alpha);
  run.scene().tweens().play(&cup);
  run.runtime.tick();
  EXPECT_LT(cup.color.a, alpha);
  run.scene().tweens().kill(&cup);
  run.runtime.runSeconds(1);
  EXPECT_FALSE(completed);
  // Killing leaves the alpha where it was, neither finished nor put back, and onComplete is not
  // called.
  EXPECT_GT(cup.color.a, 0);

  SpriteRenderer& plate = run.addSprite("Plate", "render_white.svg", {});
  // Shares the completed flag with the killed fade, which has left it false, so a call from either
  // tween would show.
  tweenColor(plate, {0, 0, 0, 1}, 0.5f).onComplete([&] { completed = true; });
  run.runtime.tick();
  run.scene().destroy(plate.object());
  run.runtime.runSeconds(1);  // the dead target ends its tween silently
  EXPECT_FALSE(completed);
  EXPECT_EQ(run.scene().tweens().activeCount(&plate), 0);
}

TEST(RenderTweens, RunInGameTime) {
  RenderRun run;
  SpriteRenderer& cup = run.addSprite("Cup", "render_white.svg", {});
  tweenFade(cup, 0, 0.5f);
  run.scene().time().setTimeScale(0);  // a popup is open
  run.runtime.runSeconds(1);
  EXPECT_EQ(cup.color.a, 1);
  run.scene().time().setTimeScale(1);
  // Only the time after the scale is back at 1 counts: 0.6 s is enough for the whole 0.5 s fade,
  // as none of it passed during the frozen second.
  run.runtime.runSeconds(0.6);
  EXPECT_EQ(cup.color.a, 0);
}

}  // namespace
}  // namespace playtown::testing
