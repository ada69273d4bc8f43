#pragma once
// Draw-order helpers shared by props, holders and the sorting manager: walks over the renderers
// of a prop's hierarchy and the depth order of a height on the screen.
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"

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

// What draws a prop: the sprite renderers, UI canvases and particle systems of its hierarchy.
// Each change to a prop's drawing names the part of them it reaches, and why:
enum class PropRenderers {
  // The draw order (ChangeMySortingOrderAccordingToPlace): every sprite and canvas, on inactive
  // parts too, so that a part shown later (a lamp's light, an open lid) comes up at its order
  // among the others; particle systems where they are active.
  kDrawOrder,
  // The lift onto "Drag_Layer" at pick-up: the sprites and particle systems shown now, so the
  // whole visible prop, its steam too, draws above the place while it is carried.
  kPickUp,
  // A landing, a return home or a move into the character bar: the sprites of the parts shown
  // now, also while something around the prop hides it (a wardrobe shut on the shelf it was
  // gliding to), so that it never comes back into view on "Drag_Layer". The particle systems
  // keep the layer the pick-up or the last draw order gave them.
  kLanding,
};

// Calls f on the renderers of the prop that `which` reaches: f(SpriteRenderer&), f(Canvas&) and
// f(ParticleSystem&) (a generic lambda serves all three), each kind in the walk order above.
template <class F>
void forEachPropRenderer(const SceneObject& prop, PropRenderers which, F&& f);

// Puts the renderers `which` reaches on a sorting layer; orders are kept.
void setPropLayer(const SceneObject& prop, PropRenderers which, std::string_view sortingLayer);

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

template <class F>
void forEachPropRenderer(const SceneObject& prop, PropRenderers which, F&& f) {
  if (which == PropRenderers::kLanding) {
    if (prop.activeSelf()) detail::visitHierarchy<SpriteRenderer>(prop, false, f);
    return;
  }
  forEachInHierarchy<SpriteRenderer>(prop, which == PropRenderers::kDrawOrder, f);
  if (which == PropRenderers::kDrawOrder) forEachInHierarchy<Canvas>(prop, true, f);
  if (which != PropRenderers::kLanding) forEachInHierarchy<ParticleSystem>(prop, false, f);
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
