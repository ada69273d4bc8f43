// The restore of a saved arrangement: one second after the place started, the hierarchy, the
// camera, then the props in two passes; the saved draw orders settle on the next frame.
#include <algorithm>
#include <limits>
#include <string>

#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "core/drag_state.h"
#include "core/interactable.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "props/music_and_animation_handler.h"
#include "props/object_generator.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"
#include "saving/save_file.h"
#include "saving/state_saver_and_loader.h"

namespace playtown {

namespace {

constexpr float kRestoreDelay = 1.0f;

template <class T>
bool holds(const std::vector<T>& array, std::size_t index) {
  return index < array.size();
}

// A held item in one of a character's hands gets the hand's place order on the scene layer.
void orderHeldItems(CharacterManager& character) {
  for (const Ref<SceneObject>& hand : character.arrayOfHands) {
    if (!hand || hand->childCount() == 0) continue;
    SceneObject* point = hand->child(0);
    auto* holder = hand->getComponent<PlacingObjectData>();
    if (!holder || point->childCount() != 1) continue;
    if (auto* item = point->child(0)->getComponent<Interactable>())
      item->ChangeMySortingOrderAccordingToPlace(holder->getSortingOrderToPlace(), kSceneLayer);
  }
}

// Brings the object's tweens to their end; a completion may start the next step of a landing
// (a bin sends the prop home), so a few rounds.
void endTweensOf(SceneObject& o) {
  Tweens& tweens = o.scene()->tweens();
  for (int round = 0; round < 4 && tweens.playingCount(&o) > 0; ++round) tweens.complete(&o);
}

bool standsOnAPlacePoint(const SceneObject& o) {
  const SceneObject* point = o.parent();
  const SceneObject* holderObject = point ? point->parent() : nullptr;
  const auto* holder = holderObject ? holderObject->getComponent<PlacingObjectData>() : nullptr;
  if (!holder) return false;
  for (const Ref<SceneObject>& each : holder->arrayOfPoints)
    if (each.get() == point) return true;
  return false;
}

// The character bar a character stands in, when her parent is one of its standing points.
const CharacterBarController* barStoodIn(const CharacterManager& character) {
  const CharacterBarController* bar = CharacterBarController::instance.get();
  const SceneObject* slot = character.object().parent();
  if (!bar || !slot) return nullptr;
  for (const Ref<SceneObject>& point : bar->arrayOfStandingPoints)
    if (point.get() == slot) return bar;
  return nullptr;
}

// The layer a saved layer name restores to: a prop saved without an active sprite ("") keeps
// the layer its sprites have, as a layer of no name would draw them on "Default".
std::string layerToRestore(const Interactable& prop, const std::string& saved) {
  if (!saved.empty()) return saved;
  if (auto* sprite = prop.object().getComponentInChildren<SpriteRenderer>(true))
    return sprite->sortingLayerName;
  return saved;
}

// The taps that bring a state changer to its saved count. The prop never counts past its number
// of looks and its cycle repeats after that many taps, so a larger count (a damaged file) is
// replayed as the same look in fewer taps rather than as billions of taps and sounds.
std::int32_t tapsToReplay(const StateChangerObject& changer, std::int32_t saved) {
  const auto looks =
      static_cast<std::int32_t>(changer.isSpriteBased ? changer.arrayOfSpritesToChangeWith.size()
                                                      : changer.arrayOfAnimatioinClips.size());
  if (saved <= looks || looks == 0) return std::min(saved, std::max<std::int32_t>(looks, 1));
  return (saved - 1) % looks + 1;
}

}  // namespace

void StateSaverAndLoader::LoadTheState() { startSequence(loading()); }

Sequence StateSaverAndLoader::loading() {
  logInfo("State is Loading,...");
  restorePending_ = true;
  co_await waitSeconds(kRestoreDelay);
  restorePending_ = false;
  DataFolder* folder = scene().hasRuntime() ? runtime().dataFolder() : nullptr;
  const std::string file = saveFileName(savingFileName);
  if (!folder || !folder->exists(file)) co_return;
  std::string error;
  const auto data = readSaveFile(*folder, file, &error);
  if (!data) {
    logError("the saved arrangement of " + savingFileName + " cannot be read (" + error +
             "); the place keeps its own arrangement");
    co_return;
  }
  if (!restoreState(*data))
    logWarning(pathName + " was saved for another arrangement of " + savingFileName +
               "; the restore stopped at its first missing entry");
}

bool StateSaverAndLoader::restoreState(const MyLevelData& data) {
  const bool whole = restoreArrangement(data);
  // The hierarchy puts instruments back into musicians' hands by re-parenting, which raises no
  // placing event; each band point starts what it now holds, also after a restore cut short.
  for (MusicAndAnimationHandler* band : scene().findComponents<MusicAndAnimationHandler>())
    band->PlayHeldInstrument();
  return whole;
}

bool StateSaverAndLoader::restoreArrangement(const MyLevelData& data) {
  const auto object = [&](std::int32_t index) -> SceneObject* {
    return index >= 0 && static_cast<std::size_t>(index) < arrayOfAllObjects.size()
               ? arrayOfAllObjects[static_cast<std::size_t>(index)].get()
               : nullptr;
  };
  for (const serializationInfo& entry : data.arrayOfStructure) {
    SceneObject* child = object(entry.childIndex);
    SceneObject* parent = entry.parentIndex == -1 ? nullptr : object(entry.parentIndex);
    if (!child || (entry.parentIndex != -1 && !parent)) return false;
    child->setParent(parent);  // keeps the world position
  }

  if (Camera* camera = myCamera.get()) {
    const Vec3 p = camera->object().position();
    camera->object().setPosition({data.CameraX, p.y, p.z});
  }
  for (std::size_t i = 0; i < arrayOfGeneratorsObjects.size(); ++i) {
    if (!holds(data.arrayOfGeneratorObjectUsed, i)) return false;
    if (ObjectGenerator* generator = arrayOfGeneratorsObjects[i].get())
      generator->currentIndexToActive = data.arrayOfGeneratorObjectUsed[i];
  }
  // A switch saved switched over is switched over once more. Its tap would refuse while a
  // finger rests on the user interface or drags a prop, so the restore switches it directly.
  for (std::size_t i = 0; i < arrayOfSwitcherObjects.size(); ++i) {
    if (!holds(data.arrayOfSwitcherObjectsUsed, i)) return false;
    SwitcherObject* switcher = arrayOfSwitcherObjects[i].get();
    if (switcher && !data.arrayOfSwitcherObjectsUsed[i]) switcher->SwitchOver();
  }
  for (std::size_t i = 0; i < arrayOfStateChangerObjects.size(); ++i) {
    if (!holds(data.arrayOfStateChangerObjectsUsed, i)) return false;
    StateChangerObject* changer = arrayOfStateChangerObjects[i].get();
    if (!changer) continue;
    for (std::int32_t tap = 0, taps = tapsToReplay(*changer, data.arrayOfStateChangerObjectsUsed[i]);
         tap < taps; ++tap)
      changer->StartActivity();
  }

  for (std::size_t j = 0; j < arrayOfObjectStateToSave.size(); ++j) {
    if (!holds(data.arrayOfPositionsX, j) || !holds(data.arrayOfPositionsY, j) ||
        !holds(data.arrayOfLocalScaleX, j))
      return false;
    Interactable* prop = arrayOfObjectStateToSave[j].get();
    if (!prop) continue;
    const float s = data.arrayOfLocalScaleX[j];
    // A landing of the arrangement being replaced (a prop the child let go in the place's first
    // second) ends here, arrival and all, rather than carry the prop on from its restored place.
    if (&prop->object() != DragState::selectedItem.get()) endTweensOf(prop->object());
    prop->object().setLocalPosition({data.arrayOfPositionsX[j], data.arrayOfPositionsY[j], 0});
    prop->object().setLocalScale({s, s, 1});
    // Re-parenting kept its world turn; on a place point a prop sits turned as its landing turns it.
    if (standsOnAPlacePoint(prop->object())) prop->object().setLocalEulerAngles(prop->originalRotation);
  }

  SortOrderManager* sorting = nullptr;
  if (batchGroundSorting)
    if (Camera* camera = myCamera.get()) sorting = camera->object().getComponent<SortOrderManager>();
  const SortOrderManager::Batch batch(sorting);
  for (std::size_t j = 0; j < arrayOfObjectStateToSave.size(); ++j) {
    if (!holds(data.arrayOfIsAllowToDrag, j) || !holds(data.arrayOfActiveStatus, j) ||
        !holds(data.arrayOfBaseSortingOrder, j) || !holds(data.arrayOfSortingLayerName, j))
      return false;
    Interactable* prop = arrayOfObjectStateToSave[j].get();
    if (!prop) continue;
    prop->isAllowToDrag = data.arrayOfIsAllowToDrag[j];
    prop->object().setActive(data.arrayOfActiveStatus[j]);
    if (auto* character = dynamic_cast<CharacterManager*>(prop); character && character->isAllowToDrag) {
      if (const CharacterBarController* bar = barStoodIn(*character)) {
        // Saved standing in the open bar: she stays in her slot (landed again from there she
        // would drop out of the bar onto the place), draggable as the bar is now.
        character->isInCharacterBar = true;
        character->isAllowToDrag = bar->isCharacterPanelOpen;
      } else {
        orderHeldItems(*character);
        character->InteractedWith();
      }
    }
    const std::int32_t order = data.arrayOfBaseSortingOrder[j];
    const std::string layer = layerToRestore(*prop, data.arrayOfSortingLayerName[j]);
    if (layer == kDragLayer) {
      // Saved in the air, let go a moment before the save and its landing not begun: it lands
      // again from there and its landing gives it its layer and order, rather than hang on the
      // drag layer above everything with nothing to land it. A character has landed above.
      if (!dynamic_cast<CharacterManager*>(prop) && prop->isAllowToDrag && prop->object().activeSelf())
        prop->InteractedWith();
      continue;
    }
    ChangeSortingOrder(*prop, order, layer);
    prop->ChangeMySortingOrderAccordingToPlace(
        order == std::numeric_limits<std::int32_t>::max() ? order : order + 1, layer);
  }

  landEveryPropToRefresh();
  return true;
}

void StateSaverAndLoader::ChangeSortingOrder(Interactable& temp, std::int32_t x, std::string y) {
  startSequence(sortingOrderNextFrame(Ref<Interactable>(&temp), x, std::move(y)));
}

Sequence StateSaverAndLoader::sortingOrderNextFrame(Ref<Interactable> temp, std::int32_t x, std::string y) {
  co_await nextFrame();
  if (Interactable* prop = temp.get()) prop->ChangeMySortingOrderAccordingToPlace(x, y);
}

}  // namespace playtown
