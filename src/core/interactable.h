#pragma once
// A prop the child can pick up, drag and drop. It keeps what the prop knows about itself: its
// home (parent, position, scale, rotation, draw order, sorting layer), whether it may be
// dragged, the areas it may be put on, its sounds and animations, and whether it stands on the
// ground. It raises two events (touch down, touch ended), keeps its sprites in front-to-back
// order, and lands when the item mover lets it go (InteractedWith). It does not read touches
// itself: the item mover picks it up, carries it and calls it.
//
// CharacterManager and AttacherObjects derive from it and override InteractedWith only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/names.h"
#include "platform/animation/animation_clip.h"
#include "platform/assets.h"
#include "platform/event.h"
#include "platform/physics/colliders.h"
#include "platform/type_registry.h"

namespace playtown {

class AudioSource;
class PlacingObjectData;

class Interactable : public Component {
 public:
  static void describe(TypeBuilder<Interactable>& t);

  // Both events carry no argument. Subscribe with the subscriber as owner: the subscription is
  // weak, so a subscriber destroyed with its scene is never called.
  using OnTocuhStart = Event<>;
  using OnTocuhEnded = Event<>;

  // Scene-file values and run-time state, in the order the game declares them.
  // Colliders of the areas (holders) this prop may be put on, matched by identity.
  std::vector<Ref<Collider2D>> arrayOfAreasToCollideWith;
  bool isAllowToDrag = true;
  bool isCheckDownwards = true;
  bool isAllowToChangeAnimation = true;
  std::shared_ptr<const AnimationClip> animationToTrigger;
  std::shared_ptr<const AudioClip> tappingSound;
  std::shared_ptr<const AudioClip> loopingSound;
  std::vector<std::shared_ptr<const AudioClip>> arrayOfObjectPlacedSounds;
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  Ref<AudioSource> myAudioSource;  // made at start when isLoopType is set; a copy keeps its own
  // The home record, taken at creation and start; the three re-basing operations change it.
  Vec3 originalScale;
  Vec3 originalPosition;
  Vec3 originalRotation;  // local Euler degrees
  Ref<SceneObject> initParent;
  std::int32_t initSortingOrder = 0;
  bool initAllowToDrag = true;
  bool initIsOnGround = false;
  std::string initSortingLayer{kDefaultLayer};
  bool DetectOnlyGroundWithinSomething = false;
  bool DetectOnlyGroundWithinNothing = false;
  bool isOnGround = false;
  Ref<SceneObject> lastInteractedWithObject;
  // Run-time state: the character (or, for a character, the one she stands on) this one was let
  // go against on the ground. The ground's re-sort keeps this one drawn in front of it, whatever
  // their heights say, so a toy dropped over a character never vanishes behind her.
  Ref<SceneObject> drawnInFrontOf;
  float boundsArea = 0.25f;          // world units; the drop test's radius is a quarter of it
  float screenHeightFromCenter = 0;  // screen pixels
  OnTocuhStart OnTouchDown;
  OnTocuhEnded OnTouchEnded;

  // Landing after a drop: onto a free place point of an area near the drop point or straight
  // below it, into an area without points, onto the ground below, a balloon up to the ceiling;
  // a prop that finds none of these goes home. Derived props replace it and do not call this
  // one.
  virtual void InteractedWith();

  // Events: raised by the item mover at pick-up and at release, just before InteractedWith.
  void StartAction();
  void EndAction();

  // The prop's own looping placement sound; both do nothing without myAudioSource.
  void PlayLoopSound();
  void StopLoopSound();

  // Smallest and largest sorting order of the sprites of the prop's hierarchy, inactive ones
  // included; 0 without sprites.
  std::int32_t GetLowesetSortingOrder() const;
  std::int32_t GetHighestSortingOrder() const;

  // Moves the whole prop (sprites, canvases, active particle systems) to a sorting layer and
  // shifts its orders so that its lowest sprite order becomes l, keeping the differences.
  void ChangeMySortingOrderAccordingToPlace(std::int32_t l, std::string_view sortingOrderLayer);
  // The depth order of a prop on the ground: lower on the screen draws in front; a character
  // standing against another one draws above it. Then the place's ground props are re-sorted
  // if this one stands on the ground. CharacterManager has its own version; this one is what
  // the base's own code calls.
  void ChangeMySortingOrderAccordingToWorld();

  // Re-basing the home record from the scene files.
  void InitialzeDrag();
  void InitialzeTransform();
  void ResetTransform();

  // The landing's building blocks, reused by characters and attachers.
  // The nearest free place point of the area listed at Index, ties to the lower index; the
  // point the prop already sits on counts as nearest; -1 when every point is taken.
  std::int32_t FindNearestAvailableChildPointInArea(std::int32_t Index) const;
  // The point FindNearestAvailableChildPointInArea(Index) names, or nullptr when there is none.
  SceneObject* freePointOfListing(std::int32_t Index) const;
  // Calls attempt(index) for each entry of arrayOfAreasToCollideWith that is `collider`, in list
  // order, until one returns true (a collider listed twice gets two tries); whether one did.
  template <class Attempt>
  bool tryEachListingOf(const Collider2D& collider, Attempt&& attempt) const {
    for (std::size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i)
      if (arrayOfAreasToCollideWith[i].get() == &collider && attempt(static_cast<std::int32_t>(i)))
        return true;
    return false;
  }
  // A placement sound: one of PODSounds (looped on mySource when isLoop), else one of the
  // prop's own, else none.
  void PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<const AudioClip>>& PODSounds,
                                   bool isLoop, AudioSource* mySource);
  // The placement sound for arriving on a holder: its sounds, its loop flag and its source.
  void playPlacedSoundOf(PlacingObjectData& area);
  // The ground below and the ceiling above (onGround / onCeiling: look right where the prop is
  // first): the prop glides there in 0.5 s. With no ground (or ceiling) within 100 units it goes
  // home instead.
  void DetectNearestGround(bool onGround);
  void DetectNearestCeiling(bool onCeiling);
  // Sends the prop home: back under its home parent at its home position, scale, rotation,
  // draw order and flags. A prop whose home is a place point that is now taken, or a spot below
  // a plain parent, lands again from there; if that landing finds nothing either, the prop stays
  // at its recorded home without a further landing.
  void ResetMe();
  // True while a return home lets the prop land again from its new spot.
  bool isLandingFromHome() const { return landingFromHome_; }

  // True for characters: their depth order counts the characters they stand against.
  virtual bool isCharacter() const { return false; }
  // The soft sound of coming down on the floor, pitched by the prop's size.
  void playFloorLanding();
  // Down on the floor: on the ground, the landing sound and the depth order. A toy that came
  // down so far behind a piece of furniture that the piece would hide it steps out in front of
  // the piece's feet first (SortOrderManager::heightOutOfHiding).
  void settleOnFloor();

 protected:
  void awake() override;
  void start() override;
  // The highest sprite order among the props whose colliders on the props' layer reach within
  // `reach` of this one, that stand within `standing` of it and that `counts` accepts; 0 when
  // there is none. What the queries see is the caller's to bring up to date.
  std::int32_t highestOrderAround(float reach, float standing, bool (*counts)(const SceneObject&)) const;
  // The one of those props that draws highest (the first of equals), or nullptr.
  SceneObject* highestDrawnAround(float reach, float standing, bool (*counts)(const SceneObject&)) const;

 private:
  // The depth bonus of a character: the highest order of the characters standing within 0.5.
  std::int32_t characterDepthBonus() const;
  // For a prop on the ground: the frontmost character whose body covers the prop's middle and
  // who stands in front of it (lower on the floor), or nullptr.
  SceneObject* characterCovering() const;
  // The landing a return home starts from the prop's new spot; a return home asked for inside
  // it puts the prop at its recorded home instead of landing again.
  void landFromHome();
  void stayAtHome();
  bool landingFromHome_ = false;
};

}  // namespace playtown
