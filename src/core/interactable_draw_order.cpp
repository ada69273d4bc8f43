// The prop's draw-order operations: lowest and highest order, the shift to a place's order and
// the depth order of a prop standing on the ground.
#include <algorithm>

#include "core/clamping.h"
#include "core/draw_order.h"
#include "core/game_layers.h"
#include "core/interactable.h"
#include "core/sort_order_manager.h"
#include "platform/physics/physics2d.h"

namespace playtown {

namespace {

constexpr float kCharacterProbeRadius = 0.4f;
constexpr float kCharacterContactDistance = 0.5f;

}  // namespace

std::int32_t Interactable::GetLowesetSortingOrder() const {
  SortOrderManager::beforeRead();
  return lowestSpriteOrder(object());
}

std::int32_t Interactable::GetHighestSortingOrder() const {
  SortOrderManager::beforeRead();
  return highestSpriteOrder(object());
}

void Interactable::ChangeMySortingOrderAccordingToPlace(std::int32_t l, std::string_view sortingOrderLayer) {
  SortOrderManager::beforeShift(*this);
  const long long d = static_cast<long long>(l) - lowestSpriteOrder(object());
  const std::string layer(sortingOrderLayer);
  forEachPropRenderer(object(), PropRenderers::kDrawOrder, [&](auto& renderer) {
    renderer.sortingLayerName = layer;
    renderer.setSortingOrder(saturatedSum(renderer.sortingOrder(), d));
  });
}

std::int32_t Interactable::characterDepthBonus() const {
  // The characters standing against this one: their colliders reach within 0.4 of it on the
  // props' layer and they stand within 0.5.
  return highestOrderAround(kCharacterProbeRadius, kCharacterContactDistance, [](const SceneObject& o) {
    auto* other = o.getComponent<Interactable>();
    return other && other->isCharacter();
  });
}

std::int32_t Interactable::highestOrderAround(float reach, float standing,
                                              bool (*counts)(const SceneObject&)) const {
  const SceneObject* highest = highestDrawnAround(reach, standing, counts);
  return highest ? std::max(0, highestSpriteOrder(*highest)) : 0;
}

SceneObject* Interactable::highestDrawnAround(float reach, float standing,
                                              bool (*counts)(const SceneObject&)) const {
  SceneObject* highest = nullptr;
  int best = 0;
  const Vec3 here = object().position();
  for (Collider2D* collider :
       Physics2D::overlapCircleAll(scene(), here.xy(), reach, 1u << layers::kInteractableObject)) {
    SceneObject& o = collider->object();
    if (&o == &object()) continue;  // its own colliders; a copy of a character shares its name
    if (!counts(o) || distance(o.position(), here) > standing) continue;
    const int order = highestSpriteOrder(o);
    if (!highest || order > best) {
      highest = &o;
      best = order;
    }
  }
  return highest;
}

SceneObject* Interactable::characterCovering() const {
  const Vec3 feet = object().position();
  const Vec2 middle{feet.x, feet.y + boundsArea * 0.5f};
  SceneObject* front = nullptr;
  for (Collider2D* collider : Physics2D::overlapCircleAll(scene(), middle, kCharacterProbeRadius,
                                                          1u << layers::kInteractableObject)) {
    SceneObject& o = collider->object();
    auto* other = o.getComponent<Interactable>();
    if (&o == &object() || !other || !other->isCharacter() || !other->isOnGround) continue;
    if (o.position().y >= feet.y) continue;  // she stands behind it: its depth already draws it in front
    if (!front || o.position().y < front->position().y) front = &o;
  }
  return front;
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  const float y = object().position().y;
  const int bonus = isCharacter() ? characterDepthBonus() : 0;
  drawnInFrontOf = isCharacter() || !isOnGround ? nullptr : characterCovering();
  ChangeMySortingOrderAccordingToPlace(saturatedSum(bonus, depthOrder(screenHeightFromCenter, y)),
                                       kSceneLayer);
  if (!isOnGround) return;
  sortGroundOfPlace(scene());
}

}  // namespace playtown
