#include "core/sort_order_manager.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/clamping.h"
#include "core/draw_order.h"
#include "core/furniture_depth.h"
#include "core/interactable.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"

namespace playtown {

void SortOrderManager::describe(TypeBuilder<SortOrderManager>& t) {
  t.field("arrayOfInteractableObjects", &SortOrderManager::arrayOfInteractableObjects)
      .field("defaultLayerObjects", &SortOrderManager::defaultLayerObjects)
      .field("highestSortOrder", &SortOrderManager::highestSortOrder)
      .field("arrayOfFurniture", &SortOrderManager::arrayOfFurniture)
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
void keepInFrontOfWhatTheyWereLetGoAgainst(std::vector<int>& order,
                                           const std::vector<Ref<SceneObject>>& objects) {
  auto at = [&](std::size_t k) -> SceneObject& { return *objects[static_cast<std::size_t>(order[k])]; };
  const std::size_t n = order.size();
  std::size_t budget = n * n;
  std::size_t i = 0;
  while (i < n && budget > 0) {
    auto* prop = at(i).getComponent<Interactable>();
    const SceneObject* behind = prop ? prop->drawnInFrontOf.get() : nullptr;
    std::size_t j = i + 1;
    while (behind && j < n && &at(j) != behind) ++j;
    // A wish made where the two stood together lapses once either has moved away.
    if (!behind || j == n || distance(at(i).position(), behind->position()) > kStillTogether) {
      ++i;
      continue;
    }
    // Another prop now stands at i: it is looked at next.
    std::rotate(order.begin() + static_cast<std::ptrdiff_t>(i),
                order.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                order.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    --budget;
  }
}

}  // namespace

void SortOrderManager::SortItems() {
  if (batchDepth_ > 0) {
    record();
    return;
  }
  sortNow(nullptr);
}

void SortOrderManager::sortNow(const std::vector<char>* grounded) {
  // A scene file (or a copied manager) may leave entries in the working list; only the grounded
  // props listed now take part.
  defaultLayerObjects.clear();
  heights_.clear();
  forgetWhatLeftFromBehind();
  std::vector<int> listIndex;
  for (std::size_t i = 0; i < arrayOfInteractableObjects.size(); ++i) {
    const Ref<SceneObject>& listed = arrayOfInteractableObjects[i];
    SceneObject* o = listed.get();
    if (!o) continue;
    if (grounded) {
      if (!(*grounded)[i]) continue;
    } else {
      auto* prop = o->getComponent<Interactable>();
      if (!prop || !prop->isOnGround) continue;
    }
    defaultLayerObjects.push_back(listed);
    heights_.push_back(o->position().y);
    listIndex.push_back(static_cast<int>(i));
  }
  std::vector<int> order(defaultLayerObjects.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  sortHighestFirst(order, heights_);
  keepInFrontOfWhatTheyWereLetGoAgainst(order, defaultLayerObjects);
  if (!order.empty()) {
    SceneObject& first = *defaultLayerObjects[order.front()];
    // Drawn behind a piece of furniture it has orders below the piece's; the others number on
    // from where it stood among the place's props.
    if (const Behind* hidden = behindEntry(first))
      highestSortOrder = hidden->highestBefore;
    else if (auto* highest = first.getComponent<Interactable>())
      highestSortOrder = highest->GetHighestSortingOrder();
    for (std::size_t k = 1; k < order.size(); ++k) {
      SceneObject& o = *defaultLayerObjects[order[k]];
      const int i = listIndex[order[k]];
      const bool superseded =
          grounded && static_cast<std::size_t>(i) < skipped_.size() && skipped_[i] == Skipped::Superseded;
      forEachInHierarchy<SpriteRenderer>(o, true, [&](SpriteRenderer& s) {
        const std::int32_t next = nextOrder();
        if (!superseded) s.setSortingOrder(next);
      });
    }
  }
  drawBehindFurniture(order);
  defaultLayerObjects.clear();
}

namespace {

const SpriteRenderer* firstSprite(const SceneObject& o) {
  const SpriteRenderer* first = nullptr;
  forEachInHierarchy<SpriteRenderer>(o, true, [&](SpriteRenderer& s) {
    if (!first) first = &s;
  });
  return first;
}

}  // namespace

SortOrderManager::Behind* SortOrderManager::behindEntry(const SceneObject& o) {
  for (Behind& b : behind_)
    if (b.object.get() == &o) return &b;
  return nullptr;
}

void SortOrderManager::forgetWhatLeftFromBehind() {
  // Picked up, put on a shelf or given a new depth by its own landing: its drawing is no longer
  // the furniture pass's to undo.
  std::erase_if(behind_, [](const Behind& b) {
    const SceneObject* o = b.object.get();
    const auto* prop = o ? o->getComponent<Interactable>() : nullptr;
    const SpriteRenderer* sprite = o ? firstSprite(*o) : nullptr;
    return !prop || !prop->isOnGround || !sprite || sprite->sortingLayerName != b.behindLayer;
  });
}

SceneObject* SortOrderManager::furnitureHiding(const SceneObject& o) const {
  SceneObject* nearest = nullptr;
  for (const Ref<SceneObject>& piece : arrayOfFurniture) {
    SceneObject* f = piece.get();
    if (!f || !f->activeInHierarchy() || !standsBehind(o, *f)) continue;
    // Behind two pieces at once it draws behind both.
    if (!nearest || lowestSpriteOrder(*f) < lowestSpriteOrder(*nearest)) nearest = f;
  }
  return nearest;
}

void SortOrderManager::comeOutFromBehind(SceneObject& o, bool keptItsOrders) {
  Behind* b = behindEntry(o);
  if (!b) return;
  // The re-sort numbered it among the props already, unless it was the highest and kept the
  // orders it had behind the piece: those go back to where it stood.
  const long long shift =
      keptItsOrders ? static_cast<long long>(b->highestBefore) - highestSpriteOrder(o) : 0;
  forEachInHierarchy<SpriteRenderer>(o, true, [&](SpriteRenderer& s) {
    if (s.sortingLayerName != b->behindLayer) return;
    s.sortingLayerName = b->layer;
    s.setSortingOrder(saturatedSum(s.sortingOrder(), shift));
  });
  std::erase_if(behind_, [&](const Behind& e) { return e.object.get() == &o; });
}

void SortOrderManager::drawBehindFurniture(const std::vector<int>& order) {
  struct Piece {
    SceneObject* furniture;
    std::vector<SceneObject*> standing;  // back to front
    long long sprites = 0;
  };
  std::vector<Piece> pieces;
  for (std::size_t k = 0; k < order.size(); ++k) {
    SceneObject& o = *defaultLayerObjects[static_cast<std::size_t>(order[k])];
    SceneObject* f = furnitureHiding(o);
    if (!f) {
      comeOutFromBehind(o, k == 0);
      continue;
    }
    auto piece = std::find_if(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.furniture == f; });
    if (piece == pieces.end()) piece = pieces.insert(pieces.end(), Piece{f, {}, 0});
    piece->standing.push_back(&o);
    forEachInHierarchy<SpriteRenderer>(o, true, [&](SpriteRenderer&) { ++piece->sprites; });
    // Where it stands among the place's props now, for the re-sort that finds it highest; the
    // highest kept the orders it had behind the piece, and its place among the props with them.
    Behind* b = behindEntry(o);
    const SpriteRenderer* sprite = firstSprite(o);
    if (!b) {
      behind_.push_back({Ref<SceneObject>(&o),
                         sprite ? sprite->sortingLayerName : std::string(),
                         highestSpriteOrder(o),
                         {}});
    } else if (k != 0) {
      b->highestBefore = highestSpriteOrder(o);
    }
  }
  for (const Piece& piece : pieces) {
    const auto* own = piece.furniture->getComponent<SpriteRenderer>();
    const std::string layer = own ? own->sortingLayerName : std::string("Default");
    std::int32_t next = saturatedSum(lowestSpriteOrder(*piece.furniture), -piece.sprites);
    for (SceneObject* o : piece.standing) {
      behindEntry(*o)->behindLayer = layer;
      forEachInHierarchy<SpriteRenderer>(*o, true, [&](SpriteRenderer& s) {
        s.sortingLayerName = layer;
        s.setSortingOrder(next);
        next = saturatedSum(next, 1);
      });
    }
  }
}

std::optional<float> SortOrderManager::heightOutOfHiding(const SceneObject& toy) const {
  std::optional<float> height;
  for (const Ref<SceneObject>& piece : arrayOfFurniture) {
    const SceneObject* f = piece.get();
    if (!f || !f->activeInHierarchy() || !standsBehind(toy, *f) || coveredShare(toy, *f) < kHiddenShare)
      continue;
    const float inFront = f->position().y - kInFrontOfFurniture;
    if (!height || inFront < *height) height = inFront;
  }
  return height;
}

SortOrderManager* sortOrderManagerOf(Scene& scene) {
  Camera* camera = Camera::main(scene);
  return camera ? camera->object().getComponent<SortOrderManager>() : nullptr;
}

void sortGroundOfPlace(Scene& scene) {
  // Within a batch the manager is known; finding the main camera walks the whole scene.
  if (SortOrderManager* batching = SortOrderManager::batchOf(scene)) {
    batching->SortItems();
    return;
  }
  if (Camera* camera = Camera::main(scene))
    if (auto* manager = camera->object().getComponent<SortOrderManager>()) manager->SortItems();
}

int SortOrderManager::indexOf(const SceneObject& o) const {
  for (std::size_t i = 0; i < arrayOfInteractableObjects.size(); ++i)
    if (arrayOfInteractableObjects[i].get() == &o) return static_cast<int>(i);
  return -1;
}

// What a re-sort now would see: the grounded props and the highest of them, which is the first
// of the highest in list order (the exchange pass moves an item forward only past lower ones).
void SortOrderManager::record() {
  const std::size_t n = arrayOfInteractableObjects.size();
  pendingGrounded_.assign(n, 0);
  skipped_.assign(n, Skipped::No);
  pendingHighest_ = -1;
  float best = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Interactable* prop = batchProps_[i];
    if (!prop || !arrayOfInteractableObjects[i] || !prop->isOnGround) continue;
    pendingGrounded_[i] = 1;
    skipped_[i] = Skipped::Renumbered;
    const float y = prop->object().position().y;
    if (pendingHighest_ < 0 || best < y) {
      pendingHighest_ = static_cast<int>(i);
      best = y;
    }
  }
  if (pendingHighest_ >= 0) skipped_[pendingHighest_] = Skipped::No;
  pending_ = true;
}

void SortOrderManager::settle() {
  if (!pending_) return;
  pending_ = false;
  sortNow(&pendingGrounded_);
  skipped_.assign(skipped_.size(), Skipped::No);
}

void SortOrderManager::beforeRead() {
  if (batching_) batching_->settle();
}

void SortOrderManager::beforeShift(Interactable& prop) {
  SortOrderManager* m = batching_;
  if (!m || !m->pending_) return;
  const int i = m->indexOf(prop.object());
  if (i < 0) return;
  if (i == m->pendingHighest_) {
    // The highest prop leaves the ground: the next one up keeps what the re-sort gave it.
    if (!prop.isOnGround) m->settle();
    return;
  }
  if (m->skipped_[i] != Skipped::Renumbered) return;
  // A canvas or a particle system shifts with the sprites by the same amount, which depends on
  // the orders the re-sort would have given them.
  bool others = false;
  forEachInHierarchy<Canvas>(prop.object(), true, [&](Canvas&) { others = true; });
  forEachInHierarchy<ParticleSystem>(prop.object(), false, [&](ParticleSystem&) { others = true; });
  if (others) {
    m->settle();
    return;
  }
  std::int32_t next = 0;
  forEachInHierarchy<SpriteRenderer>(prop.object(), true,
                                     [&](SpriteRenderer& s) { s.setSortingOrder(next++); });
  m->skipped_[i] = Skipped::Superseded;
}

SortOrderManager::Batch::Batch(SortOrderManager* manager) : manager_(manager) {
  if (!manager_) return;
  if (manager_->batchDepth_++ > 0) return;
  batching_ = manager_;
  manager_->batchProps_.clear();
  for (const Ref<SceneObject>& listed : manager_->arrayOfInteractableObjects)
    manager_->batchProps_.push_back(listed ? listed->getComponent<Interactable>() : nullptr);
}

SortOrderManager::Batch::~Batch() {
  if (!manager_ || --manager_->batchDepth_ > 0) return;
  manager_->settle();
  batching_ = nullptr;
  manager_->batchProps_.clear();
}

PLAYTOWN_REGISTER_COMPONENT(SortOrderManager)

}  // namespace playtown
