/*
 * Checks the life of a particle system, from play through emission and stop to the death of its
 * last particle, and then its freezing, cap, randomness and drawing. Two states matter throughout:
 * isEmitting says new particles are being born, while isPlaying can outlast it until the living
 * ones are gone. The counts follow from the settings in addSparkles, 10 particles a second that
 * live half a second, and from how long the runtime is run. They are compared with a margin of one
 * where the exact frame of a birth could matter.
 */
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/render_run.h"

namespace playtown::testing {
namespace {

ParticleSystem& addSparkles(RenderRun& run, bool playOnAwake = false) {
  SceneObject& o = run.scene().createObject("Sparkles");
  // Fields as a scene file sets them, before the component wakes.
  auto owned = std::make_unique<ParticleSystem>();
  // This has to be set before the object takes the component: the system starts playing as it is
  // added, so a later change would miss that moment.
  owned->playOnAwake = playOnAwake;
  owned->emissionRate = 10;
  owned->startLifetime = 0.5f;
  owned->startSpeed = 1;
  owned->duration = 1;
  return static_cast<ParticleSystem&>(o.addComponent(std::move(owned)));
}

TEST(ParticleSystem, PlaysEmitsAndStops) {
  RenderRun run;
  ParticleSystem& ps = addSparkles(run);
  run.runtime.runSeconds(0.5);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  ps.play();
  EXPECT_TRUE(ps.isPlaying());
  run.runtime.runSeconds(0.3);
  EXPECT_NEAR(ps.particleCount(), 3, 1) << "10 a second";
  ps.stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isEmitting());
  int left = ps.particleCount();
  EXPECT_GT(left, 0) << "live particles fly on after stop";
  // Longer than the 0.5 s lifetime, so even a particle born just before the stop has died.
  run.runtime.runSeconds(0.6);
  EXPECT_EQ(ps.particleCount(), 0) << "and fade out within their lifetime";
}

TEST(ParticleSystem, AOneShotEmitsForItsDurationAndPlaysUntilItsLastParticleIsGone) {
  RenderRun run;
  ParticleSystem& ps = addSparkles(run);
  // The last particle is born just before 1 s and dies by about 1.5 s. The checks fall at 0.9 s
  // (emitting), 1.1 s (only playing) and 1.7 s (over).
  ps.loop = false;
  ps.play();
  run.runtime.runSeconds(0.9);
  EXPECT_TRUE(ps.isEmitting());
  run.runtime.runSeconds(0.2);
  EXPECT_FALSE(ps.isEmitting()) << "the 1 s duration is over";
  EXPECT_TRUE(ps.isPlaying()) << "its particles are still alive";
  run.runtime.runSeconds(0.6);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  ps.play();  // a finished one-shot plays again from the start
  EXPECT_TRUE(ps.isEmitting());
}

TEST(ParticleSystem, ALoopingSystemEmitsPastItsDuration) {
  RenderRun run;
  ParticleSystem& ps = addSparkles(run);
  ps.play();
  run.runtime.runSeconds(2.5);
  EXPECT_TRUE(ps.isEmitting());
  // Births and deaths balance at 10 * 0.5 = 5 particles, however long the loop has run.
  EXPECT_NEAR(ps.particleCount(), 5, 1) << "10 a second living half a second";
  ps.play();  // no effect while already emitting
  EXPECT_NEAR(ps.particleCount(), 5, 1);
}

TEST(ParticleSystem, PlayOnAwakePlaysWhenEnabledAndDisablingClearsIt) {
  RenderRun run;
  ParticleSystem& ps = addSparkles(run, true);
  EXPECT_TRUE(ps.isPlaying());
  run.runtime.runSeconds(0.3);
  EXPECT_GT(ps.particleCount(), 0);
  ps.object().setActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  ps.object().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, TimeScaleZeroFreezesItAndTheCapHoldsEmission) {
  RenderRun run;
  ParticleSystem& ps = addSparkles(run);
  // Without the cap about 4 particles would be alive after 0.4 s, none of them old enough to die.
  ps.maxParticles = 2;
  ps.play();
  run.runtime.runSeconds(0.4);
  EXPECT_EQ(ps.particleCount(), 2);
  // A copy, so that later changes to the system's own particles cannot alter what they are
  // compared with.
  std::vector<ParticleSystem::Particle> before(ps.particles().begin(), ps.particles().end());
  run.scene().time().setTimeScale(0);
  run.runtime.runSeconds(1);
  ASSERT_EQ(ps.particleCount(), 2);
  EXPECT_EQ(ps.particles()[0].position, before[0].position);
  EXPECT_EQ(ps.particles()[0].age, before[0].age);
}

// Uses the velocities of the particles alive after 0.45 s, about four, as a fingerprint of the
// random draws made under the seed.
std::vector<Vec2> sparkleVelocities(std::uint64_t seed) {
  RuntimeOptions options = fixtureOptions();
  options.seed = seed;
  RenderRun run(320, 180, options);
  ParticleSystem& ps = addSparkles(run);
  ps.play();
  run.runtime.runSeconds(0.45);
  std::vector<Vec2> out;
  for (const ParticleSystem::Particle& p : ps.particles()) out.push_back(p.velocity);
  return out;
}

TEST(ParticleSystem, TheSeedReplaysTheSameSparklesWithoutTouchingTheGamesRandom) {
  std::vector<Vec2> first = sparkleVelocities(7);
  // Two empty lists would compare equal, so there must be particles before the replay means
  // anything.
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(sparkleVelocities(7), first);
  EXPECT_NE(sparkleVelocities(8), first);

  RenderRun run;
  ParticleSystem& ps = addSparkles(run);
  // A fresh generator on the same seed shows what the game's random should give next. Had the
  // sparkles drawn from the game's generator, the two would no longer agree.
  Random untouched(run.runtime.options().seed);
  ps.play();
  run.runtime.runSeconds(0.5);
  EXPECT_EQ(run.runtime.random().nextU64(), untouched.nextU64());
}

TEST(ParticleSystem, DrawsItsParticlesOnItsSortingLayer) {
  RenderRun run;
  run.addCamera();
  SpriteRenderer& prop = run.addSprite("Prop", "render_red.svg", {});
  prop.sortingLayerName = "Default_Layer";
  ParticleSystem& ps = addSparkles(run);
  ps.startSpeed = 0;  // they stay where they are born
  ps.startSize = 0.2f;
  // Far longer than the test, so the particles are still alive and hardly aged when the frames are
  // drawn.
  ps.startLifetime = 100;
  ps.startColor = {1, 1, 1, 1};
  ps.play();
  run.runtime.runSeconds(0.2);
  ps.sortingLayerName = "Drag_Layer";
  run.render();
  Rgb sparkle = run.at({0, 0});
  EXPECT_TRUE(near(sparkle, kWhite, 8)) << sparkle;
  // A particle 0.2 wide centred on the origin ends at x 0.1, so the prop shows at 0.2.
  EXPECT_EQ(run.at({0.2f, 0}), kRed) << "a particle is startSize wide";
  ps.sortingLayerName = "Default";
  run.render();
  EXPECT_EQ(run.at({0, 0}), kRed) << "behind the prop now";

  // The start colour is white, so the sprite's own green comes through unchanged.
  ps.sprite = run.runtime.assets().get<Sprite>("render_green.svg");
  ps.sortingLayerName = "UI_Layer";
  run.render();
  EXPECT_TRUE(near(run.at({0, 0}), kGreen, 8)) << run.at({0, 0});
}

}  // namespace
}  // namespace playtown::testing
