// The character as a component: its fields, its start, the content check, its clothes and its
// way back into the character bar. The landing and the depth order are in
// character_manager_landing.cpp.
#include "characters/character_manager.h"

#include "characters/item_mover.h"
#include "core/attacher_objects.h"
#include "core/main_script.h"
#include "core/names.h"
#include "core/placing_object_data.h"
#include "core/runtime_defaults.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

// validate spells both bone names out again in its message, so a change here has to be made there
// too.
constexpr std::string_view kLeftArmBone = "LeftArm_3";
constexpr std::string_view kRightArmBone = "RightArm_3";

// Visits the active objects below root, depth first in child order.
template <class F>
void forEachActiveBelow(const SceneObject& root, F&& f) {
  for (SceneObject* child : root.children()) {
    // An inactive child is skipped with everything below it, so a bone under a hidden part is not
    // found.
    if (!child->activeSelf()) continue;
    f(*child);
    forEachActiveBelow(*child, f);
  }
}

std::string checkHolder(const Ref<SceneObject>& part, const std::string& what) {
  if (!part) return what + " is not set";
  if (!part->getComponent<PlacingObjectData>())
    return what + " (\"" + part->name() + "\") has no PlacingObjectData";
  return {};
}

}  // namespace

void CharacterManager::describe(TypeBuilder<CharacterManager>& t) {
  t.base<Interactable>()
      .field("defaultDress", &CharacterManager::defaultDress)
      .field("arrayOfDress", &CharacterManager::arrayOfDress)
      .field("arrayOfPants", &CharacterManager::arrayOfPants)
      .field("AutoGetParts", &CharacterManager::AutoGetParts)
      .field("arrayOfHands", &CharacterManager::arrayOfHands)
      .field("Balley", &CharacterManager::Balley)
      .field("isInCharacterBar", &CharacterManager::isInCharacterBar)
      .operation("ResetMyCharacter", &CharacterManager::ResetMyCharacter)
      .operation("ResetToCharacterBar", &CharacterManager::ResetToCharacterBar)
      .operation("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo)
      .operation("ChangeMyPantTo", &CharacterManager::ChangeMyPantTo);
}

void CharacterManager::start() {
  screenHeightFromCenter = halfScreenHeightOf(*this);
  Interactable::start();
  if (AutoGetParts) arrayOfHands = handsFoundByBone(std::move(arrayOfHands));
}

// Starts from the given list and overwrites only the hands whose bone is found and has a child, so
// a hand set in the scene file survives a missing bone. A list shorter than two grows with null
// entries; a longer one keeps its extras, which validate then rejects.
std::vector<Ref<SceneObject>> CharacterManager::handsFoundByBone(std::vector<Ref<SceneObject>> hands) const {
  if (hands.size() < 2) hands.resize(2);
  // A later bone of the same name wins, as the walk overwrites what it found before.
  forEachActiveBelow(object(), [&](SceneObject& o) {
    if (o.childCount() == 0) return;
    if (o.name() == kLeftArmBone) hands[0] = o.child(0);
    if (o.name() == kRightArmBone) hands[1] = o.child(0);
  });
  return hands;
}

std::string CharacterManager::validate() const {
  // Searches on a copy, so the check sees the hands start would find without changing the field.
  const std::vector<Ref<SceneObject>> hands = AutoGetParts ? handsFoundByBone(arrayOfHands) : arrayOfHands;
  if (hands.size() != 2)
    return "arrayOfHands holds " + std::to_string(hands.size()) + " entries; a character has two hands";
  const char* kHandNames[] = {"the left hand (arrayOfHands[0])", "the right hand (arrayOfHands[1])"};
  for (int i = 0; i < 2; ++i)
    if (std::string why = checkHolder(hands[i], kHandNames[i]); !why.empty())
      return why + (AutoGetParts
                        ? " (AutoGetParts looks for the first child of \"LeftArm_3\" and \"RightArm_3\")"
                        : "");
  return checkHolder(Balley, "Balley");
}

void CharacterManager::showOnly(const std::vector<Ref<SceneObject>>& list, int index) {
  for (const auto& entry : list)
    if (entry) entry->setActive(false);
  // Showing comes after hiding, so an object listed twice still ends up visible. A null entry at
  // index leaves the whole list hidden. The callers have already checked the range.
  if (const auto& chosen = list[static_cast<std::size_t>(index)]) chosen->setActive(true);
}

void CharacterManager::ChangeMyDressTo(int index) {
  if (index < 0 || index >= static_cast<int>(arrayOfDress.size())) {
    logWarning(object().name() + ": no dress " + std::to_string(index) + " (it has " +
               std::to_string(arrayOfDress.size()) + ")");
    return;
  }
  // Hidden before showOnly runs, so a default dress that is also in arrayOfDress can be shown
  // again by its index.
  if (defaultDress) defaultDress->setActive(false);
  showOnly(arrayOfDress, index);
  // The dress on screen has changed by now; without a runtime only the storing is skipped.
  if (!scene().hasRuntime()) return;
  runtime().preferences().setInt(dressChangedKey(), 1);
  runtime().preferences().setInt(dressIndexKey(), index);
}

void CharacterManager::ChangeMyPantTo(int index) {
  if (index < 0 || index >= static_cast<int>(arrayOfPants.size())) {
    logWarning(object().name() + ": no trousers " + std::to_string(index) + " (it has " +
               std::to_string(arrayOfPants.size()) + ")");
    return;
  }
  showOnly(arrayOfPants, index);
}

// When the bar takes a drop, takeCharacter calls this before it moves the character into a slot,
// and sets position and scale there afterwards.
void CharacterManager::ResetToCharacterBar() {
  isOnGround = false;
  standInBar(CharacterBarSlots::current());
}

void CharacterManager::standInBar(const CharacterBarSlots* bar) {
  isInCharacterBar = true;
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, kCharacterLayer);
  if (!bar) return;
  const float f = bar->characterScalingUpFactor();
  object().setLocalScale({f, f, 1});
}

void CharacterManager::setHandsActive(bool active) {
  for (const auto& hand : arrayOfHands)
    if (hand) hand->setActive(active);
}

void CharacterManager::goIntoBar() {
  CharacterBarSlots* bar = CharacterBarSlots::current();
  // An occupied slot counts as 100 away. With slots 1, 3 and 2 units off and only the middle one
  // free, the scores are 100, 3 and 100, so the middle one is chosen. When all are taken, the tie
  // at 100 goes to slot 0.
  SceneObject* slot = bar ? bar->nearestEmptyStandingPoint(object()) : nullptr;
  if (!slot) {
    // Nowhere to stand: the character stays where its drag began, in the scene.
    logWarning(object().name() + ": no character bar slot to go back to");
    object().setParent(nullptr);
    object().setPosition(ItemMover::previousPosition);
    return;
  }
  for (AttacherObjects* attacher : object().getComponentsInChildren<AttacherObjects>())
    attacher->ResetAttacherObject();
  object().setParent(slot);
  // Zero is the slot's own origin, so this has to follow setParent; the scale standInBar sets is
  // relative to the slot too.
  object().setLocalPosition({0, 0, 0});
  standInBar(bar);
  stowForBar();
}

void CharacterManager::stowForBar() {
  sendHeldItemsHome();
  setHandsActive(false);
  setHolderCollidersEnabled(object(), false);
  // The object with the character tag stays draggable, or the character could not be taken out of
  // the bar again. Passing true takes in inactive objects, which the hands have just become.
  for (Interactable* part : object().getComponentsInChildren<Interactable>(true))
    if (!part->object().compareTag(kCharacterTag)) part->isAllowToDrag = false;
}

float CharacterManager::barTopY() {
  const Rect& background = MainScript::bgBounds;
  // A background without a positive height gives kBarTopY, -5.12. With y = -6 and h = 12 the edge
  // is -6, and ResetMyCharacter then treats a drag begun at -6.5 as one from the bar.
  return background.h > 0 ? background.y : kBarTopY;
}

void CharacterManager::sendHeldItemsHome() {
  std::vector<PlacingObjectData*> holders;
  for (const auto& hand : arrayOfHands)
    if (hand)
      if (auto* holder = hand->getComponent<PlacingObjectData>()) holders.push_back(holder);
  if (Balley)
    if (auto* holder = Balley->getComponent<PlacingObjectData>()) holders.push_back(holder);
  for (PlacingObjectData* holder : holders)
    for (const auto& point : holder->arrayOfPoints) {
      // A point with two children is skipped like an empty one, so neither child goes home.
      if (!point || point->childCount() != 1) continue;
      if (auto* held = point->child(0)->getComponent<Interactable>()) {
        held->StopLoopSound();
        held->ResetMe();
      }
    }
}

PLAYTOWN_REGISTER_COMPONENT(CharacterManager)

}  // namespace playtown
