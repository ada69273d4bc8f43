#include "core/enable_disable_items.h"

#include <gtest/gtest.h>

#include <string>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/probes.h"

namespace playtown {
namespace {

// Lockers are switched by their registered type name. Until the game has its own lockers, this
// stands in for them; the lockers are added by the test, so the fixture scene loads either way.
class StandInLocker : public Component {
 public:
  static void describe(TypeBuilder<StandInLocker>&) {}
};

// The fixture core_items: a switch listing two tap props (BrokenLamp's collider already off),
// three drag props (GluedCup not draggable), a character, six buttons (Greyed and Home not
// pressable; Item/Lock a lock over an item button, FreeLock a lock on its own, Home a navigation
// button) and two pictures (Tip inactive); two lockers (JammedLocker off) are added here.
class EnableDisableItemsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!TypeRegistry::instance().find("LockerObject"))
      TypeRegistry::instance().add<StandInLocker>("LockerObject", &StandInLocker::describe);
  }

  EnableDisableItemsTest() {
    runtime_.addSystem(std::make_unique<Input>());
    EXPECT_TRUE(runtime_.loadScene("core_items")) << runtime_.lastLoadError()->describe();
    runtime_.tick();
    items_ = EnableDisableItems::instance.get();
    for (const char* name : {"Locker", "JammedLocker"}) {
      SceneObject& locker = runtime_.scene().createObject(name);
      locker.addComponent(TypeRegistry::instance().create("LockerObject"));
      items_->lockers.emplace_back(&locker);
    }
    at("JammedLocker").getComponentByTypeName("LockerObject")->setEnabled(false);
  }

  SceneObject& at(const std::string& path) { return *runtime_.scene().find(path); }
  bool colliderOn(const std::string& path) { return at(path).getComponent<Collider2D>()->enabled(); }
  bool lockerOn(const std::string& path) {
    return at(path).getComponentByTypeName("LockerObject")->enabled();
  }
  bool draggable(const std::string& path) { return at(path).getComponent<Interactable>()->isAllowToDrag; }
  bool pressable(const std::string& path) { return at(path).getComponent<Button>()->interactable; }
  Color color(const std::string& path) { return at(path).getComponent<Image>()->color; }

  Runtime runtime_{playtown::testing::fixtureOptions()};
  EnableDisableItems* items_ = nullptr;
};

constexpr Color kHidden{1, 1, 1, 0};
constexpr Color kWhite{1, 1, 1, 1};

TEST_F(EnableDisableItemsTest, DisablingSwitchesEverythingOff) {
  ASSERT_NE(items_, nullptr);
  items_->DisableInteractiveItems();
  EXPECT_FALSE(colliderOn("Lamp"));
  EXPECT_FALSE(draggable("Cup"));
  EXPECT_FALSE(draggable("Plate"));
  EXPECT_FALSE(draggable("Mia"));
  EXPECT_FALSE(lockerOn("Locker"));
  EXPECT_FALSE(at("Hud/Hint").activeSelf());
  for (const char* button : {"Hud/Pause", "Hud/Greyed", "Hud/Item/Lock", "Hud/FreeLock", "Hud/Home"})
    EXPECT_FALSE(pressable(button)) << button;
  // Screen buttons vanish, and so does a lock drawn over an item button; a lock on its own keeps
  // its look. The video button is hidden.
  EXPECT_EQ(color("Hud/Pause"), kHidden);
  EXPECT_EQ(color("Hud/Item/Lock"), kHidden);
  EXPECT_EQ(color("Hud/FreeLock"), (Color{1, 0.9f, 0.2f, 1}));
  EXPECT_FALSE(at("Hud/RewardedVideoButton").activeSelf());
}

TEST_F(EnableDisableItemsTest, EnablingWakesOnlyWhatWasOnBefore) {
  items_->DisableInteractiveItems();
  items_->EnableInteractiveItems();

  EXPECT_TRUE(colliderOn("Lamp"));
  EXPECT_FALSE(colliderOn("BrokenLamp"));
  EXPECT_TRUE(draggable("Cup"));
  EXPECT_FALSE(draggable("GluedCup"));
  EXPECT_TRUE(draggable("Plate"));
  EXPECT_TRUE(draggable("Mia"));
  EXPECT_TRUE(lockerOn("Locker"));
  EXPECT_FALSE(lockerOn("JammedLocker"));
  EXPECT_TRUE(at("Hud/Hint").activeSelf());
  EXPECT_FALSE(at("Hud/Tip").activeSelf());

  for (const char* button : {"Hud/Pause", "Hud/RewardedVideoButton", "Hud/Item/Lock", "Hud/FreeLock"}) {
    EXPECT_TRUE(pressable(button)) << button;
    EXPECT_EQ(color(button), kWhite) << button;
  }
  EXPECT_TRUE(at("Hud/RewardedVideoButton").activeSelf());
  // Off before: still not pressable, with the look it had rather than invisible.
  EXPECT_FALSE(pressable("Hud/Greyed"));
  EXPECT_EQ(color("Hud/Greyed"), (Color{0.5f, 0.5f, 0.5f, 1}));
  // A navigation button is white again, pressable or not.
  EXPECT_FALSE(pressable("Hud/Home"));
  EXPECT_EQ(color("Hud/Home"), kWhite);
}

TEST_F(EnableDisableItemsTest, TheMemoryIsForgottenAtEveryEnabling) {
  items_->DisableInteractiveItems();
  items_->EnableInteractiveItems();
  at("GluedCup").getComponent<Interactable>()->isAllowToDrag = true;  // unglued meanwhile
  items_->DisableInteractiveItems();
  items_->EnableInteractiveItems();
  EXPECT_TRUE(draggable("GluedCup"));
}

TEST_F(EnableDisableItemsTest, ASecondDisablingBeforeAnEnablingChangesNothing) {
  // Two popups over each other (or a double tap on one button): the one enabling that follows
  // brings back everything that was on before the first, and only that.
  items_->DisableInteractiveItems();
  items_->DisableInteractiveItems();
  items_->EnableInteractiveItems();
  EXPECT_TRUE(draggable("Cup"));
  EXPECT_TRUE(draggable("Mia"));
  EXPECT_TRUE(colliderOn("Lamp"));
  EXPECT_TRUE(lockerOn("Locker"));
  EXPECT_TRUE(pressable("Hud/Pause"));
  EXPECT_EQ(color("Hud/Pause"), kWhite);
  EXPECT_TRUE(at("Hud/Hint").activeSelf());
  EXPECT_TRUE(at("Hud/RewardedVideoButton").activeSelf());
  EXPECT_FALSE(draggable("GluedCup"));
  EXPECT_FALSE(colliderOn("BrokenLamp"));
  EXPECT_FALSE(lockerOn("JammedLocker"));
  EXPECT_FALSE(at("Hud/Tip").activeSelf());
  EXPECT_FALSE(pressable("Hud/Greyed"));
  EXPECT_EQ(color("Hud/Greyed"), (Color{0.5f, 0.5f, 0.5f, 1}));
  // After the enabling, a new disabling switches everything off again.
  items_->DisableInteractiveItems();
  EXPECT_FALSE(draggable("Cup"));
  EXPECT_FALSE(at("Hud/Hint").activeSelf());
}

TEST_F(EnableDisableItemsTest, EnablingWakesTheCameraControllerAndTheSwitchTracksOneFinger) {
  CameraController* camera = CameraController::instance.get();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(runtime_.system<Input>()->multiTouchEnabled());
  items_->DisableInteractiveItems();
  items_->EnableInteractiveItems();
  EXPECT_TRUE(camera->enabled());

  camera->setEnabled(false);
  items_->hasCameraController = false;
  items_->DisableInteractiveItems();
  items_->EnableInteractiveItems();
  EXPECT_FALSE(camera->enabled());
}

TEST_F(EnableDisableItemsTest, AnEnablingWithNoDisablingOutstandingWakesNothing) {
  // Characters waiting in a closed bar are not draggable; a popup's rate-later path enables
  // twice, and a stray enabling may come with no popup at all.
  struct Case {
    const char* name;
    int disablings;
    int enablings;
  };
  for (Case c : {Case{"enable alone", 0, 1}, Case{"disable, enable, enable", 1, 2}}) {
    SCOPED_TRACE(c.name);
    at("Mia").getComponent<Interactable>()->isAllowToDrag = false;
    at("Lamp").getComponent<Collider2D>()->setEnabled(false);
    at("Hud/Pause").getComponent<Button>()->interactable = false;
    CameraController::instance->setEnabled(false);
    for (int i = 0; i < c.disablings; ++i) items_->DisableInteractiveItems();
    for (int i = 0; i < c.enablings; ++i) items_->EnableInteractiveItems();
    EXPECT_FALSE(draggable("Mia"));
    EXPECT_FALSE(colliderOn("Lamp"));
    EXPECT_FALSE(pressable("Hud/Pause"));
    EXPECT_FALSE(draggable("GluedCup"));
    EXPECT_TRUE(draggable("Cup"));
    EXPECT_EQ(CameraController::instance->enabled(), c.disablings > 0);
  }
}

TEST_F(EnableDisableItemsTest, AnEntryWithoutItsComponentIsReportedAndTheRestStillSwitch) {
  items_->dragObject.insert(items_->dragObject.begin(), Ref<SceneObject>(&at("Lamp")));
  logSink().clear();
  items_->DisableInteractiveItems();
  EXPECT_FALSE(draggable("Cup"));
  bool reported = false;
  for (auto& line : logSink().lines())
    reported |= line.text ==
                "Main Camera: EnableDisableItems.dragObject[0] "
                "\"Lamp\" has no Interactable";
  EXPECT_TRUE(reported);
}

// A video button hidden by its own popup (or after a reward) must not come back with the items:
// the switch gives it back the visibility it had before the disabling.
TEST_F(EnableDisableItemsTest, TheVideoButtonGetsBackItsOwnVisibility) {
  for (bool shownBefore : {true, false}) {
    SCOPED_TRACE(shownBefore ? "shown before" : "hidden before");
    at("Hud/RewardedVideoButton").setActive(shownBefore);
    items_->DisableInteractiveItems();
    EXPECT_FALSE(at("Hud/RewardedVideoButton").activeSelf());
    items_->EnableInteractiveItems();
    EXPECT_EQ(at("Hud/RewardedVideoButton").activeSelf(), shownBefore);
    EXPECT_TRUE(pressable("Hud/RewardedVideoButton"));
  }
}

}  // namespace
}  // namespace playtown
