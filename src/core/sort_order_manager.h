#pragma once
// The sorting manager of a place, on its main camera. It re-numbers the draw orders of every
// listed prop and character standing on the ground together, so that no two of them share
// orders and whatever stands lower on the screen draws in front of whatever stands higher.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/type_registry.h"

namespace playtown {

class Interactable;

class SortOrderManager : public Component {
 public:
  static void describe(TypeBuilder<SortOrderManager>& t);

  // The sorting manager of the current place; the newest one created wins. Props ask the one
  // on the main camera.
  static inline Ref<SortOrderManager> instance;

  // Every prop and character of the place that takes part in ground sorting (scene file).
  std::vector<Ref<SceneObject>> arrayOfInteractableObjects;
  // The working list of one re-sort; empty between re-sorts.
  std::vector<Ref<SceneObject>> defaultLayerObjects;
  // The running draw order of the re-sort; it keeps its last value afterwards.
  std::int32_t highestSortOrder = 0;
  // Furniture standing on the floor (scene file). After each re-sort a listed prop or character
  // standing behind a piece (core/furniture_depth.h) draws on the piece's layer just below the
  // piece, in the re-sort's order; one that has come out from behind goes back to the place's
  // layer.
  std::vector<Ref<SceneObject>> arrayOfFurniture;

  // Where a toy that would land hidden behind a listed piece stands instead: the height just in
  // front of the piece's feet; nullopt when nothing hides it.
  std::optional<float> heightOutOfHiding(const SceneObject& toy) const;

  // The highest listed ground prop keeps its orders; every following one, lower and lower,
  // gets the next orders for its sprites (inactive ones included) in hierarchy order.
  void SortItems();

  // Many landings in one frame (a place being restored) each ask for a re-sort, and each re-sort
  // renumbers every other ground prop. Inside a Batch a request only records which props stood
  // on the ground and which of them was highest; what the skipped re-sort would have done shows
  // only where someone looks, so it is done there: a prop shifting its orders first gets the
  // consecutive orders the re-sort would have given it (the shift keeps only their
  // differences), and a read of draw orders, or the highest prop leaving the ground, runs the
  // recorded re-sort for real. The batch ends with the last re-sort. The orders come out
  // exactly as from the one-by-one re-sorts, as long as nothing moves a prop within the batch.
  class Batch {
   public:
    explicit Batch(SortOrderManager* manager);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SortOrderManager* manager_;
  };
  // Called by a prop before it shifts its draw orders, and by anything before it reads draw
  // orders; nothing happens outside a batch.
  static void beforeShift(Interactable& prop);
  static void beforeRead();
  // The manager batching the scene's re-sorts, or nullptr.
  static SortOrderManager* batchOf(const Scene& scene) {
    return batching_ && &batching_->scene() == &scene ? batching_ : nullptr;
  }

 protected:
  void awake() override;

 private:
  enum class Skipped : char { No, Renumbered, Superseded };

  std::int32_t nextOrder();
  // The re-sort itself; with `grounded` the membership recorded by a skipped request, and props
  // already superseded since keep their orders but still take their place in the count.
  void sortNow(const std::vector<char>* grounded);
  void record();
  void settle();
  int indexOf(const SceneObject& o) const;
  // The furniture pass after a re-sort: `order` walks defaultLayerObjects back to front.
  void drawBehindFurniture(const std::vector<int>& order);
  SceneObject* furnitureHiding(const SceneObject& o) const;
  void comeOutFromBehind(SceneObject& o, bool keptItsOrders);

  // What the furniture pass put behind a piece: the layer it drew on before and the highest
  // order it had there, for the re-sort that finds it highest of all to number on from.
  struct Behind {
    Ref<SceneObject> object;
    std::string layer;
    std::int32_t highestBefore = 0;
    std::string behindLayer;  // the piece's layer it draws on now
  };
  std::vector<Behind> behind_;
  Behind* behindEntry(const SceneObject& o);
  void forgetWhatLeftFromBehind();

  std::vector<float> heights_;  // of defaultLayerObjects, reused from one re-sort to the next
  static inline SortOrderManager* batching_ = nullptr;
  int batchDepth_ = 0;
  bool pending_ = false;
  std::vector<Interactable*> batchProps_;  // the listed props, looked up once per batch
  std::vector<char> pendingGrounded_;
  int pendingHighest_ = -1;
  std::vector<Skipped> skipped_;
};

// The sorting manager on the place's main camera re-sorts the ground (SortItems); nothing
// without a main camera or a manager on it.
void sortGroundOfPlace(Scene& scene);

// The sorting manager on the place's main camera, or nullptr.
SortOrderManager* sortOrderManagerOf(Scene& scene);

}  // namespace playtown
