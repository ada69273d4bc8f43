/*
 * Pins down whom an event calls: subscribers in the order they joined, without those whose owning
 * scene object is gone, and without regard to changes made while a raise is running. The handlers
 * append to one list, so comparing it checks order and count together.
 */
#include <gtest/gtest.h>

#include "platform/event.h"
#include "platform/scene.h"

using namespace playtown;

namespace {

TEST(Event, CallsSubscribersInOrderAndSkipsDestroyedOwners) {
  Scene scene;
  SceneObject& a = scene.createObject("A");
  SceneObject& b = scene.createObject("B");
  Event<int> event;
  std::vector<std::string> calls;
  event.subscribe(a, [&](int v) { calls.push_back("a" + std::to_string(v)); });
  event.subscribe(b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  event.subscribe([&](int v) { calls.push_back("free" + std::to_string(v)); });
  event.raise(1);
  scene.destroy(a);
  // A frame passes before the second raise, so the test leaves open whether the handler is skipped
  // before that.
  scene.tick(1.0f / 60);
  event.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1", "b2", "free2"}));
  EXPECT_EQ(event.size(), 2u);
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextOne) {
  Scene scene;
  SceneObject& owner = scene.createObject("Owner");
  Event<> event;
  std::vector<std::string> calls;
  // Captured by reference: the first handler reads the id assigned after it subscribed.
  SubscriptionId second = 0;
  event.subscribe(owner, [&] {
    calls.push_back("first");
    event.unsubscribe(second);
    event.subscribe(owner, [&] { calls.push_back("late"); });
  });
  second = event.subscribe(owner, [&] { calls.push_back("second"); });
  event.raise();
  event.raise();
  // The second raise adds another late handler but calls just the one added during the first.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
  event.unsubscribe(owner);
  event.raise();
  EXPECT_EQ(calls.size(), 3u);
}

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
  Event<> event;
  event.raise();
  EXPECT_EQ(event.size(), 0u);
}

}  // namespace
