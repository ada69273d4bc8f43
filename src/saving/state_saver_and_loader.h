#pragma once
// The saver of a place: it records how the child left the place (where each listed prop stands,
// its size, layering, drag permission and active flag, which object sits inside which, the
// camera's scroll) into the place's save file when SaveTheState is called, and on the next
// visit restores it one second after the place has started. On the very first visit (no file)
// it gives the listed objects a height-based drawing order instead and writes nothing.
//
// SaveTheState is bound in the scene files (an AppLeavingBinding calls it when the player leaves
// the app); no code calls it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sequence.h"
#include "platform/type_registry.h"
#include "saving/my_level_data.h"

namespace playtown {

class Camera;
class Interactable;
class ObjectGenerator;
class PlacingObjectData;
class StateChangerObject;
class SwitcherObject;

class StateSaverAndLoader : public Component {
 public:
  static void describe(TypeBuilder<StateSaverAndLoader>& t);

  static inline Ref<StateSaverAndLoader> instance;

  // Scene-file values, in the order the game declares them. A prop's index in
  // arrayOfObjectStateToSave is its index in every per-prop array of the file; an object's index
  // in arrayOfAllObjects identifies it in the saved hierarchy. A generator's, switch's or state
  // changer's index in its list is its index in that list's array of the file.
  std::vector<Ref<Interactable>> arrayOfObjectStateToSave;
  std::vector<Ref<PlacingObjectData>> arrayOfPlacingObjectsToRefresh;
  std::vector<Ref<ObjectGenerator>> arrayOfGeneratorsObjects;
  std::vector<Ref<SwitcherObject>> arrayOfSwitcherObjects;
  std::vector<Ref<StateChangerObject>> arrayOfStateChangerObjects;
  std::vector<Ref<SceneObject>> arrayOfAllObjects;
  std::vector<Ref<SceneObject>> arrayOfInteractableForInitStoringOrder;

  // Writes the place's arrangement to its save file (replacing it whole and atomically).
  void SaveTheState();
  // The restoring sequence: after 1 s the file's arrangement replaces the scene file's.
  void LoadTheState();
  // The height-based order of a first visit for one object's hierarchy.
  void ChangeMySortingOrder(SceneObject* item);
  // On the next frame, order x on layer y for the prop.
  void ChangeSortingOrder(Interactable& temp, std::int32_t x, std::string y);

  // What SaveTheState writes, and the restore of a record read from the file (without the wait).
  // A record that does not fit the lists stops at the first missing entry, keeping what it
  // applied; false then.
  MyLevelData captureState();
  bool restoreState(const MyLevelData& data);

  const std::string& savePath() const { return pathName; }
  // The restore lands its props inside one batch of the place's ground sorting (a single
  // re-sort for the frame, with the orders of re-sorting after each landing). Off: a re-sort
  // after each landing, as outside a restore; kept for comparing the two.
  bool batchGroundSorting = true;
  std::string validate() const override;

 protected:
  void awake() override;
  void start() override;

 private:
  Sequence loading();
  bool restoreArrangement(const MyLevelData& data);
  Sequence sortingOrderNextFrame(Ref<Interactable> temp, std::int32_t x, std::string y);
  void landEveryPropToRefresh();
  void finishLandings();
  void lockEveryLocker();
  void restoreTapProps(const MyLevelData& data);

  std::string savingFileName;
  std::string pathName;
  Ref<Camera> myCamera;
  // The restore waits its second: a save in it would overwrite the file with the scene file's
  // arrangement.
  bool restorePending_ = false;
};

}  // namespace playtown
