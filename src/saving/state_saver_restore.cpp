// The restore of a saved arrangement: one second after the place started, the hierarchy, the
// camera, then the props in two passes; the saved draw orders settle on the next frame.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "characters/character_manager.h"
#include "core/interactable.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/sort_order_manager.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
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

// A prop saved on "Drag_Layer" was still on its way when the child left (let go a moment before,
// or still under the finger): it was saved in mid-air, not where it came to rest.
bool savedInFlight(const std::string& savedLayer) { return savedLayer == kDragLayer; }

// The layer a saved layer name restores to: a prop saved without an active sprite ("") keeps
// the layer its sprites have, as a layer of no name would draw them on "Default"; so does one
// saved in flight, which lands again from there and takes the layer of where it comes down.
std::string layerToRestore(const Interactable& prop, const std::string& saved) {
  if (!saved.empty() && !savedInFlight(saved)) return saved;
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
  co_await waitSeconds(kRestoreDelay);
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
    // A landing still under way (a prop let go a moment before) would carry the prop off the
    // place it is restored to.
    scene().tweens().kill(&prop->object());
    const float s = data.arrayOfLocalScaleX[j];
    prop->object().setLocalPosition({data.arrayOfPositionsX[j], data.arrayOfPositionsY[j], 0});
    prop->object().setLocalScale({s, s, 1});
  }

  SortOrderManager* sorting = nullptr;
  if (batchGroundSorting)
    if (Camera* camera = myCamera.get()) sorting = camera->object().getComponent<SortOrderManager>();
  const SortOrderManager::Batch batch(sorting);
  std::vector<Ref<Interactable>> inFlight;
  for (std::size_t j = 0; j < arrayOfObjectStateToSave.size(); ++j) {
    if (!holds(data.arrayOfIsAllowToDrag, j) || !holds(data.arrayOfActiveStatus, j) ||
        !holds(data.arrayOfBaseSortingOrder, j) || !holds(data.arrayOfSortingLayerName, j))
      return false;
    Interactable* prop = arrayOfObjectStateToSave[j].get();
    if (!prop) continue;
    prop->isAllowToDrag = data.arrayOfIsAllowToDrag[j];
    prop->object().setActive(data.arrayOfActiveStatus[j]);
    if (auto* character = dynamic_cast<CharacterManager*>(prop); character && character->isAllowToDrag) {
      orderHeldItems(*character);
      character->InteractedWith();
    }
    const std::int32_t order = data.arrayOfBaseSortingOrder[j];
    const std::string layer = layerToRestore(*prop, data.arrayOfSortingLayerName[j]);
    // One saved on its way to a place point is back on that point; one in the open air comes down.
    if (savedInFlight(data.arrayOfSortingLayerName[j]) && !prop->object().parent() &&
        !dynamic_cast<CharacterManager*>(prop))
      inFlight.emplace_back(prop);
    ChangeSortingOrder(*prop, order, layer);
    prop->ChangeMySortingOrderAccordingToPlace(
        order == std::numeric_limits<std::int32_t>::max() ? order : order + 1, layer);
  }

  landEveryPropToRefresh();
  // What was still falling or gliding in the open when the place was saved comes down now, as if
  // let go where it was saved, instead of hanging there in mid-air above everything.
  for (const Ref<Interactable>& prop : inFlight)
    if (prop && prop->object().activeInHierarchy()) prop->InteractedWith();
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
