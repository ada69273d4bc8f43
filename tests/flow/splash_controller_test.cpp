// The splash plays its opening animation by itself and its closing one when asked; the clips
// name the animator's states.
#include "flow/splash_controller.h"

#include <gtest/gtest.h>

#include "flow_run.h"
#include "platform/animation/animator.h"

namespace playtown {
namespace {

TEST(SplashController, OpensBeforeTheFirstFrameAndClosesWhenAsked) {
  testing::FlowRun run(testing::fixtureOptions());
  run.load("flow_splash");
  SplashController& splash = run.component<SplashController>("Splash");
  Animator& animator = run.component<Animator>("Splash");
  EXPECT_EQ(SplashController::instance.get(), &splash);
  EXPECT_EQ(animator.currentState(), "Still");
  run.runtime.tick();
  EXPECT_EQ(animator.currentState(), splash.openingAnimation->stateName);
  EXPECT_EQ(run.play(R"([{"call": "Splash", "operation": "CloseSplash"}])"), "");
  EXPECT_EQ(animator.currentState(), "Blink");
}

}  // namespace
}  // namespace playtown
