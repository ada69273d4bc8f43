#pragma once
// What a landing asks the physics world (colliders around a point, rays straight down or up)
// and how it reads the answers: areas, ground and ceiling. Shared by the landing, the ground
// and ceiling searches and the return home of props.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/names.h"
#include "platform/physics/physics2d.h"

namespace playtown {

class PlacingObjectData;

namespace landing {

// A balloon that reaches or touches a ceiling draws its own sprite at this order, on the place's
// layer.
constexpr std::int32_t kCeilingOrder = 50;

constexpr Vec2 kDown{0, -1};
constexpr Vec2 kUp{0, 1};

// Colliders overlapping the circle on every layer games query, in the physics world's order.
std::vector<Collider2D*> collidersAround(Scene& scene, Vec2 center, float radius);
// Every hit of an endless ray, nearest first.
std::vector<RaycastHit2D> castRay(Scene& scene, Vec2 origin, Vec2 direction);
// The colliders of the hits, in the hits' order.
std::vector<Collider2D*> collidersHit(const std::vector<RaycastHit2D>& hits);
// The collider's enabled holder, or nullptr.
PlacingObjectData* enabledHolder(const Collider2D& collider);
// Of the hits tagged `tag`, the one whose object lies nearest to `from`, closer than 100 units;
// the first of equals wins. nullptr when there is none.
SceneObject* nearestTagged(const std::vector<RaycastHit2D>& hits, std::string_view tag, Vec3 from);
// Puts the balloon's active sprites on the place's layer ("Default_Layer") and its own sprite
// (not its other sprites) at kCeilingOrder.
void drawAtCeilingOrder(const SceneObject& balloon);
// Brings a released prop or character into the child's reach before it lands: its art whole
// inside the band the camera can show (the place's background, `halfWidth` either side of its
// position), and, let go on the strip below the floor's front edge, up onto that edge. The
// ground's collider ends above the panel button's top, so nothing that stands on the floor is
// ever under the button, however the camera pans. A point below the background (the open
// character bar) is left alone.
void bringIntoReach(SceneObject& o, float halfWidth);

}  // namespace landing
}  // namespace playtown
