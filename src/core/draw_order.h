#pragma once
// Draw-order helpers shared by props, holders and the sorting manager: walks over the renderers
// of a prop's hierarchy and the depth order of a height on the screen.
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/scene_object.h"

namespace playtown {

// Calls f(T&) for every component of type T in root's hierarchy: root first, then its
// descendants depth first in child order, components in their order on each object. Without
// includeInactive only active objects are visited (an inactive root visits nothing). It walks
// in place, so a visit costs no allocation.
template <class T, class F>
void forEachInHierarchy(const SceneObject& root, bool includeInactive, F&& f);

// The smallest and largest sorting order of the sprite renderers in root's hierarchy, inactive
// ones included; 0 when there is none.
int lowestSpriteOrder(const SceneObject& root);
int highestSpriteOrder(const SceneObject& root);

// Puts the sprite renderers of root's hierarchy on a sorting layer (landing moves a prop off
// "Drag_Layer" this way); orders are kept.
void setSpriteLayer(const SceneObject& root, bool includeInactive, std::string_view sortingLayer);

// The depth order of a prop on the ground: |trunc(halfScreenHeight) - trunc(10 * worldY)|, each
// truncated toward zero. Heights far outside any place saturate instead of overflowing.
int depthOrder(float halfScreenHeight, float worldY);

// The pass the game uses to put props in front-to-back order, highest first: each position i is
// compared with every later j and the two are swapped when the item at i lies strictly lower.
// Kept as it is (it is not a stable sort) so that props of equal height keep the order players
// know. heights[i] is the height of items[i], read once by the caller; both lists come out
// permuted together.
template <class Item>
void sortHighestFirst(std::vector<Item>& items, std::vector<float>& heights);

// The same pass on item numbers: order[i] is the item at position i.
void sortHighestFirst(std::vector<int>& order, std::vector<float>& heights);

// ---------------------------------------------------------------------------------------------

namespace detail {
template <class T, class F>
void visitHierarchy(const SceneObject& o, bool includeInactive, F& f) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
  for (SceneObject* child : o.children())
    if (includeInactive || child->activeSelf()) visitHierarchy<T>(*child, includeInactive, f);
}
}  // namespace detail

template <class T, class F>
void forEachInHierarchy(const SceneObject& root, bool includeInactive, F&& f) {
  if (!includeInactive && !root.activeInHierarchy()) return;
  detail::visitHierarchy<T>(root, includeInactive, f);
}

template <class Item>
void sortHighestFirst(std::vector<Item>& items, std::vector<float>& heights) {
  assert(items.size() == heights.size());
  // The pass runs on numbers; the items, which may be costly to move, move once at the end.
  std::vector<int> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  sortHighestFirst(order, heights);
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (int i : order) sorted.push_back(std::move(items[i]));
  items.swap(sorted);
}

}  // namespace playtown
