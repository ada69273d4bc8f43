/*
 * Steps a character's clothes from one child piece to the next on a tap. At scene start the piece
 * count and shown index of each clothes parent go into two class-wide tables. Both the tap pair
 * and the scene-file operation end in stepClothes, which reads those tables, switches the pieces
 * and writes the new index back. A parent missing from either table is not stepped, so start must
 * have run first.
 */
#include "characters/female_clothes_changing_script.h"

#include <algorithm>
#include <string>

#include "core/camera_controller.h"
#include "core/sound_manager.h"
#include "platform/log.h"
#include "platform/render/particle_system.h"

namespace playtown {

// The result points into entries_, so a later set or erase on the same table can invalidate it;
// copy the number out before writing.
const int* ClothesTable::find(const SceneObject& parent) const {
  for (const Entry& e : entries_)
    if (e.parent.get() == &parent) return &e.value;
  return nullptr;
}

void ClothesTable::set(SceneObject& parent, int value) {
  // Entries of destroyed parents are dropped on writes, because find only skips them and the table
  // outlives each scene.
  std::erase_if(entries_, [](const Entry& e) { return !e.parent; });
  for (Entry& e : entries_)
    if (e.parent.get() == &parent) {
      e.value = value;
      return;
    }
  entries_.push_back({Ref<SceneObject>(&parent), value});
}

void ClothesTable::erase(const SceneObject& parent) {
  std::erase_if(entries_, [&](const Entry& e) { return !e.parent || e.parent.get() == &parent; });
}

void FemaleClothesChangingScript::describe(TypeBuilder<FemaleClothesChangingScript>& t) {
  t.base<TapComponent>()
      .field("clothesParentList", &FemaleClothesChangingScript::clothesParentList)
      .field("direction", &FemaleClothesChangingScript::direction)
      .field("tapSound", &FemaleClothesChangingScript::tapSound)
      .field("changeSparkle", &FemaleClothesChangingScript::changeSparkle)
      .field("changeSound", &FemaleClothesChangingScript::changeSound)
      .operation("ShowNextCloth", &FemaleClothesChangingScript::ShowNextCloth);
}

void FemaleClothesChangingScript::start() {
  for (const Ref<SceneObject>& ref : clothesParentList) {
    SceneObject* parent = ref.get();
    if (!parent) continue;
    maxCountOfEachList.set(*parent, parent->childCount());
    const auto& pieces = parent->children();
    auto shown = std::find_if(pieces.begin(), pieces.end(), [](SceneObject* p) { return p->activeSelf(); });
    // Clothes with nothing shown are not stepped; forgetting them keeps an earlier visit's index
    // from being used.
    if (shown == pieces.end())
      startingPointOfEachList.erase(*parent);
    else
      startingPointOfEachList.set(*parent, static_cast<int>(shown - pieces.begin()));
  }
}

void FemaleClothesChangingScript::StartActivity() {
  // The camera stays locked until StopActivity, even when the tap changes no piece.
  CameraController::stop = true;
  if (tapSound) playEffect(tapSound);
  if (direction == 1)
    stepClothes(1);
  else if (direction == 0)
    stepClothes(-1);
}

void FemaleClothesChangingScript::StopActivity() { CameraController::stop = false; }

void FemaleClothesChangingScript::ShowNextCloth() {
  logDebug("In " + object().name());
  stepClothes(1);
}

void FemaleClothesChangingScript::stepClothes(int step) {
  SceneObject* parent = clothesParentList.empty() ? nullptr : clothesParentList.front().get();
  if (!parent) return;
  const int* shown = startingPointOfEachList.find(*parent);
  const int* count = maxCountOfEachList.find(*parent);
  if (!shown || !count || *count <= 0) return;
  // Step from the piece actually shown: something else (the character's own dress change) may
  // have put on another piece since this index was recorded, and two pieces must never show.
  int c = *shown;
  const auto& pieces = parent->children();
  if (auto on = std::find_if(pieces.begin(), pieces.end(), [](SceneObject* p) { return p->activeSelf(); });
      on != pieces.end())
    c = static_cast<int>(on - pieces.begin());
  const int before = c;
  // Every piece is hidden, not just the recorded one, so extra pieces left active by other code go
  // too.
  for (SceneObject* piece : pieces) piece->setActive(false);
  // In C++ the remainder keeps the sign, so the count is added before the second remainder. With 3
  // pieces, stepping back from 0 gives -1, then 2; stepping on from 2 gives 0.
  c = ((c + step) % *count + *count) % *count;
  if (SceneObject* piece = parent->child(c)) piece->setActive(true);
  startingPointOfEachList.set(*parent, c);
  if (c != before) celebrateNewPiece(*parent);
}

void FemaleClothesChangingScript::celebrateNewPiece(const SceneObject& parent) {
  if (changeSound) playEffect(changeSound);
  if (ParticleSystem* burst = changeSparkle.get()) {
    // The burst is moved first, so one particle system can serve whichever parent is passed.
    burst->object().setPosition(parent.position());
    burst->play();
  }
}

}  // namespace playtown

using playtown::FemaleClothesChangingScript;
PLAYTOWN_REGISTER_COMPONENT(FemaleClothesChangingScript)
