/*
 * Answers how high a prop draws, letting a running batch of re-sorts catch up before any order is
 * read.
 */
#include "core/sort_order_script.h"

#include "core/draw_order.h"
#include "core/sort_order_manager.h"

namespace playtown {

void SortOrderScript::describe(TypeBuilder<SortOrderScript>&) {}

std::int32_t SortOrderScript::GetHighestSortingOrder() const {
  SortOrderManager::beforeRead();
  return highestSpriteOrder(object());
}

PLAYTOWN_REGISTER_COMPONENT(SortOrderScript)

}  // namespace playtown
