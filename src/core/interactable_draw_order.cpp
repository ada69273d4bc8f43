// The prop's draw-order operations: lowest and highest order, the shift to a place's order and
// the depth order of a prop standing on the ground.
#include <algorithm>
#include <limits>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "core/sort_order_manager.h"
#include "platform/layers.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"

namespace playtown {

namespace {

constexpr float kCharacterProbeRadius = 0.4f;
constexpr float kCharacterContactDistance = 0.5f;

// Orders far outside any place saturate instead of wrapping around.
int saturatedAdd(int a, long long b) {
  return static_cast<int>(
      std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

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
  forEachInHierarchy<SpriteRenderer>(object(), true, [&](SpriteRenderer& s) {
    s.sortingLayerName = layer;
    s.setSortingOrder(saturatedAdd(s.sortingOrder(), d));
  });
  forEachInHierarchy<Canvas>(object(), true, [&](Canvas& c) {
    c.sortingLayerName = layer;
    c.setSortingOrder(saturatedAdd(c.sortingOrder(), d));
  });
  forEachInHierarchy<ParticleSystem>(object(), false, [&](ParticleSystem& p) {
    p.sortingLayerName = layer;
    p.setSortingOrder(saturatedAdd(p.sortingOrder(), d));
  });
}

std::int32_t Interactable::characterDepthBonus() const {
  // The characters standing against this one: their colliders reach within 0.4 of it on the
  // props' layer and they stand within 0.5. Queries see colliders where the last physics step
  // put them, so bring them up to date with moves made since.
  if (PhysicsWorld* world = PhysicsWorld::of(scene())) world->syncTransforms();
  int bonus = 0;
  const Vec3 here = object().position();
  for (Collider2D* collider :
       Physics2D::overlapCircleAll(scene(), here.xy(), kCharacterProbeRadius, 1u << layers::kInteractableObject)) {
    const SceneObject& o = collider->object();
    if (&o == &object()) continue;  // its own colliders; a copy of a character shares its name
    auto* other = o.getComponent<Interactable>();
    if (!other || !other->isCharacter()) continue;
    if (distance(o.position(), here) <= kCharacterContactDistance)
      bonus = std::max(bonus, other->GetHighestSortingOrder());
  }
  return bonus;
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  const float y = object().position().y;
  const int bonus = isCharacter() ? characterDepthBonus() : 0;
  ChangeMySortingOrderAccordingToPlace(saturatedAdd(bonus, depthOrder(screenHeightFromCenter, y)), kSceneLayer);
  if (!isOnGround) return;
  // Within a batch the manager is known; finding the main camera walks the whole scene.
  if (SortOrderManager* batching = SortOrderManager::batchOf(scene())) {
    batching->SortItems();
    return;
  }
  if (Camera* camera = Camera::main(scene()))
    if (auto* manager = camera->object().getComponent<SortOrderManager>()) manager->SortItems();
}

}  // namespace playtown
