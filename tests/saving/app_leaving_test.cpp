// Leaving the app reaches a place's saver only through its scene-file binding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/app_leaving_binding.h"
#include "platform/sdl/sdl_events.h"
#include "support/probes.h"

namespace playtown {
namespace {

TEST(AppLeaving, ThePhonesBackgroundEventIsALeave) {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  const auto event = translateEvent(e, EventScale{.outputWidth = 1280, .outputHeight = 720});
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, WindowEvent::Kind::WillEnterBackground);
}

TEST(AppLeaving, AnEnabledBindingMakesItsCallsOnEveryLeave) {
  Runtime runtime(testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("lifecycle"));
  Scene& scene = runtime.scene();
  SceneObject& target = scene.createObject("Target");
  target.addComponent<testing::LifecycleProbe>();
  SceneObject& holder = scene.createObject("Binding");
  auto& binding = holder.addComponent<AppLeavingBinding>();
  // An empty argument calls Ping plainly, while the next call passes 2, which the probe's journal
  // shows as "Target:Ping2".
  binding.onAppLeaving.push_back(OperationCall{&target, "", "Ping", {}});
  binding.onAppLeaving.push_back(OperationCall{&target, "", "PingWith", Value(2.0)});
  runtime.tick();

  // Matches on the shared prefix, so Ping and PingWith both count.
  const auto pings = [] {
    int n = 0;
    for (const std::string& line : testing::journal()) n += line.rfind("Target:Ping", 0) == 0;
    return n;
  };
  // Cleared once only: the counts below add up over all the leaves, 2 for each one the binding
  // answers.
  testing::journal().clear();
  runtime.appLeaving().raise();
  EXPECT_EQ(pings(), 2);
  EXPECT_EQ(testing::journal().back(), "Target:Ping2");

  holder.setActive(false);
  runtime.appLeaving().raise();
  EXPECT_EQ(pings(), 2) << "a disabled binding stays quiet";
  // Switching the holder back on is enough; the calls need not be added again.
  holder.setActive(true);
  runtime.appLeaving().raise();
  EXPECT_EQ(pings(), 4);

  scene.destroy(holder);
  // A tick runs between the destroy and the next leave, so this doesn't cover a leave raised in
  // the same frame as the destroy.
  runtime.tick();
  runtime.appLeaving().raise();
  EXPECT_EQ(pings(), 4) << "a destroyed binding is never called";
}

}  // namespace
}  // namespace playtown
