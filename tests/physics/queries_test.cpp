/*
 * Checks the overlap and ray queries of Physics2D against small built scenes: which colliders are
 * reported, in what order and at what distances. Shapes are made mostly through PhysicsRig, a
 * frame lets the world take them in, and results are compared as lists of object names, so order
 * counts as well as content. Later groups move, scale, reparent or destroy objects and ask again,
 * some after a step and some at once, to fix when a change must show. Extreme coordinates get
 * their own cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_layers.h"
#include "physics/physics_probes.h"
#include "platform/physics/rigidbody2d.h"

using namespace playtown;
using namespace playtown::testing;

namespace {

// A little place: shapes of every kind, on several layers, some switched off.
struct Place : PhysicsRig {
  Place() {
    box("Table", {0, 0}, {2, 1});
    circle("Ball", {5, 0}, 1);
    // An L: the notch at the upper right is empty.
    SceneObject& shelf = scene.createObject("Shelf");
    shelf.setLocalPosition({10, 0, 0});
    // Corners run counter-clockwise round the L: a lower bar two wide and one high, and a left arm
    // going up to 2. World coordinates are these plus (10, 0).
    shelf.addComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    box("Ghost", {0, 5}, {1, 1}).setLayer(layers::kIgnoreRaycast);
    box("Coin", {5, 5}, {1, 1}).setLayer(layers::kTappableObject);
    // Here the collider alone is switched off while its object stays active; Hidden below is the
    // other way round. Both must vanish from queries even with all layers asked for.
    box("Off", {0, -5}, {1, 1}).getComponent<Collider2D>()->setEnabled(false);
    box("Hidden", {-5, 0}, {1, 1}).setActive(false);
    SceneObject& pool = circle("Pool", {-5, 5}, 1);
    pool.getComponent<Collider2D>()->isTrigger = true;
    pool.setLayer(layers::kInteractableObject);
    frames(1);
  }
};

struct OverlapCase {
  const char* label;
  Vec2 center;
  float radius;
  unsigned mask;
  std::vector<std::string> expected;
};

class OverlapCircleTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapCircleTest, ReportsTheCollidersItTouches) {
  const OverlapCase& c = GetParam();
  Place place;
  EXPECT_EQ(names(Physics2D::overlapCircleAll(place.scene, c.center, c.radius, c.mask)), c.expected);
}

constexpr unsigned kTappable = 1u << layers::kTappableObject;

// Table ends at x = 1 and Ball begins at x = 4, which fixes the circle cases: centre 1.5 with
// radius 0.5 just touches the table, centre 2.5 with 1.4 spans 1.1 to 3.9 and misses both, centre
// 3 with 2.1 spans 0.9 to 5.1 and meets both. In the layer cases Coin's lower edge is 2 away and
// Ball's top 1.5, both within radius 3, so the mask alone decides. The negative radius sits in the
// middle of the table and still finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapCircleTest,
    ::testing::Values(
        OverlapCase{"point_inside_box", {0.9f, 0.4f}, 0, kDefaultRaycastLayers, {"Table"}},
        OverlapCase{"point_just_outside_box", {1.05f, 0}, 0, kDefaultRaycastLayers, {}},
        OverlapCase{"circle_reaching_box_edge", {1.5f, 0}, 0.5f, kDefaultRaycastLayers, {"Table"}},
        OverlapCase{"circle_between_shapes", {2.5f, 0}, 1.4f, kDefaultRaycastLayers, {}},
        OverlapCase{
            "circle_over_two_in_serial_order", {3, 0}, 2.1f, kDefaultRaycastLayers, {"Table", "Ball"}},
        OverlapCase{"concave_polygon_arm", {10.5f, 1.5f}, 0.1f, kDefaultRaycastLayers, {"Shelf"}},
        OverlapCase{"concave_polygon_notch_is_empty", {11.5f, 1.5f}, 0.2f, kDefaultRaycastLayers, {}},
        OverlapCase{"ignore_raycast_left_out", {0, 5}, 0.2f, kDefaultRaycastLayers, {}},
        OverlapCase{"ignore_raycast_when_named", {0, 5}, 0.2f, layerMask({"Ignore Raycast"}), {"Ghost"}},
        OverlapCase{"layer_mask_picks_one", {5, 2.5f}, 3, kTappable, {"Coin"}},
        OverlapCase{"layer_mask_without_it", {5, 2.5f}, 3, layerMask({"Default"}), {"Ball"}},
        OverlapCase{"disabled_collider", {0, -5}, 0.5f, kAllLayers, {}},
        OverlapCase{"inactive_object", {-5, 0}, 0.5f, kAllLayers, {}},
        OverlapCase{"trigger_counts", {-5, 5}, 0, kDefaultRaycastLayers, {"Pool"}},
        OverlapCase{"negative_radius", {0, 0}, -1, kAllLayers, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(OverlapCircle, DisablingAndDestroyingTakeEffectAtOnce) {
  Place place;
  Collider2D* table = place.scene.find("Table")->getComponent<Collider2D>();
  // No frame runs between these changes and the queries that follow them, so the world must not
  // hold on to what it knew at the last step.
  table->setEnabled(false);
  EXPECT_TRUE(Physics2D::overlapCircleAll(place.scene, {0, 0}, 0).empty());
  table->setEnabled(true);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(place.scene, {0, 0}, 0)), std::vector<std::string>{"Table"});
  place.scene.destroy(*place.scene.find("Table"));
  EXPECT_TRUE(Physics2D::overlapCircleAll(place.scene, {0, 0}, 0).empty());
  place.frames(1);
  EXPECT_TRUE(Physics2D::overlapCircleAll(place.scene, {0, 0}, 0).empty());
}

TEST(OverlapCircle, SceneWithoutPhysicsWorldReportsNothing) {
  Runtime runtime(fixtureOptions());
  SceneObject& o = runtime.scene().createObject("Table");
  o.addComponent<BoxCollider2D>();
  runtime.tick();
  EXPECT_TRUE(Physics2D::overlapCircleAll(runtime.scene(), {0, 0}, 1).empty());
}

TEST(OverlapCircle, WorldAddedAfterTheCollidersAdoptsThem) {
  Runtime runtime(fixtureOptions());
  runtime.scene().createObject("Table").addComponent<BoxCollider2D>();
  // Added last and queried without a tick, so colliders already in the scene must be known to the
  // world by the time of the query.
  runtime.addSystem(std::make_unique<PhysicsWorld>());
  EXPECT_EQ(names(Physics2D::overlapCircleAll(runtime.scene(), {0, 0}, 0)),
            std::vector<std::string>{"Table"});
}

TEST(OverlapCircle, ShapeEditedInCodeIsRebuiltByTheNextStep) {
  PhysicsRig rig;
  SceneObject& table = rig.box("Table", {0, 0}, {1, 1});
  rig.frames(1);
  // 1.5 is outside a box of width 1, which ends at 0.5, and inside one of width 4, which ends at
  // 2.
  EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, {1.5f, 0}, 0).empty());
  table.getComponent<BoxCollider2D>()->size = {4, 1};
  rig.frames(1);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {1.5f, 0}, 0)), std::vector<std::string>{"Table"});
}

TEST(OverlapCircle, ColliderScaledToNothingHasNoShapeUntilItGrowsBack) {
  PhysicsRig rig;
  SceneObject& coin = rig.box("Coin", {0, 0}, {1, 1});
  // A zero scale leaves the box without area; the component stays, and its size of 1 applies again
  // once the scale is back.
  coin.setLocalScale({0, 0, 1});
  rig.frames(1);
  EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, {0, 0}, 0.1f).empty());
  coin.setLocalScale({1, 1, 1});
  rig.frames(1);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {0, 0}, 0.1f)), std::vector<std::string>{"Coin"});
}

TEST(OverlapCircle, PolygonWithCrossingEdgesHasNoShape) {
  PhysicsRig rig;
  SceneObject& bow = rig.scene.createObject("Bow");
  // The first edge, (0, 0) to (1, 1), crosses the third, (1, 0) to (0, 1), at (0.5, 0.5). The
  // query below lies within the hull of the four corners, so a shape filled in as that hull would
  // be caught.
  bow.addComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
  rig.frames(1);
  EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, {0.5f, 0.2f}, 0.1f).empty());
}

// ---- Rays ----

struct Row : PhysicsRig {
  Row() {
    // Made far to near, so the order of hits cannot come from the order of creation.
    box("Far", {9, 0}, {1, 1});
    box("Near", {3, 0}, {1, 1});
    box("Middle", {6, 0}, {1, 1});
    box("Edge", {1000, 0}, {1, 1});
    box("Beside", {3, 3}, {1, 1});
    box("Ghost", {4.5f, 0}, {0.5f, 0.5f}).setLayer(layers::kIgnoreRaycast);
    frames(1);
  }
};

std::vector<std::string> hitNames(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (const RaycastHit2D& h : hits) out.push_back(h.collider->object().name());
  return out;
}

TEST(Raycast, HitsComeNearestFirstWithDistancesPointsAndNormals) {
  Row row;
  auto hits = Physics2D::raycastAll(row.scene, {0, 0}, {1, 0});
  ASSERT_EQ(hitNames(hits), (std::vector<std::string>{"Near", "Middle", "Far", "Edge"}));
  // Near is centred at 3 with half-width 0.5, hence 2.5. The same sum gives the others; the one
  // near 1000 gets a wider tolerance because floats are coarser there.
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  EXPECT_NEAR(hits[3].distance, 999.5f, 1e-2f);
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
}

TEST(Raycast, LengthDirectionAndLayersLimitTheHits) {
  Row row;
  // The direction is two units long but the reach stays 6 world units: Middle at 5.5 is in and Far
  // at 8.5 is out, though it would be in if the reach were scaled to 12.
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {2, 0}, 6)),
            (std::vector<std::string>{"Near", "Middle"}));
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {1, 0}, 2)), std::vector<std::string>{});
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {-1, 0})), std::vector<std::string>{});
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {0, 0})), std::vector<std::string>{});
  EXPECT_EQ(
      hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {1, 0}, kInfinity, layerMask({"Ignore Raycast"}))),
      std::vector<std::string>{"Ghost"});
  // Straight down from above the row's nearest box, as a dropped prop looks for what is below.
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {3, 10}, {0, -1})),
            (std::vector<std::string>{"Beside", "Near"}));
}

TEST(Raycast, RayStartingInsideHitsThatColliderFirstAtDistanceZero) {
  Row row;
  // Middle covers 5.5 to 6.5, so the ray begins inside it. Such a hit has distance 0 and the ray's
  // origin as its point, and Near, lying behind, is left out.
  auto hits = Physics2D::raycastAll(row.scene, {6.2f, 0}, {1, 0});
  ASSERT_EQ(hitNames(hits), (std::vector<std::string>{"Middle", "Far", "Edge"}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec2(6.2f, 0));
}

TEST(Raycast, EqualDistancesKeepSerialOrder) {
  PhysicsRig rig;
  // First covers y from 0 to 1 and Second from -1 to 0. Both are met at x = 1.5, so the distance
  // cannot settle their order.
  rig.box("First", {2, 0.5f}, {1, 1});
  rig.box("Second", {2, -0.5f}, {1, 1});
  rig.frames(1);
  // The ray runs along the edge both boxes share.
  EXPECT_EQ(hitNames(Physics2D::raycastAll(rig.scene, {0, 0}, {1, 0})),
            (std::vector<std::string>{"First", "Second"}));
}

// Box2D asserts (and aborts the game) when a ray's segment overflows to infinity, which a float
// reach does from about 1.8e19 units away; the queries must never hand it such a segment.
TEST(Raycast, FarOriginsAndDirectionsFindNothingAndNeverAbort) {
  Row row;
  // The last origin, just past 100000, is no trouble for float arithmetic, and a ray to the left
  // from there would cross the row; it too must find nothing. The limit on origins therefore lies
  // far below the point where sums overflow.
  const Vec2 farOrigins[] = {{2e19f, 0}, {3e19f, 0}, {0, -1e30f}, {-3.4e38f, 3.4e38f}, {1e5f + 1, 0}};
  for (Vec2 origin : farOrigins) {
    SCOPED_TRACE(::testing::Message() << origin.x << ", " << origin.y);
    EXPECT_TRUE(Physics2D::raycastAll(row.scene, origin, {-1, 0}).empty());
    EXPECT_TRUE(Physics2D::raycastAll(row.scene, origin, {1, 1}, 1e38f).empty());
    EXPECT_TRUE(Physics2D::overlapCircleAll(row.scene, origin, 1e38f).empty());
  }
  // A direction too long to square in single precision still points somewhere.
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {3e30f, 0}, 7)),
            (std::vector<std::string>{"Near", "Middle"}));
  // An enormous radius still works when the centre is near: Far, Near, Middle, Edge and Beside are
  // the five on the Default layer, and the mask leaves out Ghost.
  EXPECT_EQ(names(Physics2D::overlapCircleAll(row.scene, {3, 0}, 3e38f, layerMask({"Default"}))).size(), 5u);
}

TEST(Raycast, AColliderCarriedFarAwayLeavesTheRaysAroundTheRoomWorking) {
  Row row;
  row.scene.find("Edge")->setLocalPosition({3e19f, 0, 0});
  row.frames(1);
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {0, 0}, {1, 0})),
            (std::vector<std::string>{"Near", "Middle", "Far"}));
  EXPECT_EQ(hitNames(Physics2D::raycastAll(row.scene, {3, 10}, {0, -1})),
            (std::vector<std::string>{"Beside", "Near"}));
}

// Box2D's sums over coordinates near 1e19 overflow and trip its assertions (the time of impact of
// a falling ball against such a box aborts the game): a collider reaching beyond the world's edge,
// by a size, an offset or a scale set in code, has no shape; the place around it goes on.
TEST(OverlapCircle, AColliderReachingBeyondTheWorldHasNoShapeAndThePlaceGoesOn) {
  PhysicsRig rig;
  // Three ways of going out of range: by size, by offset and by scale. Huge and Blown would cover
  // the queried point if they had a shape, and would also get in the ball's way.
  rig.box("Huge", {0, -3}, {1e30f, 1e30f});
  rig.box("Away", {0, -3}, {1, 1}).getComponent<BoxCollider2D>()->offset = {3e19f, 0};
  rig.circle("Blown", {0, -3}, 1).setLocalScale({1e30f, 1e30f, 1});
  rig.box("Floor", {0, -3}, {4, 1});
  rig.circle("Ball", {0, 0}, 0.5f).addComponent<Rigidbody2D>();
  rig.frames(90);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {0, -3}, 0)), std::vector<std::string>{"Floor"});
  // The floor's top is at -2.5 and the ball's radius is 0.5, so it rests at -2. Falling 2 units
  // takes about 0.64 s, well within the 90 frames.
  EXPECT_NEAR(rig.scene.find("Ball")->position().y, -2, 0.05f) << "the ball rests on the floor";

  // Back at an ordinary size, the box gets its shape again at the next step. It comes before Floor
  // because it was made first.
  rig.scene.find("Huge")->getComponent<BoxCollider2D>()->size = {1, 1};
  rig.frames(1);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {0, -3}, 0)),
            (std::vector<std::string>{"Huge", "Floor"}));
}

// ---- Transforms ----

struct DrawnCase {
  const char* label;
  Vec3 parentPosition;
  float parentRotation;
  Vec3 parentScale;
  float childRotation;
};

class DrawnWhereHitTest : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnWhereHitTest, ColliderUnderParentIsHitWhereItIsDrawn) {
  const DrawnCase& c = GetParam();
  PhysicsRig rig;
  SceneObject& parent = rig.scene.createObject("Cart");
  parent.setLocalPosition(c.parentPosition);
  parent.setLocalEulerAngles({0, 0, c.parentRotation});
  parent.setLocalScale(c.parentScale);
  SceneObject& child = rig.box("Crate", {1, 0.5f}, {1, 1}, &parent);
  child.setLocalEulerAngles({0, 0, c.childRotation});
  SceneObject& wheel = rig.circle("Wheel", {-1, 0}, 0.5f, &parent);
  rig.frames(1);

  // Points just inside and just outside the crate's drawn outline, mapped as it is drawn.
  for (Vec2 local : {Vec2(0.45f, 0.45f), Vec2(-0.45f, 0.45f), Vec2(0.45f, -0.45f), Vec2(-0.45f, -0.45f)})
    EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, child.transformPoint(local), 0)),
              std::vector<std::string>{"Crate"})
        << local.x << "," << local.y;
  // The half-width is 0.5 in the crate's own space, so 0.45 is in and 0.56 is out. Mapping through
  // transformPoint spares the test any sum of its own about rotation or scale.
  for (Vec2 local : {Vec2(0.56f, 0), Vec2(-0.56f, 0), Vec2(0, 0.56f), Vec2(0, -0.56f)}) {
    EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, child.transformPoint(local), 0).empty())
        << local.x << "," << local.y;
    EXPECT_FALSE(child.getComponent<Collider2D>()->overlapPoint(child.transformPoint(local)));
  }
  EXPECT_TRUE(child.getComponent<Collider2D>()->overlapPoint(child.transformPoint({0.4f, 0.4f})));
  // The wheel's centre is where its object is; its radius grows with the larger scale.
  float scale = std::max(std::fabs(c.parentScale.x), std::fabs(c.parentScale.y));
  Vec2 centre = wheel.position().xy();
  // A circle stays round under an uneven scale. With parent scale (2, 0.5) the larger factor 2
  // makes the radius 1: the point 0.9 away is inside and the one 1.1 away is outside.
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, centre + Vec2(0.45f * scale, 0), 0)),
            std::vector<std::string>{"Wheel"});
  EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, centre + Vec2(0, 0.55f * scale), 0).empty());

  // Moving the parent carries both along at the next step.
  parent.setLocalPosition(c.parentPosition + Vec3(20, 0, 0));
  rig.frames(1);
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, child.transformPoint({0.4f, -0.4f}), 0)),
            std::vector<std::string>{"Crate"});
}

// The harder rows: a turned child under an uneven parent scale is sheared, so its outline is no
// longer a rectangle, and a negative x scale flips the order of the corners round the box.
INSTANTIATE_TEST_SUITE_P(Parents, DrawnWhereHitTest,
                         ::testing::Values(DrawnCase{"plain", {0, 0, 0}, 0, {1, 1, 1}, 0},
                                           DrawnCase{"rotated", {3, 1, 0}, 90, {1, 1, 1}, 0},
                                           DrawnCase{"scaled", {-2, 0, 0}, 0, {2, 0.5f, 1}, 0},
                                           DrawnCase{"rotated_and_scaled", {3, 1, 0}, 30, {2, 0.5f, 1}, 0},
                                           DrawnCase{
                                               "rotated_scaled_and_turned", {3, 1, 0}, -60, {1.5f, 3, 1}, 45},
                                           DrawnCase{"mirrored", {1, 2, 0}, 20, {-1, 1, 1}, 10}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Fresh without a step ----

// Ways game code moves a prop between physics steps (a drag, a tween, a tap placing it); the
// next query sees it where it stands now, without a step or a sync.
struct MoveCase {
  const char* label;
  void (*move)(SceneObject& prop, SceneObject& shelf);
};

class MovedBetweenStepsTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovedBetweenStepsTest, NextQuerySeesThePropWhereItNowStands) {
  PhysicsRig rig;
  SceneObject& shelf = rig.scene.createObject("Shelf");
  SceneObject& prop = rig.box("Prop", {0, 0}, {1, 1});
  rig.frames(1);
  ASSERT_EQ(names(Physics2D::overlapCircleAll(rig.scene, {0, 0}, 0)), std::vector<std::string>{"Prop"});

  GetParam().move(prop, shelf);  // each move takes the prop's centre to (6, 2)
  const Vec2 now = prop.position().xy();
  // Checks the move itself first, so that a wrong case stops here and is not taken for a stale
  // query.
  ASSERT_NEAR(now.x, 6, 1e-4f);
  ASSERT_NEAR(now.y, 2, 1e-4f);
  EXPECT_TRUE(Physics2D::overlapCircleAll(rig.scene, {0, 0}, 0).empty());
  EXPECT_EQ(names(Physics2D::overlapCircleAll(rig.scene, now, 0)), std::vector<std::string>{"Prop"});
  const std::vector<RaycastHit2D> down = Physics2D::raycastAll(rig.scene, {6, 10}, {0, -1});
  ASSERT_EQ(down.size(), 1u);
  // The box's top is at 2.5, so a ray from y = 10 travels 7.5.
  EXPECT_NEAR(down[0].distance, 7.5f, 1e-4f);
  EXPECT_TRUE(prop.getComponent<Collider2D>()->overlapPoint(now));
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedBetweenStepsTest,
                         ::testing::Values(MoveCase{"world_position",
                                                    [](SceneObject& p, SceneObject&) {
                                                      p.setPosition({6, 2, 0});
                                                    }},
                                           MoveCase{"local_position",
                                                    [](SceneObject& p, SceneObject&) {
                                                      p.setLocalPosition({6, 2, 0});
                                                    }},
                                           MoveCase{"carried_by_its_parent",
                                                    [](SceneObject& p, SceneObject& shelf) {
                                                      p.setParent(&shelf);
                                                      shelf.setLocalPosition({6, 2, 0});
                                                    }},
                                           MoveCase{"put_on_a_shelf_keeping_its_local_place",
                                                    [](SceneObject& p, SceneObject& shelf) {
                                                      shelf.setLocalPosition({6, 2, 0});
                                                      // With false the local position (0, 0) is kept and
                                                      // the world position jumps to the shelf's.
                                                      p.setParent(&shelf, false);
                                                    }},
                                           MoveCase{"turned_about_a_far_parent",
                                                    [](SceneObject& p, SceneObject& shelf) {
                                                      shelf.setLocalPosition({4, 0, 0});
                                                      p.setParent(&shelf, false);
                                                      p.setLocalPosition({2, -2, 0});
                                                      // A quarter turn sends local (2, -2) to (2, 2);
                                                      // adding the shelf's (4, 0) gives (6, 2). This last
                                                      // step does not touch the prop's own local
                                                      // transform.
                                                      shelf.setLocalEulerAngles({0, 0, 90});
                                                    }}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FreshQueries, QueriesMadeWhileGoingThroughAnotherSeeTheMovesMadeInBetween) {
  PhysicsRig rig;
  rig.box("Cup", {0, 0}, {1, 1});
  SceneObject& saucer = rig.box("Saucer", {5, 0}, {1, 1});
  rig.frames(1);
  std::vector<std::vector<std::string>> inner;
  // As a landing does: the outer search finds the prop, the inner ones look where it goes.
  for (Collider2D* found : Physics2D::overlapCircleAll(rig.scene, {0, 0}, 0)) {
    // The inner results depend on moves made in this very loop. At x = 5 the cup first joins the
    // saucer, then has the place to itself once the saucer goes to 10. The outer result has to
    // survive these queries, and the cup it holds is moved while it is being read.
    found->object().setPosition({5, 0, 0});
    inner.push_back(names(Physics2D::overlapCircleAll(rig.scene, {5, 0}, 0)));
    saucer.setPosition({10, 0, 0});
    inner.push_back(names(Physics2D::overlapCircleAll(rig.scene, {5, 0}, 0)));
    inner.push_back(names(Physics2D::overlapCircleAll(rig.scene, {10, 0}, 0)));
  }
  EXPECT_EQ(inner, (std::vector<std::vector<std::string>>{{"Cup", "Saucer"}, {"Cup"}, {"Saucer"}}));
}

}  // namespace
