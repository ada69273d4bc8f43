/*
 * Checks the order in which the engine calls components as objects wake, start, tick, turn off and
 * are destroyed. Tests attach LifecycleProbe components, which append "Object:event" strings to
 * one shared journal, and compare that journal with an exact list. Updates and fixed steps leave
 * no entry there; the probe counts them instead. Work that waits for a frame, such as starting or
 * destroying, shows up after runtime.tick(), so tests usually clear the journal just before the
 * step they examine.
 */
#include <gtest/gtest.h>

#include "support/probes.h"

using namespace playtown;
using playtown::testing::journal;
using playtown::testing::LifecycleProbe;

namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The journal outlives a single test, so entries of an earlier one would break the exact
  // comparisons. This runs after the members below are built, so whatever building the runtime
  // records is dropped as well.
  void SetUp() override { journal().clear(); }
  // Must stay above `scene`, which is initialised from it in declaration order.
  Runtime runtime{playtown::testing::fixtureOptions()};
  // Tests go on using this reference after loadScene, so they depend on a load refilling the same
  // Scene object.
  Scene& scene = runtime.scene();

  // On an active object this journals awake and enable at once, without a tick; start waits for
  // the next tick.
  LifecycleProbe& probe(SceneObject& o) { return o.addComponent<LifecycleProbe>(); }
};

TEST_F(Lifecycle, SceneLoadWakesEveryObjectBeforeEnablingAndStartsBeforeFirstUpdate) {
  ASSERT_TRUE(runtime.loadScene("lifecycle"));
  // Awake for all (inactive ones too) in hierarchy order, then enable for the active ones.
  std::vector<std::string> expected = {"Room:awake", "Bed:awake",   "Hidden:awake", "UnderHidden:awake",
                                       "Lamp:awake", "Room:enable", "Bed:enable",   "Lamp:enable"};
  EXPECT_EQ(journal(), expected);
  journal().clear();
  runtime.tick();
  expected = {"Room:start", "Bed:start", "Lamp:start"};
  EXPECT_EQ(journal(), expected);
  // One tick both starts a component and updates it, so the count is already 1.
  EXPECT_EQ(scene.find("Room/Bed")->getComponent<LifecycleProbe>()->updates, 1);
  // Hidden was awakened by the load, but being inactive it gets neither start nor update.
  EXPECT_EQ(scene.find("Room/Hidden")->getComponent<LifecycleProbe>()->updates, 0);
}

TEST_F(Lifecycle, DeactivationCascadesToActiveDescendantsOnly) {
  SceneObject& root = scene.createObject("Root");
  SceneObject& a = scene.createObject("A", &root);
  SceneObject& b = scene.createObject("B", &a);
  SceneObject& off = scene.createObject("Off", &root);
  // Turned off before it gets a probe, so that probe has never been enabled or started when the
  // later steps reach it.
  off.setActive(false);
  for (SceneObject* o : {&root, &a, &b, &off}) probe(*o);
  runtime.tick();
  journal().clear();

  root.setActive(false);
  // Off is missing from the list because it was already inactive and so has nothing to disable.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Root:disable", "A:disable", "B:disable"}));
  // activeInHierarchy() takes the ancestors into account, while activeSelf() reports only the
  // object's own flag, which the cascade leaves alone.
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_TRUE(b.activeSelf());
  journal().clear();

  b.setActive(false);  // inside an inactive parent: nothing changes effectively
  EXPECT_TRUE(journal().empty());
  root.setActive(true);
  // B stays out because its own flag was cleared while Root was off; enabling a parent does not
  // override that.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Root:enable", "A:enable"}));
  journal().clear();

  // A component started once is not started again; one never active yet starts now.
  off.setActive(true);
  runtime.tick();
  EXPECT_EQ(journal(), (std::vector<std::string>{"Off:enable", "Off:start"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoTicksAndStartsWhenEnabled) {
  SceneObject& o = scene.createObject("O");
  auto& p = probe(o);
  // Disabled before the first tick, so the start is still pending and has to survive three frames
  // without running.
  p.setEnabled(false);
  runtime.runFrames(3);
  EXPECT_EQ(p.updates, 0);
  EXPECT_FALSE(p.started());
  p.setEnabled(true);
  runtime.tick();
  EXPECT_TRUE(p.started());
  EXPECT_EQ(p.updates, 1);
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  SceneObject& parent = scene.createObject("Parent");
  SceneObject& child = scene.createObject("Child", &parent);
  probe(parent);
  probe(child);
  runtime.tick();
  journal().clear();
  // The plain reference `child` dangles once the object is gone; the Ref turns empty instead and
  // can still be asked.
  Ref<SceneObject> weakChild(&child);
  scene.destroy(parent);
  EXPECT_TRUE(weakChild);  // still there until the frame ends
  EXPECT_TRUE(journal().empty());
  runtime.tick();
  EXPECT_FALSE(weakChild);
  EXPECT_EQ(scene.find("Parent"), nullptr);
  // Both disables come before the first destroy, with the parent ahead of the child in each pass.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"Parent:disable", "Child:disable", "Parent:destroy", "Child:destroy"}));
}

// A child taken out from under a destroyed parent before the frame ends (a held toy sent home
// while its holder goes) lives on, and can itself be destroyed later.
TEST_F(Lifecycle, AChildRescuedFromADestroyedParentLivesOn) {
  SceneObject& hand = scene.createObject("Hand");
  SceneObject& toy = scene.createObject("Toy", &hand);
  LifecycleProbe& toyProbe = probe(toy);
  runtime.tick();
  scene.destroy(hand);
  // Moves the toy to the top level, so it is found below as "Toy" and not "Hand/Toy".
  toy.setParent(nullptr);
  runtime.tick();
  ASSERT_NE(scene.find("Toy"), nullptr);
  EXPECT_FALSE(toy.isDestroyed());
  // Read after the frame that removed the hand, so the next tick must add exactly one.
  const int updates = toyProbe.updates;
  runtime.tick();
  EXPECT_EQ(toyProbe.updates, updates + 1);
  scene.destroy(toy);
  runtime.tick();
  EXPECT_EQ(scene.find("Toy"), nullptr);
}

// Game code may add a component while its object is being destroyed (a "poof" when a prop goes).
class AddsOnDisable : public Component {
 protected:
  // Runs in the middle of the object's own disable pass, so the set of components grows by eight
  // while the engine is working through it.
  void onDisable() override {
    for (int i = 0; i < 8; ++i) object().addComponent<LifecycleProbe>();
  }
};

TEST_F(Lifecycle, ComponentsAddedWhileTheirObjectIsDestroyedAreDestroyedToo) {
  SceneObject& prop = scene.createObject("Prop");
  probe(prop);
  prop.addComponent<AddsOnDisable>();
  runtime.tick();
  journal().clear();
  scene.destroy(prop);
  runtime.tick();
  EXPECT_EQ(scene.find("Prop"), nullptr);
  // Only the first entry is fixed: the original probe was added before AddsOnDisable and is
  // disabled first. The order of what the eight late probes record is left open.
  EXPECT_EQ(journal().front(), "Prop:disable");
}

TEST_F(Lifecycle, FixedStepsFollowGameTime) {
  SceneObject& o = scene.createObject("O");
  auto& p = probe(o);
  runtime.runFrames(60);
  EXPECT_EQ(p.fixedUpdates, 60);  // one 1/60 s step per 1/60 s frame
  // With the scale at 0 game time stands still, so ten more frames bring no fixed step, yet
  // updates go from 60 to 70.
  scene.time().setTimeScale(0);
  runtime.runFrames(10);
  EXPECT_EQ(p.fixedUpdates, 60);
  EXPECT_EQ(p.updates, 70);  // frames still tick while paused
}

TEST_F(Lifecycle, WeakInstanceReadsEmptyAfterItsSceneIsReplaced) {
  using playtown::testing::FieldProbe;
  ASSERT_TRUE(runtime.loadScene("fields"));
  ASSERT_TRUE(FieldProbe::instance);
  // A second Ref to the same component, to show that copies go empty too and not just the static
  // one.
  Ref<FieldProbe> old = FieldProbe::instance;
  ASSERT_TRUE(runtime.loadScene("lifecycle"));
  EXPECT_FALSE(old);
  EXPECT_FALSE(FieldProbe::instance);
  EXPECT_EQ(FieldProbe::instance.get(), nullptr);
}

TEST_F(Lifecycle, KeepAliveObjectsSurviveSceneLoads) {
  ASSERT_TRUE(runtime.loadScene("lifecycle"));
  SceneObject& music = scene.createObject("Music");
  probe(music);
  music.setKeepAlive(true);
  // Bed is not kept alive, so it serves as the counterpart that must vanish in the same load.
  Ref<SceneObject> bed(scene.find("Room/Bed"));
  ASSERT_TRUE(runtime.loadScene("fields"));
  EXPECT_FALSE(bed);
  EXPECT_NE(scene.find("Music"), nullptr);
  EXPECT_EQ(scene.name(), "fields");
}

TEST_F(Lifecycle, OperationsByNameAndSendMessage) {
  SceneObject& o = scene.createObject("O");
  auto& p = probe(o);
  EXPECT_TRUE(p.call("Ping"));
  EXPECT_TRUE(p.call("PingWith", 3));
  EXPECT_FALSE(p.call("PingWith", "three"));  // wrong kind of argument
  EXPECT_FALSE(p.call("Nope"));
  EXPECT_TRUE(o.sendMessage("Ping"));
  EXPECT_FALSE(o.sendMessage("Nope"));
  // The refused calls left no entry, so a wrong argument or an unknown name runs nothing.
  // "O:Ping3" shows that the 3 arrived, and the last "O:Ping" comes from sendMessage.
  EXPECT_EQ(journal(), (std::vector<std::string>{"O:awake", "O:enable", "O:Ping", "O:Ping3", "O:Ping"}));
}

}  // namespace
