#include "core/landing_queries.h"

#include <algorithm>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "platform/render/sprite_renderer.h"

namespace playtown::landing {

namespace {

// The searches look no further than this from the prop.
constexpr float kFarthestSearch = 100;
// How far above the floor's front edge a prop lifted onto it stands, so the landing's probe finds
// the ground under it.
constexpr float kAboveFrontEdge = 0.05f;

}  // namespace

std::vector<Collider2D*> collidersAround(Scene& scene, Vec2 center, float radius) {
  return Physics2D::overlapCircleAll(scene, center, radius);
}

std::vector<RaycastHit2D> castRay(Scene& scene, Vec2 origin, Vec2 direction) {
  return Physics2D::raycastAll(scene, origin, direction);
}

std::vector<Collider2D*> collidersHit(const std::vector<RaycastHit2D>& hits) {
  std::vector<Collider2D*> colliders;
  colliders.reserve(hits.size());
  for (const RaycastHit2D& hit : hits) colliders.push_back(hit.collider);
  return colliders;
}

PlacingObjectData* enabledHolder(const Collider2D& collider) {
  auto* holder = collider.object().getComponent<PlacingObjectData>();
  return holder && holder->enabled() ? holder : nullptr;
}

SceneObject* nearestTagged(const std::vector<RaycastHit2D>& hits, std::string_view tag, Vec3 from) {
  SceneObject* nearest = nullptr;
  float best = kFarthestSearch;
  for (const RaycastHit2D& hit : hits) {
    SceneObject& o = hit.collider->object();
    if (!o.compareTag(tag)) continue;
    const float d = distance(o.position(), from);
    if (d < best) {
      best = d;
      nearest = &o;
    }
  }
  return nearest;
}

void drawAtCeilingOrder(const SceneObject& balloon) {
  // Off the drag layer, back among the place's props: a balloon resting at the ceiling must not
  // draw over everything else for good.
  setPropLayer(balloon, PropRenderers::kLanding, kSceneLayer);
  if (auto* own = balloon.getComponent<SpriteRenderer>()) own->setSortingOrder(kCeilingOrder);
}

void bringIntoReach(SceneObject& o, float halfWidth) {
  const Rect band = MainScript::bgBounds;
  if (band.w <= 0 || band.h <= 0) return;
  Vec3 at = o.position();
  if (at.y < band.y) return;
  const float half = std::min(halfWidth, band.w / 2);
  at.x = std::clamp(at.x, band.x + half, band.x + band.w - half);
  for (const RaycastHit2D& hit : castRay(*o.scene(), at.xy(), kUp))
    if (hit.distance > 0 && hit.collider->object().compareTag(kGroundTag)) {
      at.y = hit.point.y + kAboveFrontEdge;
      break;
    }
  o.setPosition(at);
}

}  // namespace playtown::landing
