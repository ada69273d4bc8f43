// Where a dropped prop goes: the nearest free place point of an area, its placement sound, and
// home. The probes for areas, ground and ceiling are not part of this file yet, so a drop that
// has nothing to search sends the prop home, as a landing that finds nothing does.
#include <limits>

#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "flow/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace playtown {

void Interactable::InteractedWith() { ResetMe(); }

std::int32_t Interactable::FindNearestAvailableChildPointInArea(std::int32_t Index) const {
  if (Index < 0 || Index >= static_cast<std::int32_t>(arrayOfAreasToCollideWith.size())) return -1;
  Collider2D* area = arrayOfAreasToCollideWith[Index].get();
  auto* holder = area ? area->object().getComponent<PlacingObjectData>() : nullptr;
  if (!holder) return -1;
  // Taken points score infinitely far, so no distance can ever make one win over a free point
  // (and a missing point counts as taken); the prop's own point scores -1, ties keep the first.
  constexpr float kTaken = std::numeric_limits<float>::infinity();
  const Vec3 here = object().position();
  std::int32_t result = -1;
  float best = kTaken;
  for (std::size_t i = 0; i < holder->arrayOfPoints.size(); ++i) {
    SceneObject* point = holder->arrayOfPoints[i].get();
    float score = kTaken;
    if (point && PlacingObjectData::isPointFree(*point))
      score = distance(here, point->position());
    else if (point && object().parent() == point)
      score = -1;
    if (score < best) {
      best = score;
      result = static_cast<std::int32_t>(i);
    }
  }
  return result;
}

void Interactable::PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<const AudioClip>>& PODSounds,
                                               bool isLoop, AudioSource* mySource) {
  Random& random = scene().hasRuntime() ? runtime().random() : playtown::random();
  auto pick = [&](const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    return clips[random.range(0, static_cast<int>(clips.size()))];
  };
  auto playEffect = [](std::shared_ptr<const AudioClip> clip) {
    if (SoundManager::instance) SoundManager::instance->PlayEffect(std::move(clip));
  };
  if (!PODSounds.empty()) {
    auto clip = pick(PODSounds);
    if (!isLoop) {
      playEffect(std::move(clip));
    } else if (mySource) {
      mySource->clip = std::move(clip);
      mySource->play();
    }
  } else if (!arrayOfObjectPlacedSounds.empty()) {
    if (isLoopType)
      PlayLoopSound();
    else
      playEffect(pick(arrayOfObjectPlacedSounds));
  }
}

void Interactable::DetectNearestGround(bool) { ResetMe(); }

void Interactable::DetectNearestCeiling(bool) { DetectNearestGround(false); }

void Interactable::ResetMe() {
  object().setParent(initParent.get());
  object().setLocalScale(originalScale);
  object().setLocalPosition(originalPosition);
  object().setEulerAngles(originalRotation);
  isOnGround = initIsOnGround;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, initSortingLayer);
  isAllowToDrag = initAllowToDrag;
  if (isOnGround) ChangeMySortingOrderAccordingToWorld();
}

}  // namespace playtown
