#include "core/sort_order_manager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/draw_order.h"
#include "core/interactable.h"
#include "platform/render/camera.h"

namespace playtown {

void SortOrderManager::describe(TypeBuilder<SortOrderManager>& t) {
  t.field("arrayOfInteractableObjects", &SortOrderManager::arrayOfInteractableObjects)
      .field("defaultLayerObjects", &SortOrderManager::defaultLayerObjects)
      .field("highestSortOrder", &SortOrderManager::highestSortOrder)
      .operation("SortItems", &SortOrderManager::SortItems);
}

void SortOrderManager::awake() { instance = this; }

std::int32_t SortOrderManager::nextOrder() {
  // Orders at the very top of the range stay there instead of wrapping around.
  if (highestSortOrder < std::numeric_limits<std::int32_t>::max()) ++highestSortOrder;
  return highestSortOrder;
}

namespace {

constexpr float kStillTogether = 1.5f;

// Moves each prop listed after what it was let go against (Interactable::drawnInFrontOf), when
// the heights put it before. A loop of such wishes (two props each in front of the other) cannot
// be met; the moves stop after n * n, so the re-sort always ends.
void keepInFrontOfWhatTheyWereLetGoAgainst(std::vector<Ref<SceneObject>>& backToFront) {
  const std::size_t n = backToFront.size();
  std::size_t budget = n * n;
  std::size_t i = 0;
  while (i < n && budget > 0) {
    auto* prop = backToFront[i]->getComponent<Interactable>();
    const SceneObject* behind = prop ? prop->drawnInFrontOf.get() : nullptr;
    std::size_t j = i + 1;
    while (behind && j < n && backToFront[j].get() != behind) ++j;
    // A wish made where the two stood together lapses once either has moved away.
    if (!behind || j == n || distance(backToFront[i]->position(), behind->position()) > kStillTogether) {
      ++i;
      continue;
    }
    // Another prop now stands at i: it is looked at next.
    std::rotate(backToFront.begin() + static_cast<std::ptrdiff_t>(i),
                backToFront.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                backToFront.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    --budget;
  }
}

}  // namespace

void SortOrderManager::SortItems() {
  // A scene file (or a copied manager) may leave entries in the working list; only the grounded
  // props listed now take part.
  defaultLayerObjects.clear();
  heights_.clear();
  for (const Ref<SceneObject>& listed : arrayOfInteractableObjects) {
    SceneObject* o = listed.get();
    if (!o) continue;
    auto* prop = o->getComponent<Interactable>();
    if (!prop || !prop->isOnGround) continue;
    defaultLayerObjects.push_back(listed);
    heights_.push_back(o->position().y);
  }
  sortHighestFirst(defaultLayerObjects, heights_);
  keepInFrontOfWhatTheyWereLetGoAgainst(defaultLayerObjects);
  if (!defaultLayerObjects.empty()) {
    if (auto* highest = defaultLayerObjects.front()->getComponent<Interactable>())
      highestSortOrder = highest->GetHighestSortingOrder();
    for (std::size_t i = 1; i < defaultLayerObjects.size(); ++i)
      forEachInHierarchy<SpriteRenderer>(*defaultLayerObjects[i], true,
                                         [&](SpriteRenderer& s) { s.setSortingOrder(nextOrder()); });
  }
  defaultLayerObjects.clear();
}

void sortGroundOfPlace(Scene& scene) {
  if (Camera* camera = Camera::main(scene))
    if (auto* manager = camera->object().getComponent<SortOrderManager>()) manager->SortItems();
}

PLAYTOWN_REGISTER_COMPONENT(SortOrderManager)

}  // namespace playtown
