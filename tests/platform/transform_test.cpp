/*
 * Checks how scene objects combine their local transforms with their parents', and how the
 * hierarchy answers paths and parent changes. The parameterised test moves an object under
 * differently rotated and scaled parents and back to the root, expecting its world transform to
 * stay the same. The others compute one composed position by hand, reparent without keeping the
 * world transform, and look up same-named siblings.
 */
#include <gtest/gtest.h>

#include "platform/scene.h"

using namespace playtown;

namespace {

// The tolerance absorbs float rounding from composing and undoing rotations.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ParentCase {
  const char* label;
  // Local values of the middle object. Its own parent is already turned by 30 degrees and doubled,
  // so "rotated" ends up at 120 degrees in the world.
  Vec3 parentPosition, parentRotation, parentScale;
};

class ReparentTest : public ::testing::TestWithParam<ParentCase> {};

TEST_P(ReparentTest, KeepsWorldPositionRotationAndScale) {
  const ParentCase& c = GetParam();
  Scene scene;
  SceneObject& grand = scene.createObject("Grand");
  grand.setLocalPosition({1, -2, 0});
  grand.setLocalEulerAngles({0, 0, 30});
  grand.setLocalScale({2, 2, 1});
  SceneObject& parent = scene.createObject("Parent", &grand);
  parent.setLocalPosition(c.parentPosition);
  parent.setLocalEulerAngles(c.parentRotation);
  parent.setLocalScale(c.parentScale);

  // Created without a parent, so its local scale of 1 is also its world scale.
  SceneObject& prop = scene.createObject("Prop");
  prop.setPosition({3, 4, -1});
  prop.setEulerAngles({0, 0, 10});
  prop.setLocalScale({1, 1, 1});

  // Keeping the world transform is the default, so the local values must be recomputed: under a
  // parent at 120 degrees, a world angle of 10 needs a local angle of -110.
  prop.setParent(&parent);
  expectNear(prop.position(), {3, 4, -1});
  expectNear(prop.eulerAngles(), {0, 0, 10});
  expectNear(prop.lossyScale(), {1, 1, 1});

  prop.setParent(nullptr);
  expectNear(prop.position(), {3, 4, -1});
  // At the root there is nothing left to compose, so local and world position agree.
  expectNear(prop.localPosition(), {3, 4, -1});
}

INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         ::testing::Values(ParentCase{"plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           ParentCase{"rotated", {2, 1, 0}, {0, 0, 90}, {1, 1, 1}},
                                           ParentCase{"scaled", {-1, 0, 0}, {0, 0, 0}, {0.5f, 3, 1}},
                                           ParentCase{
                                               "rotated and scaled", {5, 5, 2}, {0, 0, -45}, {2, 0.5f, 1}}),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           // Test names allow no spaces: "rotated and scaled" becomes
                           // "rotated_and_scaled".
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(Transform, ChildOfRotatedScaledParentSitsWhereComposed) {
  Scene scene;
  SceneObject& parent = scene.createObject("Parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalEulerAngles({0, 0, 90});
  parent.setLocalScale({2, 2, 1});
  SceneObject& child = scene.createObject("Child", &parent);
  // Scaling gives (2, 0, 0), the quarter turn (0, 2, 0), and adding the parent's position (10, 2,
  // 0).
  child.setLocalPosition({1, 0, 0});
  // Local +x turns to world +y and doubles.
  expectNear(child.position(), {10, 2, 0});
  expectNear(child.eulerAngles(), {0, 0, 90});
  expectNear(child.lossyScale(), {2, 2, 1});
}

TEST(Transform, ReparentWithoutKeepingWorldKeepsLocal) {
  Scene scene;
  SceneObject& parent = scene.createObject("Parent");
  parent.setLocalPosition({5, 5, 0});
  SceneObject& child = scene.createObject("Child");
  child.setLocalPosition({1, 1, 0});
  // With false the local values stay, so the world position shifts from (1, 1, 0) to (6, 6, 0).
  child.setParent(&parent, false);
  expectNear(child.localPosition(), {1, 1, 0});
  expectNear(child.position(), {6, 6, 0});
}

TEST(Hierarchy, PathsTellSameNamedSiblingsApart) {
  Scene scene;
  SceneObject& room = scene.createObject("Room");
  SceneObject& shelf = scene.createObject("Shelf", &room);
  SceneObject& p0 = scene.createObject("Point", &shelf);
  SceneObject& p1 = scene.createObject("Point", &shelf);
  SceneObject& p2 = scene.createObject("Point", &shelf);
  // The first of several same-named siblings carries no index; the later ones count from 1.
  EXPECT_EQ(p0.path(), "Room/Shelf/Point");
  EXPECT_EQ(p1.path(), "Room/Shelf/Point[1]");
  EXPECT_EQ(p2.path(), "Room/Shelf/Point[2]");
  EXPECT_EQ(scene.find("Room/Shelf/Point"), &p0);
  EXPECT_EQ(scene.find("Room/Shelf/Point[2]"), &p2);
  EXPECT_EQ(scene.find("Room/Shelf/Point[3]"), nullptr);
  // A relative path starts below the object it is asked of, so Room itself is left out.
  EXPECT_EQ(room.findPath("Shelf/Point[1]"), &p1);
  EXPECT_EQ(shelf.child(1), &p1);
  // An index past the last child gives null rather than failing.
  EXPECT_EQ(shelf.child(3), nullptr);
  EXPECT_EQ(scene.findByName("Shelf"), &shelf);
}

TEST(Hierarchy, CannotParentUnderOwnDescendant) {
  Scene scene;
  SceneObject& a = scene.createObject("A");
  SceneObject& b = scene.createObject("B", &a);
  // The request is ignored and both links stay as they were. Accepting it would close a loop, and
  // a walk up the parents would never end.
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
