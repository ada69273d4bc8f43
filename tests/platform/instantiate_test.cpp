/*
 * Checks what Scene::instantiate copies and when the copy's lifecycle calls run, using two fixture
 * scenes. One test follows references held in fields, the other reads the shared journal of
 * lifecycle calls, which has to be cleared after setup so that only the copy's entries remain.
 */
#include <gtest/gtest.h>

#include "support/probes.h"

using namespace playtown;
using playtown::testing::FieldProbe;
using playtown::testing::journal;

namespace {

TEST(Instantiate, CopiesFieldsAndRedirectsInnerReferencesToTheCopy) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("fields"));
  Scene& scene = runtime.scene();
  SceneObject& ann = *scene.find("Ann");
  SceneObject& shelf = *scene.find("Shelf");
  journal().clear();

  SceneObject& copy = scene.instantiate(ann, &shelf);
  EXPECT_EQ(copy.parent(), &shelf);
  EXPECT_EQ(copy.localPosition(), ann.localPosition());  // local values kept under the new parent
  auto* f = copy.getComponent<FieldProbe>();
  ASSERT_NE(f, nullptr);
  SceneObject* copyHand = copy.findChild("Hand");
  ASSERT_NE(copyHand, nullptr);
  EXPECT_EQ(f->target.get(), copyHand);  // inside the copied tree: the copy's own hand
  // A reference to the root of the copied tree is redirected as well, not just those to its
  // children.
  EXPECT_EQ(f->points[0].get(), &copy);
  EXPECT_EQ(copyHand->getComponent<FieldProbe>()->count, 5);

  // No parent is passed this time. Lamp lies outside the shelf's tree, so both the plain field and
  // the event target keep pointing at the original.
  SceneObject& shelfCopy = scene.instantiate(shelf);
  auto* g = shelfCopy.getComponent<FieldProbe>();
  EXPECT_EQ(g->target.get(), scene.find("Lamp"));  // outside it: the same object as the original's
  EXPECT_EQ(g->sprite, shelf.getComponent<FieldProbe>()->sprite);
  EXPECT_EQ(g->mood, playtown::testing::Mood::Sleepy);
  EXPECT_EQ(g->onPoke.target.get(), scene.find("Lamp"));
}

TEST(Instantiate, CopyWakesAtOnceAndStartsOnTheNextFrame) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("lifecycle"));
  // Lets the original objects start first; otherwise their start entries could mix with the
  // copy's.
  runtime.tick();
  journal().clear();
  SceneObject& copy = runtime.scene().instantiate(*runtime.scene().find("Lamp"));
  EXPECT_EQ(journal(), (std::vector<std::string>{"Lamp:awake", "Lamp:enable"}));
  runtime.tick();
  EXPECT_EQ(journal().back(), "Lamp:start");
  // The copy keeps its name, so the path adds a zero-based index to tell it from the first Lamp.
  EXPECT_EQ(copy.path(), "Lamp[1]");
}

}  // namespace
