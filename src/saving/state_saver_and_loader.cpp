#include "saving/state_saver_and_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/character_manager.h"
#include "core/drag_state.h"
#include "core/draw_order.h"
#include "core/enable_disable_items.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "economy/locker_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "props/object_generator.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"
#include "saving/save_file.h"

namespace playtown {

void StateSaverAndLoader::describe(TypeBuilder<StateSaverAndLoader>& t) {
  t.field("arrayOfObjectStateToSave", &StateSaverAndLoader::arrayOfObjectStateToSave)
      .field("arrayOfPlacingObjectsToRefresh", &StateSaverAndLoader::arrayOfPlacingObjectsToRefresh)
      .field("arrayOfGeneratorsObjects", &StateSaverAndLoader::arrayOfGeneratorsObjects)
      .field("arrayOfSwitcherObjects", &StateSaverAndLoader::arrayOfSwitcherObjects)
      .field("arrayOfStateChangerObjects", &StateSaverAndLoader::arrayOfStateChangerObjects)
      .field("arrayOfAllObjects", &StateSaverAndLoader::arrayOfAllObjects)
      .field("arrayOfInteractableForInitStoringOrder",
             &StateSaverAndLoader::arrayOfInteractableForInitStoringOrder)
      .operation("SaveTheState", &StateSaverAndLoader::SaveTheState)
      .operation("LoadTheState", &StateSaverAndLoader::LoadTheState)
      .operation("ChangeMySortingOrder", &StateSaverAndLoader::ChangeMySortingOrder);
}

namespace {

template <class T>
std::string firstEmptyEntry(const std::vector<Ref<T>>& list, const char* name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i])
      return std::string(name) + "[" + std::to_string(i) + "] is empty; the saver's lists must be complete";
  return {};
}

// The index of the first entry naming o, or -1.
std::int32_t indexIn(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
  if (!o) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == o) return static_cast<std::int32_t>(i);
  return -1;
}

// The sorting layer of the first active sprite of the prop's hierarchy, the prop itself first.
// Active means active on its own within the prop: a character standing in a hidden character bar
// still saves the layer its sprites show on when the bar opens ("" would put them on "Default",
// behind the bar).
bool firstActiveSpriteLayer(const SceneObject& o, std::string& layer) {
  if (!o.activeSelf()) return false;
  if (auto* sprite = o.getComponent<SpriteRenderer>()) {
    layer = sprite->sortingLayerName;
    return true;
  }
  for (const SceneObject* child : o.children())
    if (firstActiveSpriteLayer(*child, layer)) return true;
  return false;
}

std::string firstActiveSpriteLayer(const SceneObject& prop) {
  std::string layer;
  firstActiveSpriteLayer(prop, layer);
  return layer;
}

constexpr int kLandingSteps = 4;

bool onDragLayer(const SceneObject& o) {
  for (const SpriteRenderer* sprite : o.getComponentsInChildren<SpriteRenderer>())
    if (sprite->sortingLayerName == kDragLayer) return true;
  return false;
}

int clampedOrder(long long order) {
  return static_cast<int>(
      std::clamp<long long>(order, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::string StateSaverAndLoader::validate() const {
  for (std::string why :
       {firstEmptyEntry(arrayOfObjectStateToSave, "arrayOfObjectStateToSave"),
        firstEmptyEntry(arrayOfPlacingObjectsToRefresh, "arrayOfPlacingObjectsToRefresh"),
        firstEmptyEntry(arrayOfGeneratorsObjects, "arrayOfGeneratorsObjects"),
        firstEmptyEntry(arrayOfSwitcherObjects, "arrayOfSwitcherObjects"),
        firstEmptyEntry(arrayOfStateChangerObjects, "arrayOfStateChangerObjects"),
        firstEmptyEntry(arrayOfAllObjects, "arrayOfAllObjects"),
        firstEmptyEntry(arrayOfInteractableForInitStoringOrder, "arrayOfInteractableForInitStoringOrder")})
    if (!why.empty()) return why;
  return {};
}

void StateSaverAndLoader::awake() { instance = this; }

void StateSaverAndLoader::start() {
  myCamera = Camera::main(scene());
  savingFileName = scene().name();
  DataFolder* folder = scene().hasRuntime() ? runtime().dataFolder() : nullptr;
  pathName = folder ? folder->pathOf(saveFileName(savingFileName)).string() : std::string();
  logInfo("Saving Path Name = " + pathName);
  if (folder && folder->exists(saveFileName(savingFileName))) {
    LoadTheState();
    return;
  }
  for (const Ref<SceneObject>& item : arrayOfInteractableForInitStoringOrder)
    ChangeMySortingOrder(item.get());
  landEveryPropToRefresh();
}

MyLevelData StateSaverAndLoader::captureState() {
  MyLevelData data(arrayOfObjectStateToSave.size(), arrayOfAllObjects.size(), arrayOfGeneratorsObjects.size(),
                   arrayOfSwitcherObjects.size(), arrayOfStateChangerObjects.size());
  lockEveryLocker();
  for (std::size_t i = 0; i < arrayOfAllObjects.size(); ++i) {
    const SceneObject* o = arrayOfAllObjects[i].get();
    data.arrayOfStructure[i].parentIndex = o ? indexIn(arrayOfAllObjects, o->parent()) : -1;
    data.arrayOfStructure[i].childIndex = indexIn(arrayOfAllObjects, o);
  }
  for (std::size_t j = 0; j < arrayOfObjectStateToSave.size(); ++j) {
    Interactable* prop = arrayOfObjectStateToSave[j].get();
    if (!prop) continue;  // destroyed since the place loaded: its entries keep their defaults
    const SceneObject& o = prop->object();
    data.arrayOfPositionsX[j] = o.localPosition().x;
    data.arrayOfPositionsY[j] = o.localPosition().y;
    data.arrayOfPositionsZ[j] = o.localPosition().z;
    data.arrayOfLocalScaleX[j] = o.localScale().x;
    data.arrayOfBaseSortingOrder[j] = prop->GetLowesetSortingOrder();
    data.arrayOfSortingLayerName[j] = firstActiveSpriteLayer(o);
    // A popup on the way out (the pause popup's home button) holds every toy still; the toy is
    // kept as it is in play, or the next visit would find nothing that can be picked up.
    const EnableDisableItems* items = EnableDisableItems::instance.get();
    data.arrayOfIsAllowToDrag[j] = prop->isAllowToDrag || (items && items->holdsStill(o));
    data.arrayOfActiveStatus[j] = o.activeSelf();
  }
  for (std::size_t i = 0; i < arrayOfGeneratorsObjects.size(); ++i)
    if (const ObjectGenerator* generator = arrayOfGeneratorsObjects[i].get())
      data.arrayOfGeneratorObjectUsed[i] = generator->currentIndexToActive;
  for (std::size_t i = 0; i < arrayOfSwitcherObjects.size(); ++i)
    if (const SwitcherObject* switcher = arrayOfSwitcherObjects[i].get())
      data.arrayOfSwitcherObjectsUsed[i] = switcher->touchCount;
  for (std::size_t i = 0; i < arrayOfStateChangerObjects.size(); ++i)
    if (const StateChangerObject* changer = arrayOfStateChangerObjects[i].get())
      data.arrayOfStateChangerObjectsUsed[i] = changer->touchCount;
  if (Camera* camera = myCamera.get()) data.CameraX = camera->object().position().x;
  return data;
}

// Every active locker locks what it holds, so the props inside are saved as not draggable (a
// locker always opens closed on the next visit, and opening it frees them). A locker that stays
// open here frees them again a moment later: saving when the app is left must not leave the
// child, coming back, before an open wardrobe whose clothes cannot be taken.
void StateSaverAndLoader::lockEveryLocker() {
  for (LockerObject* locker : scene().findComponents<LockerObject>()) {
    locker->LockObjects();
    if (locker->CurrentState() == lockerState::open) locker->UnlockObjects();
  }
}

// A listed prop still on its way down or onto a holder (let go a moment before the way out was
// tapped, or frozen half way under a pause popup) ends its landing now, so the file holds it
// where it lands: saved half way, on "Drag_Layer", it would come back floating above
// everything, with nothing left to land it. The prop in the finger is left as it is.
void StateSaverAndLoader::finishLandings() {
  Tweens& tweens = scene().tweens();
  for (const Ref<Interactable>& listed : arrayOfObjectStateToSave) {
    Interactable* prop = listed.get();
    if (!prop || &prop->object() == DragState::selectedItem.get()) continue;
    // A landing's completion may start the next step of it (a bin sends the prop home).
    for (int step = 0;
         step < kLandingSteps && tweens.playingCount(&prop->object()) > 0 && onDragLayer(prop->object());
         ++step)
      tweens.complete(&prop->object());
  }
}

void StateSaverAndLoader::SaveTheState() {
  logInfo("State is Saving,...");
  if (restorePending_) {
    // The place still shows its scene file's arrangement and is about to show the saved one:
    // writing now would put the scene file's over what the child left.
    logInfo("the saved arrangement of " + savingFileName + " is not restored yet; the file keeps it");
    return;
  }
  finishLandings();
  const MyLevelData data = captureState();
  DataFolder* folder = scene().hasRuntime() ? runtime().dataFolder() : nullptr;
  if (!folder) {
    logInfo(savingFileName + ": this run keeps nothing on disk; the arrangement is not saved");
    return;
  }
  std::string error;
  if (!writeSaveFile(*folder, saveFileName(savingFileName), data, &error))
    logError("could not save the arrangement of " + savingFileName + ": " + error);
}

void StateSaverAndLoader::ChangeMySortingOrder(SceneObject* item) {
  if (!item) return;
  std::vector<SpriteRenderer*> sprites;
  forEachInHierarchy<SpriteRenderer>(*item, true, [&](SpriteRenderer& s) { sprites.push_back(&s); });
  if (sprites.empty()) return;
  const long long c = std::llabs(static_cast<long long>(std::trunc(100.0 * MainScript::maxHeightFromCenter)) -
                                 static_cast<long long>(std::trunc(100.0 * item->position().y)));
  const long long d = sprites.front()->sortingOrder();
  for (SpriteRenderer* s : sprites) {
    s->sortingLayerName = std::string(kDefaultLayer);
    s->setSortingOrder(clampedOrder(c + (s->sortingOrder() - d)));
  }
}

void StateSaverAndLoader::landEveryPropToRefresh() {
  for (const Ref<PlacingObjectData>& holder : arrayOfPlacingObjectsToRefresh) {
    if (!holder) continue;
    for (Interactable* prop : holder->object().getComponentsInChildren<Interactable>(false))
      prop->InteractedWith();
  }
}

PLAYTOWN_REGISTER_COMPONENT(StateSaverAndLoader)

}  // namespace playtown
