// The saver's generators, switches, state changers and lockers across a save and a return.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "economy/locker_object.h"
#include "flow/go_to_new_scene_script.h"
#include "platform/input/input.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "props/object_generator.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"
#include "saving/save_file.h"
#include "saving/state_saver_and_loader.h"
#include "support/probes.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

// saving_toys: the switches Lamp and Fan (each showing a child when on), the Clock cycling
// through four sprites, the Basket handing out Apple, Pear and Plum, and the Wardrobe with the
// Scarf on its shelf, and a Door to the lobby that saves as it starts leaving. The saver lists
// the switches, the Clock and the Basket, and the Scarf and the Apple.
class SaverTapPropsTest : public ::testing::Test {
 protected:
  SaverTapPropsTest() {
    char pattern[] = "/tmp/playtown-saver-toys-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    RuntimeOptions options = testing::fixtureOptions();
    options.dataDir = dir_;
    runtime_ = std::make_unique<Runtime>(options);
    Input& input = runtime_->addSystem(std::make_unique<Input>());
    ui_ = &runtime_->addSystem(std::make_unique<UiSystem>(runtime_->scene(), input));
    runtime_->addSystem(std::make_unique<PhysicsWorld>());
  }
  ~SaverTapPropsTest() override {
    CameraController::stop = false;
    fs::remove_all(dir_);
  }

  void visit() {
    ASSERT_TRUE(runtime_->loadScene("saving_toys"));
    runtime_->tick();
  }
  template <class T>
  T& the(const std::string& path) {
    SceneObject* o = runtime_->scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<T>();
  }
  bool shown(const std::string& path) { return runtime_->scene().find(path)->activeSelf(); }
  StateSaverAndLoader& saver() { return *StateSaverAndLoader::instance; }
  MyLevelData saved() { return *readSaveFile(*runtime_->dataFolder(), "saving_toys.dat"); }
  // The look the Clock shows, as an index into its sprites (-1: none of them).
  int clockLook() {
    auto& clock = the<StateChangerObject>("Clock");
    const auto& sprites = clock.arrayOfSpritesToChangeWith;
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (the<SpriteRenderer>("Clock").sprite == sprites[i]) return static_cast<int>(i);
    return -1;
  }

  fs::path dir_;
  std::unique_ptr<Runtime> runtime_;
  UiSystem* ui_ = nullptr;
};

TEST_F(SaverTapPropsTest, SwitchesStateChangersAndGeneratorsComeBackAsTheChildLeftThem) {
  visit();
  the<SwitcherObject>("Fan").StartActivity();
  the<SwitcherObject>("Fan").StopActivity();
  for (int tap = 0; tap < 3; ++tap) the<StateChangerObject>("Clock").StartActivity();
  the<ObjectGenerator>("Basket").StartActivity();
  runtime_->runSeconds(1);
  the<ObjectGenerator>("Basket").StartActivity();
  ASSERT_EQ(the<ObjectGenerator>("Basket").currentIndexToActive, 2);
  ASSERT_EQ(clockLook(), 2);
  saver().SaveTheState();
  const MyLevelData data = saved();
  EXPECT_EQ(data.arrayOfGeneratorObjectUsed, std::vector<std::int32_t>{2});
  EXPECT_EQ(data.arrayOfSwitcherObjectsUsed, (std::vector<bool>{true, false}));
  EXPECT_EQ(data.arrayOfStateChangerObjectsUsed, std::vector<std::int32_t>{3});

  visit();
  // The child's last press was on a button, which a switch's own tap refuses to act under.
  ui_->setSelected(runtime_->scene().find("Background"));
  runtime_->runSeconds(0.5);
  EXPECT_FALSE(shown("Fan/Wind"));  // the scene file's arrangement for the first second
  runtime_->runSeconds(0.6);
  EXPECT_TRUE(shown("Fan/Wind"));
  EXPECT_FALSE(the<SwitcherObject>("Fan").touchCount);
  // The Lamp was saved in its first state: it is not switched.
  EXPECT_FALSE(shown("Lamp/Light"));
  EXPECT_TRUE(the<SwitcherObject>("Lamp").touchCount);
  EXPECT_EQ(clockLook(), 2);
  EXPECT_EQ(the<StateChangerObject>("Clock").touchCount, 3);
  EXPECT_EQ(the<ObjectGenerator>("Basket").currentIndexToActive, 2);
}

TEST_F(SaverTapPropsTest, ALockerSavesWhatItHoldsFrozenAndAnOpenOneFreesItAgain) {
  struct Case {
    const char* name;
    lockerState atSave;
  };
  for (const Case& c : {Case{"open", lockerState::open}, Case{"closed", lockerState::close}}) {
    SCOPED_TRACE(c.name);
    visit();
    auto& wardrobe = the<LockerObject>("Wardrobe");
    wardrobe.setCurrentState(c.atSave);
    runtime_->runSeconds(0.2);
    const bool draggableBefore = the<Interactable>("WardrobeInside/Shelf/Scarf").isAllowToDrag;
    EXPECT_EQ(draggableBefore, c.atSave == lockerState::open);
    saver().SaveTheState();
    EXPECT_EQ(saved().arrayOfIsAllowToDrag.front(), false);
    // The child who comes back to the app finds the wardrobe as it was.
    runtime_->runSeconds(0.2);
    EXPECT_EQ(the<Interactable>("WardrobeInside/Shelf/Scarf").isAllowToDrag, draggableBefore);

    // On the next visit the wardrobe is closed and the scarf inside stays until it opens.
    visit();
    runtime_->runSeconds(1.2);
    EXPECT_EQ(the<LockerObject>("Wardrobe").CurrentState(), lockerState::close);
    EXPECT_FALSE(the<Interactable>("WardrobeInside/Shelf/Scarf").isAllowToDrag);
    the<LockerObject>("Wardrobe").setCurrentState(lockerState::open);
    runtime_->runSeconds(0.2);
    EXPECT_TRUE(the<Interactable>("WardrobeInside/Shelf/Scarf").isAllowToDrag);
    fs::remove(dir_ / "saving_toys.dat");
  }
}

TEST_F(SaverTapPropsTest, LeavingByTheDoorAndComingBackBringsThePlaceBackAfterOneSecond) {
  visit();
  runtime_->runSeconds(0.5);
  the<SwitcherObject>("Fan").StartActivity();
  the<SwitcherObject>("Fan").StopActivity();
  the<ObjectGenerator>("Basket").StartActivity();  // hands out the Apple
  runtime_->runSeconds(1);
  // The child puts the handed-out Apple down by the door.
  ASSERT_NE(runtime_->scene().findByName("Apple"), nullptr) << "the Apple left the basket";
  runtime_->scene().findByName("Apple")->setPosition({-7, -2, 0});
  const Vec3 apple = runtime_->scene().findByName("Apple")->position();
  the<GoToNewSceneScript>("Door").StartActivity();
  for (int frame = 0; frame < 600 && runtime_->scene().name() != "3-LobbyScene"; ++frame) runtime_->tick();
  ASSERT_EQ(runtime_->scene().name(), "3-LobbyScene");

  visit();
  EXPECT_FALSE(shown("Fan/Wind"));
  EXPECT_EQ(the<ObjectGenerator>("Basket").currentIndexToActive, 0);
  EXPECT_FALSE(shown("Fruits/Apple"));
  runtime_->runSeconds(1.1);
  EXPECT_TRUE(runtime_->scene().findByName("Apple")->activeSelf());
  EXPECT_TRUE(shown("Fan/Wind"));
  EXPECT_FALSE(shown("Lamp/Light"));
  EXPECT_EQ(the<ObjectGenerator>("Basket").currentIndexToActive, 1);
  ASSERT_NE(runtime_->scene().findByName("Apple"), nullptr) << "out of the basket, as it was";
  const Vec3 restored = runtime_->scene().findByName("Apple")->position();
  EXPECT_FLOAT_EQ(restored.x, apple.x);
  EXPECT_FLOAT_EQ(restored.y, apple.y);
}

TEST_F(SaverTapPropsTest, ADamagedRecordRestoresWhatFitsAndNeverTapsWithoutEnd) {
  visit();
  MyLevelData data = saver().captureState();
  // A count far beyond the Clock's four looks shows the look that many taps would: the fourth.
  data.arrayOfStateChangerObjectsUsed = {2000000000};
  data.arrayOfGeneratorObjectUsed = {1};
  EXPECT_TRUE(saver().restoreState(data));
  EXPECT_EQ(clockLook(), 3);
  EXPECT_EQ(the<ObjectGenerator>("Basket").currentIndexToActive, 1);

  // A record for a place with one switch less stops at the missing one; what came before it
  // stays applied and nothing after it is.
  visit();
  data.arrayOfSwitcherObjectsUsed = {false};
  EXPECT_FALSE(saver().restoreState(data));
  EXPECT_EQ(the<ObjectGenerator>("Basket").currentIndexToActive, 1);
  EXPECT_TRUE(shown("Lamp/Light"));
  EXPECT_FALSE(shown("Fan/Wind"));
  EXPECT_EQ(the<StateChangerObject>("Clock").touchCount, 0);
}

}  // namespace
}  // namespace playtown
