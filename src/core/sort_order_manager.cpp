#include "core/sort_order_manager.h"

#include <limits>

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
