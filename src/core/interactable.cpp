/*
 * Builds a prop's home record and offers the small operations around it: touch events, the looping
 * sound and re-basing. The record is filled in two steps: awake takes what the object itself
 * holds, and start adds the parent, rotation, sprite order, layer and width. Only then does a prop
 * on the ground take its depth order. Later calls to the re-basing operations overwrite single
 * parts of the record.
 */
#include "core/interactable.h"

#include "core/game_layers.h"
#include "core/loop_source.h"
#include "core/runtime_defaults.h"
#include "platform/audio/audio_source.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {

// drawnInFrontOf and the landing flag are not listed, as they are run-time state that starts
// afresh with each prop.
void Interactable::describe(TypeBuilder<Interactable>& t) {
  t.field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith)
      .field("isAllowToDrag", &Interactable::isAllowToDrag)
      .field("isCheckDownwards", &Interactable::isCheckDownwards)
      .field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation)
      .field("animationToTrigger", &Interactable::animationToTrigger)
      .field("tappingSound", &Interactable::tappingSound)
      .field("loopingSound", &Interactable::loopingSound)
      .field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds)
      .field("isLoopType", &Interactable::isLoopType)
      .field("ClipVolume", &Interactable::ClipVolume)
      .field("myAudioSource", &Interactable::myAudioSource)
      .field("originalScale", &Interactable::originalScale)
      .field("originalPosition", &Interactable::originalPosition)
      .field("originalRotation", &Interactable::originalRotation)
      .field("initParent", &Interactable::initParent)
      .field("initSortingOrder", &Interactable::initSortingOrder)
      .field("initAllowToDrag", &Interactable::initAllowToDrag)
      .field("initIsOnGround", &Interactable::initIsOnGround)
      .field("initSortingLayer", &Interactable::initSortingLayer)
      .field("DetectOnlyGroundWithinSomething", &Interactable::DetectOnlyGroundWithinSomething)
      .field("DetectOnlyGroundWithinNothing", &Interactable::DetectOnlyGroundWithinNothing)
      .field("isOnGround", &Interactable::isOnGround)
      .field("lastInteractedWithObject", &Interactable::lastInteractedWithObject)
      .field("boundsArea", &Interactable::boundsArea)
      .field("screenHeightFromCenter", &Interactable::screenHeightFromCenter)
      .operation("InteractedWith", &Interactable::InteractedWith)
      .operation("StartAction", &Interactable::StartAction)
      .operation("EndAction", &Interactable::EndAction)
      .operation("PlayLoopSound", &Interactable::PlayLoopSound)
      .operation("StopLoopSound", &Interactable::StopLoopSound)
      .operation("ChangeMySortingOrderAccordingToWorld", &Interactable::ChangeMySortingOrderAccordingToWorld)
      .operation("InitialzeDrag", &Interactable::InitialzeDrag)
      .operation("InitialzeTransform", &Interactable::InitialzeTransform)
      .operation("ResetTransform", &Interactable::ResetTransform)
      .operation("DetectNearestGround", &Interactable::DetectNearestGround)
      .operation("DetectNearestCeiling", &Interactable::DetectNearestCeiling)
      .operation("ResetMe", &Interactable::ResetMe);
}

void Interactable::awake() {
  originalScale = object().localScale();
  originalPosition = object().localPosition();
  // Order and layer get neutral values until start reads the sprites; the two flags are copied as
  // they stand at creation.
  initSortingOrder = 0;
  initAllowToDrag = isAllowToDrag;
  initIsOnGround = isOnGround;
  initSortingLayer = kDefaultLayer;
  object().setLayer(layers::kInteractableObject);
}

void Interactable::start() {
  initParent = object().parent();
  originalRotation = object().localEulerAngles();
  screenHeightFromCenter = halfScreenHeightOf(*this);
  // Read before the depth ordering at the end of start, which would otherwise put a ground order
  // into the home record.
  initSortingOrder = GetLowesetSortingOrder();
  // The layer comes from the prop's own sprite alone, so a prop drawn only by its children keeps
  // the default layer, although its order and width are taken from the hierarchy.
  if (auto* own = object().getComponent<SpriteRenderer>()) initSortingLayer = own->sortingLayerName;
  // A prop without any sprite keeps the constructed width: its drop test still has a radius.
  if (auto* first = object().getComponentInChildren<SpriteRenderer>()) boundsArea = first->bounds().w;
  if (isLoopType) useOwnLoopSource(object(), myAudioSource, ClipVolume);
  if (isOnGround) ChangeMySortingOrderAccordingToWorld();
}

void Interactable::StartAction() { OnTouchDown.raise(); }

void Interactable::EndAction() { OnTouchEnded.raise(); }

void Interactable::PlayLoopSound() {
  // An empty list must stop here, since there would be no clip to draw an index for.
  if (!myAudioSource || arrayOfObjectPlacedSounds.empty()) return;
  Random& random = randomOf(*this);
  // The clip is drawn anew on each call, so the loop may change from one placement to the next.
  myAudioSource->clip =
      arrayOfObjectPlacedSounds[random.range(0, static_cast<int>(arrayOfObjectPlacedSounds.size()))];
  myAudioSource->play();
}

void Interactable::StopLoopSound() { stopLoopSource(myAudioSource.get()); }

// Makes the present draggability the home value, replacing the one awake took.
void Interactable::InitialzeDrag() { initAllowToDrag = isAllowToDrag; }

// Takes the world position, while awake took the local one: at local x 1 under an unscaled,
// unrotated parent at x 2, this records 3 instead of 1.
void Interactable::InitialzeTransform() { originalPosition = object().position(); }

void Interactable::ResetTransform() {
  // The prop has no home parent from here on; its recorded position, scale, rotation, order and
  // layer stay as they were.
  initParent.reset();
  initIsOnGround = isOnGround;
}

PLAYTOWN_REGISTER_COMPONENT(Interactable)

}  // namespace playtown
