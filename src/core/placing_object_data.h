#pragma once
// A holder: a prop that other props are put on (a shelf, a seat, a character's hand or face, a
// bin). Its place points are child transforms; a point is free when it has no child and taken
// while a prop sits on it as its child. The holder gives the props it holds their draw order,
// plays its placement sounds and raises the object-placed event that prop behaviours react to.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/assets.h"
#include "platform/event.h"
#include "platform/physics/colliders.h"
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;
class SpriteRenderer;

class PlacingObjectData : public Component {
 public:
  static void describe(TypeBuilder<PlacingObjectData>& t);

  // One argument, objectPlacingPoint: the point a prop has arrived on. Subscribe with the
  // subscriber as owner: the subscription is weak, so a destroyed subscriber is never called.
  using ObjectPlacedTo = Event<SceneObject*>;

  // Scene-file values and run-time state, in the order the game declares them.
  bool isTouchedObjectReset = false;          // a bin: a prop put here shrinks away and goes home
  bool sortObjectAccordingToPlace = false;    // re-order the held props by height after a placement
  bool isToUseWorldSpace = false;             // held props take the ground depth order instead
  bool isManualMode = false;                  // the placement order is the fixed one below
  Ref<SpriteRenderer> objectForReference_SP;  // held props draw just above this sprite
  std::int32_t sortingOrderOfPlacingObject = 0;
  Ref<SceneObject> characterObject;  // hand and face holders: the character holding them
  bool isAutoGet = false;            // the points are this holder's direct children
  std::vector<Ref<SceneObject>> arrayOfPoints;
  std::shared_ptr<const AnimationClip> clipToPlay;
  std::vector<std::shared_ptr<const AudioClip>> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  ObjectPlacedTo OnObjectPlaced;
  Ref<AudioSource> myAudioSource;  // made at start when isLoopType is set; a copy keeps its own
  Ref<Collider2D> myCollider2D;    // this holder's own collider, made a trigger at start

  // The sorting order given to props put here: the reference sprite's order + 1 (refreshed on
  // every read) unless isManualMode or there is no reference sprite.
  std::int32_t getSortingOrderToPlace();
  // Re-orders the active props held here by height: the highest keeps its orders, every lower
  // one draws above the one before it, all above the reference sprite.
  void SortItemsAccordingToPlacingObject();
  // Raises OnObjectPlaced for the point.
  void PlayObjectPlacedEvent(SceneObject* pointObject);
  void StopLoopSound();

  // A point is taken exactly when it has a child.
  static bool isPointFree(const SceneObject& point) { return point.childCount() == 0; }

 protected:
  void onEnable() override;
  void start() override;

 private:
  void followReferenceSprite();
};

// Switches the colliders of the holders in prop's hierarchy (the prop's own too), inactive objects
// included: a carried prop takes nothing onto its points and hides nothing behind them.
void setHolderCollidersEnabled(const SceneObject& prop, bool enabled);

}  // namespace playtown
