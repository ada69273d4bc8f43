/*
 * Sells locked items for coins and restores earlier purchases when the place starts. Locks, items,
 * prices and texts are parallel lists, and the index passed to DisplayUnlockPopUp is kept in
 * buttonIndex for the popup buttons pressed afterwards. A purchase checks the wallet, opens the
 * padlock, pays and stores the unlock, then applies the item's kind. The popup freezes time and
 * disables the props, so each way out has to restore both, either here or through the wallet's
 * closing animation.
 */
#include "economy/item_unlocking_script.h"

#include "core/analytics_sender.h"
#include "core/enable_disable_items.h"
#include "core/game_manager.h"
#include "core/main_script.h"
#include "core/sound_manager.h"
#include "economy/coin_collection_system.h"
#include "economy/item_kinds.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace playtown {

namespace {

constexpr const char* kSeesaw = "seesaw";
constexpr const char* kEggMachine = "EggMachine";

void disableItems() {
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->DisableInteractiveItems();
}

void enableItems() {
  if (EnableDisableItems* items = EnableDisableItems::instance.get()) items->EnableInteractiveItems();
}

// Returns null for a negative or too large index as well as for an unset reference, which lets the
// button handlers run without a valid selection.
SceneObject* entry(const std::vector<Ref<SceneObject>>& list, std::int32_t index) {
  return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void ItemUnlockingScript::describe(TypeBuilder<ItemUnlockingScript>& t) {
  t.field("lockButton", &ItemUnlockingScript::lockButton)
      .field("toUnlockItem", &ItemUnlockingScript::toUnlockItem)
      .field("amountRequiredToUnlock", &ItemUnlockingScript::amountRequiredToUnlock)
      .field("unlockingText", &ItemUnlockingScript::unlockingText)
      .field("unlockSprite", &ItemUnlockingScript::unlockSprite)
      .field("unlockPopUp", &ItemUnlockingScript::unlockPopUp)
      .field("notEnoughCoinPopUp", &ItemUnlockingScript::notEnoughCoinPopUp)
      .field("unlockSound", &ItemUnlockingScript::unlockSound)
      .field("unlockPS", &ItemUnlockingScript::unlockPS)
      .operation("DisplayUnlockPopUp", &ItemUnlockingScript::DisplayUnlockPopUp)
      .operation("UnlockButtonPressed", &ItemUnlockingScript::UnlockButtonPressed)
      .operation("OkButtonPressed", &ItemUnlockingScript::OkButtonPressed)
      .operation("CrossButton", &ItemUnlockingScript::CrossButton)
      .operation("MinigameButtonPressed", &ItemUnlockingScript::MinigameButtonPressed)
      .operation("DisableButton", &ItemUnlockingScript::DisableButton)
      .operation("DisableButtonFromMinigame", &ItemUnlockingScript::DisableButtonFromMinigame)
      .operation("SimplyUnlockItem", &ItemUnlockingScript::SimplyUnlockItem);
}

std::string ItemUnlockingScript::validate() const {
  const std::size_t n = lockButton.size();
  // The handlers use one index for all four lists, and some of those accesses have no range check
  // of their own, so equal lengths are a precondition.
  if (toUnlockItem.size() != n || amountRequiredToUnlock.size() != n || unlockingText.size() != n)
    return "lockButton, toUnlockItem, amountRequiredToUnlock and unlockingText must have the same length (" +
           std::to_string(n) + ", " + std::to_string(toUnlockItem.size()) + ", " +
           std::to_string(amountRequiredToUnlock.size()) + ", " + std::to_string(unlockingText.size()) + ")";
  for (std::size_t i = 0; i < n; ++i) {
    if (!lockButton[i] || !toUnlockItem[i])
      return "entry " + std::to_string(i) + " has no lock object or no item";
  }
  if (const SceneObject* popup = unlockPopUp.get()) {
    const SceneObject* panel = popup->child(1);
    bool fits = panel && panel->child(0) && panel->child(0)->getComponent<Text>();
    // The loop stops at the first child that does not fit, and fits keeps that result for the
    // message below.
    for (int i = 1; fits && i <= 3; ++i) fits = panel->child(i) && panel->child(i)->getComponent<Button>();
    if (!fits) return "unlockPopUp's child 1 must hold a Text (child 0) and three Buttons (children 1 to 3)";
  }
  return {};
}

void ItemUnlockingScript::onEnable() {
  if (begun_) return;
  begun_ = true;
  restoreUnlocks();
}

void ItemUnlockingScript::restoreUnlocks() {
  const Preferences& store = runtime().preferences();
  for (std::size_t i = 0; i < lockButton.size(); ++i) {
    SceneObject* lock = lockButton[i].get();
    SceneObject* item = entry(toUnlockItem, static_cast<std::int32_t>(i));
    if (!lock || !item) continue;
    // The lock object's name is the preference key that Spend writes. Renaming a lock loses its
    // unlock, and two locks with the same name share one.
    if (store.getInt(lock->name()) == 0) {
      // Other kinds keep the locked look the scene file gives them.
      applyKind(*item, ItemKind::Character, false);
      continue;
    }
    lock->setActive(false);
    tintAllSprites(*item, kWhite);
    // Paths {0, 0} and {0, 1} are the first two children of the seesaw's child 0; applyKind would
    // reach only a collider on the item itself.
    if (item->name() == kSeesaw) switchOnColliders(*item, {{0, 0}, {0, 1}});
    // Bought on an earlier visit, the egg machine must work on this one too.
    if (item->name() == kEggMachine) switchOnColliders(*item, {{0, 0}, {1}});
    // Applies each kind the item has, not just the first, so an item with both a collider and a
    // locker gets both back. Kinds it lacks do nothing.
    for (ItemKind kind : {ItemKind::Holder, ItemKind::ColliderProp, ItemKind::Character, ItemKind::Prop,
                          ItemKind::ScreenButton, ItemKind::Locker})
      applyKind(*item, kind, true);
  }
}

void ItemUnlockingScript::setPopupButtonsPressable(bool pressable) {
  SceneObject* panel = unlockPopUp ? unlockPopUp->child(1) : nullptr;
  if (!panel) return;
  for (int i = 1; i <= 3; ++i)
    if (SceneObject* button = panel->child(i); button && button->getComponent<Button>())
      button->getComponent<Button>()->interactable = pressable;
}

void ItemUnlockingScript::DisplayUnlockPopUp(std::int32_t index) {
  // Checked before anything changes, so a wrong index leaves time running and the props enabled.
  if (index < 0 || index >= static_cast<std::int32_t>(lockButton.size())) {
    logError(object().path() + ": ItemUnlockingScript: no lockable item " + std::to_string(index) +
             " (the place has " + std::to_string(lockButton.size()) + ")");
    return;
  }
  scene().time().setTimeScale(0);
  // MinigameButtonPressed switches these buttons off, so each opening has to switch them on again.
  setPopupButtonsPressable(true);
  buttonIndex = index;
  logInfo(std::to_string(index));
  disableItems();
  if (SceneObject* popup = unlockPopUp.get()) {
    popup->setActive(true);
    if (SceneObject* panel = popup->child(1); panel && panel->child(0)) {
      if (Text* text = panel->child(0)->getComponent<Text>()) text->text = unlockingText[index];
    }
  }
}

// The opened padlock stays visible until DisableButton hides it, so it is made unpressable first.
// A lock with a Button loses its interactable flag, and one drawn by a sprite loses its collider.
void ItemUnlockingScript::openLock(SceneObject& lock) {
  if (Button* button = lock.getComponent<Button>()) {
    button->interactable = false;
    if (Image* image = lock.getComponent<Image>()) image->sprite = unlockSprite;
  } else if (SpriteRenderer* sprite = lock.getComponent<SpriteRenderer>()) {
    if (Collider2D* collider = lock.getComponent<Collider2D>()) collider->setEnabled(false);
    sprite->sprite = unlockSprite;
  }
}

void ItemUnlockingScript::UnlockButtonPressed() {
  SceneObject* lock = entry(lockButton, buttonIndex);
  SceneObject* item = entry(toUnlockItem, buttonIndex);
  if (!lock || !item) return;
  const std::int32_t price = amountRequiredToUnlock[buttonIndex];
  CoinCollectionSystem* wallet = CoinCollectionSystem::instance.get();
  // A missing wallet counts as too few coins, so the code after the early return can use wallet
  // without another check. A balance equal to the price is enough.
  const bool enough = wallet && wallet->CheckAmount(price);
  if (SceneObject* popup = unlockPopUp.get()) popup->setActive(false);
  if (!enough) {
    // Time stays frozen and the props disabled behind this second popup; OkButtonPressed releases
    // both.
    if (SceneObject* tooFew = notEnoughCoinPopUp.get()) tooFew->setActive(true);
    return;
  }
  scene().time().setTimeScale(1);
  openLock(*lock);
  if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(unlockSound);
  if (ParticleSystem* burst = unlockPS.get()) {
    burst->object().setPosition(lock->position());
    burst->play();
  }
  // The price and the unlock are stored together, before anything animates.
  wallet->Spend(price, lock->name());
  // DisableButton reads buttonIndex when it fires, so the index has to stay on this lock until
  // then.
  invoke("DisableButton", kOpenPadlockSeconds);
  tintAllSprites(*item, kWhite);
  if (item->name() == kEggMachine) {
    // The egg machine has its colliders on child objects, so it takes this path in place of its
    // first kind.
    switchOnColliders(*item, {{0, 0}, {1}});
  } else if (auto kind = firstKind(*item)) {
    applyKind(*item, *kind, true);
  }
  // A locker is tapped through its own collider, so it is always a collider prop first; paid
  // for, it must open now, not on the next visit.
  applyKind(*item, ItemKind::Locker, true);
  AnalyticsSender::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::CoinSpent,
                               Value(scene().name() + " " + item->name() + " is unlocked"));
}

void ItemUnlockingScript::OkButtonPressed() {
  scene().time().setTimeScale(1);
  if (SceneObject* tooFew = notEnoughCoinPopUp.get()) tooFew->setActive(false);
  if (SceneObject* lock = entry(lockButton, buttonIndex)) lock->setActive(true);
  enableItems();
  SceneObject* item = entry(toUnlockItem, buttonIndex);
  if (!item) return;
  // The general tint goes first because locking a character then puts its own darker tint on the
  // active sprites; in the other order this call would overwrite it.
  tintAllSprites(*item, kLockedTint);
  if (auto kind = firstKind(*item)) applyKind(*item, *kind, false);
}

// Closing the offer changes neither the item nor the store, so the same lock can be pressed again.
void ItemUnlockingScript::CrossButton() {
  scene().time().setTimeScale(1);
  if (SceneObject* popup = unlockPopUp.get()) popup->setActive(false);
  enableItems();
}

void ItemUnlockingScript::MinigameButtonPressed() {
  // Time has to run again before the leaving sequence starts its wait.
  scene().time().setTimeScale(1);
  const SceneObject* item = entry(toUnlockItem, buttonIndex);
  AnalyticsSender::EventReport(
      analyticsScenes::GamePlay, analyticsGameEvents::MinigameButtonPressed,
      Value(scene().name() + " " + (item ? item->name() : std::string()) + " minigame button pressed"));
  // Stops a second press from starting another leaving sequence during the wait.
  setPopupButtonsPressable(false);
  disableItems();
  startSequence(leaveForMinigames());
}

Sequence ItemUnlockingScript::leaveForMinigames() {
  co_await waitSeconds(0.8);
  // With no hook set the request is only logged and the place stays open.
  if (MainScript::leaveSceneHook) {
    co_await MainScript::leaveSceneHook(kMinigameSceneIndex);
  } else {
    logInfo("leave scene " + std::to_string(kMinigameSceneIndex) + " requested");
  }
}

void ItemUnlockingScript::DisableButton() {
  if (SceneObject* lock = entry(lockButton, buttonIndex)) lock->setActive(false);
}

void ItemUnlockingScript::DisableButtonFromMinigame() {
  // Takes the index from GameManager's static field, not from this component's buttonIndex, so it
  // does not depend on a popup having been opened here.
  if (SceneObject* lock = entry(lockButton, GameManager::buttonIndex)) lock->setActive(false);
  enableItems();
}

// Unlocks the first item with this name without payment and without writing a preference, so
// restoreUnlocks will not find it by this call alone. The last argument of applyKind leaves a
// character's animator as it is.
void ItemUnlockingScript::SimplyUnlockItem(std::string itemName) {
  for (std::size_t i = 0; i < toUnlockItem.size(); ++i) {
    SceneObject* item = toUnlockItem[i].get();
    if (!item || item->name() != itemName) continue;
    tintAllSprites(*item, kWhite);
    if (item->name() == kEggMachine) switchOnColliders(*item, {{0, 0}, {1}});
    for (ItemKind kind : {ItemKind::Character, ItemKind::ColliderProp, ItemKind::ScreenButton,
                          ItemKind::Locker, ItemKind::Prop})
      applyKind(*item, kind, true, false);
    // Relies on lockButton being as long as toUnlockItem, which validate checks.
    if (SceneObject* lock = lockButton[i].get()) lock->setActive(false);
    return;
  }
}

}  // namespace playtown

using playtown::ItemUnlockingScript;
PLAYTOWN_REGISTER_COMPONENT(ItemUnlockingScript)
