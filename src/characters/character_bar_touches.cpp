// The character bar's touches: scrolling, making room under a dragged character, taking drops,
// and the nearest-slot searches.
#include <cstdlib>
#include <limits>

#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "characters/item_mover.h"
#include "core/animations.h"
#include "core/camera_controller.h"
#include "core/clamping.h"
#include "core/draw_order.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/pointer.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

// How far an occupied slot counts in the search for a free one.
constexpr float kOccupiedDistance = 100;
constexpr float kNoPoint = std::numeric_limits<float>::infinity();

// The index with the lowest score, ties to the lower index; 0 when none scores below kNoPoint.
template <class Score>
std::int32_t lowestScore(std::size_t count, Score&& score) {
  std::int32_t lowest = 0;
  float best = kNoPoint;
  for (std::size_t i = 0; i < count; ++i) {
    const float s = score(i);
    if (s < best) {
      best = s;
      lowest = static_cast<std::int32_t>(i);
    }
  }
  return lowest;
}

}  // namespace

Vec3 CharacterBarController::pointerWorld() const {
  Vec3 world = myCamera->screenToWorldPoint(pointerOnScreen(runtime()));
  return {world.x, world.y, 0};
}

bool CharacterBarController::barContains(Vec3 world) const {
  const SpriteRenderer* bar = myBarRenderer.get();
  return bar && bar->bounds().contains(world.xy());
}

void CharacterBarController::OnTouchBegin(Vec3 screenPosition) {
  if (!myCamera || !myBarRenderer) return;
  Vec3 world = myCamera->screenToWorldPoint(screenPosition);
  location = {world.x, world.y, 0};
  if (stop) return;
  if (!barContains(location)) return;
  CameraController::stop = true;
  TouchStartingPosition = pointerOnScreen(runtime(), screenPosition.xy());
  PanelStartingPostion = object().localPosition();
  onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
  if (stop || !onTouchMove || !myCamera) return;
  if (SceneObject* dragged = ItemMover::selectedItem.get()) {
    makeRoom(*dragged);
    return;
  }
  location = pointerWorld();
  if (!barContains(location)) return;
  currentTouchPosition = pointerOnScreen(runtime());
  const float dx = (myCamera->screenToWorldPoint(currentTouchPosition) -
                    myCamera->screenToWorldPoint(TouchStartingPosition))
                       .x;
  const Vec3 local = object().localPosition();
  object().setLocalPosition(
      {clampLowFirst(PanelStartingPostion.x + dx, minimum_CameraX, maximum_CameraX), local.y, local.z});
  setArrows();
}

void CharacterBarController::makeRoom(SceneObject& dragged) {
  if (!dragged.compareTag(kCharacterTag) || !barContains(dragged.position())) return;
  const int count = static_cast<int>(arrayOfStandingPoints.size());
  int a = FindTheNearestChildPoint(dragged);
  // The free slot nearest the one under the finger (the lower one of two as near); slot 0 when
  // every slot is taken. Taking the first free slot by index instead would shift a whole row of
  // characters past a free slot right beside the finger.
  int e = 0;
  int nearestGap = count;
  for (int i = 0; i < count; ++i)
    if (SceneObject* point = standingPoint(i);
        point && point->childCount() == 0 && std::abs(i - a) < nearestGap) {
      e = i;
      nearestGap = std::abs(i - a);
    }
  auto step = [&](int from, int to) {
    SceneObject* source = standingPoint(from);
    SceneObject* target = standingPoint(to);
    if (!source || !target || source->childCount() == 0) return;
    SceneObject* character = source->child(0);
    character->setParent(target);
    scene().tweens().localMoveAxis(*character, Tweens::Axis::X, 0, kMakeRoomSeconds);
  };
  for (; a < e; ++a) step(a, a + 1);
  for (; a > e; --a) step(a, a - 1);
}

void CharacterBarController::OnTouchEnded() {
  onTouchMove = false;
  CameraController::stop = false;
  SceneObject* item = ItemMover::selectedItem.get();
  if (!item) return;
  if (!item->compareTag(kCharacterTag)) {
    if (!barContains(item->position())) return;
    ItemMover::selectedItem.reset();
    if (auto* prop = item->getComponent<Interactable>()) prop->ResetMe();
    // The item mover switched off the prop's own place points at pick-up and turns them back on
    // only after a landing it runs itself; a prop sent home from here must still take props.
    setHolderCollidersEnabled(*item, true);
    return;
  }
  if (!barContains(item->position())) return;
  takeCharacter(*item);
}

void CharacterBarController::takeCharacter(SceneObject& character) {
  // A bar without slots cannot hold it: the item mover lands it in the scene instead.
  if (arrayOfStandingPoints.empty()) return;
  ItemMover::selectedItem.reset();
  setPropLayer(character, PropRenderers::kLanding, kCharacterLayer);
  auto* manager = character.getComponent<CharacterManager>();
  if (manager) manager->ResetToCharacterBar();
  character.setParent(nullptr);
  if (SceneObject* point = standingPoint(FindTheNearestChild_WithoutParent(character))) {
    character.setParent(point, false);
    character.setLocalPosition({0, 0, 0});
    character.setLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
  }
  if (auto* animator = character.getComponent<Animator>()) playFirstClip(*animator);
  if (auto* prop = character.getComponent<Interactable>()) prop->StopLoopSound();
  // What the hands hold and what sits on the body go home: nothing rides into the bar.
  if (manager) manager->stowForBar();
}

std::int32_t CharacterBarController::FindTheNearestChildPoint(const SceneObject& transform) const {
  const Vec3 here = transform.position();
  return lowestScore(arrayOfStandingPoints.size(), [&](std::size_t i) {
    const SceneObject* point = arrayOfStandingPoints[i].get();
    return point ? distance(here, point->position()) : kNoPoint;
  });
}

std::int32_t CharacterBarController::FindTheNearestChild_WithoutParent(const SceneObject& transform) const {
  const Vec3 here = transform.position();
  return lowestScore(arrayOfStandingPoints.size(), [&](std::size_t i) {
    const SceneObject* point = arrayOfStandingPoints[i].get();
    if (!point) return kNoPoint;
    return point->childCount() > 0 ? kOccupiedDistance : distance(here, point->position());
  });
}

SceneObject* CharacterBarController::nearestEmptyStandingPoint(SceneObject& character) {
  if (arrayOfStandingPoints.empty()) return nullptr;
  return standingPoint(FindTheNearestChild_WithoutParent(character));
}

}  // namespace playtown
