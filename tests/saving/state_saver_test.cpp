#include "saving/state_saver_and_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "flow/go_to_new_scene_script.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"
#include "saving/level_data_codec.h"
#include "saving/save_file.h"
#include "support/probes.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

// saving_place: a 10.24-high background (so maxHeightFromCenter 5.12), the ground's top at
// y -2; Ann in the bar's Slot0, Eve standing in the air at (3, 1); the Tray (a holder with one
// point) at (-3, 1), the Ball at (-6, 2) and the Lamp at (6, -1.5) on the ground, the Cup at
// (0, 3) at order 3 on "Default", the Poster at (-1, -1.5) with its Star three orders above it.
// The saver lists the props Ball, Lamp, Cup, Tray, Ann, Eve (in that order) and gives Ball and
// Poster the first-visit order.
constexpr const char* kFile = "saving_place.dat";
constexpr int kAnn = 4;
constexpr int kEve = 5;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StateSaverTest : public ::testing::Test {
 protected:
  StateSaverTest() {
    char pattern[] = "/tmp/playtown-saver-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    RuntimeOptions options = testing::fixtureOptions();
    options.dataDir = dir_;
    runtime_ = std::make_unique<Runtime>(options);
    Input& input = runtime_->addSystem(std::make_unique<Input>());
    runtime_->addSystem(std::make_unique<UiSystem>(runtime_->scene(), input));
    runtime_->addSystem(std::make_unique<PhysicsWorld>());
  }
  ~StateSaverTest() override {
    CameraController::stop = false;
    fs::remove_all(dir_);
  }

  // A visit of the place: loaded and its first frame played.
  void visit() {
    ASSERT_TRUE(runtime_->loadScene("saving_place"));
    runtime_->tick();
  }
  fs::path savePath() const { return dir_ / kFile; }
  SceneObject& at(const std::string& path) {
    SceneObject* o = runtime_->scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : runtime_->scene().createObject("Missing");
  }
  Interactable& prop(const std::string& path) { return *at(path).getComponent<Interactable>(); }
  StateSaverAndLoader& saver() { return *StateSaverAndLoader::instance; }
  static std::vector<int> orders(const SceneObject& o) {
    std::vector<int> out;
    for (auto* s : o.getComponentsInChildren<SpriteRenderer>(true)) out.push_back(s->sortingOrder());
    return out;
  }
  static std::string layer(const SceneObject& o) {
    return o.getComponent<SpriteRenderer>()->sortingLayerName;
  }
  SceneObject& camera() { return Camera::main(runtime_->scene())->object(); }
  // Plays frames until `changed` holds (at most two seconds); false if it never did.
  template <class F>
  bool tickUntil(F changed) {
    for (int frame = 0; frame < 120; ++frame) {
      runtime_->tick();
      if (changed()) return true;
    }
    return false;
  }
  bool logged(const std::string& fragment) const {
    for (const LogLine& line : logSink().lines())
      if (line.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(StateSaverTest, AFirstVisitOrdersByHeightAndWritesNothing) {
  visit();
  EXPECT_EQ(saver().savePath(), (dir_ / kFile).string());
  // |trunc(100 * 5.12) - trunc(100 * y)|: the Ball at y 2 gets 311, the Lamp lower at -1.5 draws
  // in front with 661 and its Shade keeps its three orders above it.
  struct Case {
    const char* path;
    std::vector<int> orders;
  };
  for (const Case& c : {Case{"Ball", {311}}, Case{"Poster", {661, 664}}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(orders(at(c.path)), c.orders);
    for (auto* s : at(c.path).getComponentsInChildren<SpriteRenderer>(true))
      EXPECT_EQ(s->sortingLayerName, "Default");
  }
  EXPECT_EQ(orders(at("Cup")), std::vector<int>{3});  // not listed for the first-visit order
  runtime_->runSeconds(2);
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
}

TEST_F(StateSaverTest, SaveLeaveAndReturnRestoresTheArrangementAfterOneSecond) {
  visit();
  SceneObject& ball = at("Ball");
  ball.setParent(&at("Tray/Point"));
  ball.setLocalPosition({0.1f, 0.05f, 0.7f});
  ball.setLocalScale({0.8f, 0.6f, 0.8f});
  prop("Lamp").isAllowToDrag = false;
  at("Cup").setActive(false);
  camera().setPosition({2.5f, 0, -10});
  // Leaving the app saves through the place's binding.
  runtime_->appLeaving().raise();
  ASSERT_TRUE(fs::exists(savePath()));

  visit();
  runtime_->runSeconds(0.5);
  EXPECT_EQ(at("Ball").parent(), nullptr) << "the scene-file arrangement shows for a second";
  EXPECT_FLOAT_EQ(camera().position().x, 0);
  runtime_->runSeconds(0.6);
  SceneObject* restored = runtime_->scene().find("Tray/Point/Ball");
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->localPosition(), Vec3(0.1f, 0.05f, 0));
  EXPECT_EQ(restored->localScale(), Vec3(0.8f, 0.8f, 1));
  EXPECT_FALSE(prop("Lamp").isAllowToDrag);
  EXPECT_TRUE(prop("Tray").isAllowToDrag);
  EXPECT_FALSE(runtime_->scene().find("Cup")->activeSelf());
  EXPECT_FLOAT_EQ(camera().position().x, 2.5f);
}

TEST_F(StateSaverTest, ASavedOrderShowsOneHigherForOneFrame) {
  visit();
  at("Ball").getComponent<SpriteRenderer>()->sortingLayerName = "Default_Layer";
  at("Ball").getComponent<SpriteRenderer>()->setSortingOrder(12);
  saver().SaveTheState();

  visit();  // a return: the Ball's ground order until the restore
  const std::vector<int> before = orders(at("Ball"));
  ASSERT_NE(before, std::vector<int>{13});
  ASSERT_TRUE(tickUntil([&] { return orders(at("Ball")) != before; }));
  EXPECT_EQ(orders(at("Ball")), std::vector<int>{13});
  EXPECT_EQ(layer(at("Ball")), "Default_Layer");
  runtime_->tick();
  EXPECT_EQ(orders(at("Ball")), std::vector<int>{12});
  runtime_->runFrames(10);
  EXPECT_EQ(orders(at("Ball")), std::vector<int>{12});
}

TEST_F(StateSaverTest, AnItemInACharactersHandTakesTheHandsOrderAndTheCharacterLandsAgain) {
  visit();
  SceneObject& point = at("Eve/Body/LeftArm_3/LeftHand/Point");
  SceneObject& held = at("Cup");
  held.setParent(&point);
  held.setLocalPosition({0, 0, 0});
  ASSERT_TRUE(prop("Eve").isAllowToDrag);
  saver().SaveTheState();

  visit();
  const float standingY = at("Eve").position().y;
  SceneObject* cup = nullptr;
  ASSERT_TRUE(tickUntil([&] {
    cup = runtime_->scene().find("Eve/Body/LeftArm_3/LeftHand/Point/Cup");
    return cup != nullptr;
  }));
  // The frame of the restore: the Cup took the hand's place order on the scene layer, over its
  // own saved "Default", and moved with Eve's orders as she landed.
  EXPECT_EQ(layer(*cup), "Default_Layer");
  EXPECT_EQ(orders(*cup).front(), prop("Eve").GetLowesetSortingOrder());
  runtime_->tick();  // the Cup's own saved order settles (Eve's landing keeps her layer on it)
  EXPECT_EQ(orders(*cup), std::vector<int>{3});
  runtime_->runSeconds(1);
  EXPECT_LT(at("Eve").position().y, standingY - 1) << "Eve lands on the ground again";
}

TEST_F(StateSaverTest, AnItemHeldOnTheWayOutThroughTheDoorIsInTheHandOnTheWayBack) {
  visit();
  runtime_->runSeconds(0.5);
  SceneObject& held = at("Cup");
  held.setParent(&at("Eve/Body/LeftArm_3/LeftHand/Point"));
  held.setLocalPosition({0, 0, 0});
  camera().setPosition({1.5f, 0, -10});
  at("Door").getComponent<GoToNewSceneScript>()->StartActivity();
  for (int frame = 0; frame < 600 && runtime_->scene().name() != "3-LobbyScene"; ++frame) runtime_->tick();
  ASSERT_EQ(runtime_->scene().name(), "3-LobbyScene");

  visit();
  runtime_->runSeconds(0.5);
  EXPECT_EQ(runtime_->scene().find("Eve/Body/LeftArm_3/LeftHand/Point/Cup"), nullptr)
      << "not before one second";
  runtime_->runSeconds(0.6);
  EXPECT_NE(runtime_->scene().find("Eve/Body/LeftArm_3/LeftHand/Point/Cup"), nullptr);
  EXPECT_FLOAT_EQ(camera().position().x, 1.5f);
}

TEST_F(StateSaverTest, ACharacterSavedInTheClosedBarIsStoredNotDraggableAndDoesNotLand) {
  visit();
  CharacterBarController::instance->ClosePanel();
  runtime_->runSeconds(1);
  saver().SaveTheState();
  const auto saved = decodeLevelData(readFile(savePath()));
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->arrayOfIsAllowToDrag[kAnn]);
  EXPECT_TRUE(saved->arrayOfIsAllowToDrag[kEve]);

  visit();
  const Vec3 before = at("Main Camera/CharacterBar/Slot0/Ann").localPosition();
  runtime_->runSeconds(2);
  SceneObject* ann = runtime_->scene().find("Main Camera/CharacterBar/Slot0/Ann");
  ASSERT_NE(ann, nullptr) << "Ann stays in her slot";
  EXPECT_FALSE(ann->getComponent<Interactable>()->isAllowToDrag);
  EXPECT_EQ(ann->localPosition(), Vec3(before.x, before.y, 0));
}

// A character the child left standing in the open bar, in another slot than her own, comes back
// standing in that slot: landed again from there she would drop out of the bar onto the place.
// She can be dragged as the bar is then (it opens closed).
TEST_F(StateSaverTest, ACharacterSavedInTheOpenBarComesBackInHerSlot) {
  visit();
  SceneObject& ann = at("Main Camera/CharacterBar/Slot0/Ann");
  ann.setParent(&at("Main Camera/CharacterBar/Slot1"));
  ann.setLocalPosition({0, 0, 0});
  ann.getComponent<Interactable>()->isAllowToDrag = true;
  saver().SaveTheState();

  visit();
  runtime_->runSeconds(2);
  SceneObject* back = runtime_->scene().find("Main Camera/CharacterBar/Slot1/Ann");
  ASSERT_NE(back, nullptr) << "Ann stands in the slot she was left in";
  EXPECT_EQ(back->localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(back->getComponent<Interactable>()->isAllowToDrag,
            CharacterBarController::instance->isCharacterPanelOpen);
}

// The bedroom's bar starts hidden: its characters are active, only the bar is not. They save the
// layer they show on, and a save without a layer keeps theirs, so they never end up on
// "Default" behind the open bar.
TEST_F(StateSaverTest, ACharacterInAHiddenBarKeepsItsLayer) {
  visit();
  at("Main Camera/CharacterBar").setActive(false);
  saver().SaveTheState();
  auto saved = decodeLevelData(readFile(savePath()));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->arrayOfSortingLayerName[kAnn], "Default_Layer");

  saved->arrayOfSortingLayerName[kAnn] = "";
  std::ofstream(savePath(), std::ios::binary) << encodeLevelData(*saved);
  visit();
  runtime_->runSeconds(1.2);
  for (auto* s : at("Main Camera/CharacterBar/Slot0/Ann").getComponentsInChildren<SpriteRenderer>(true))
    EXPECT_EQ(s->sortingLayerName, "Default_Layer");
}

// A file that is not a save of this place restores nothing, is reported with its name and is
// left as it was.
TEST_F(StateSaverTest, ABrokenFileRestoresNothingAndIsNotOverwritten) {
  const std::string valid = encodeLevelData(MyLevelData(6, 15, 0, 0, 0));
  struct Case {
    const char* name;
    std::string bytes;
  };
  for (const Case& c :
       {Case{"empty", ""}, Case{"not a save", "hello, this is not a place"},
        Case{"cut short", valid.substr(0, valid.size() / 2)}, Case{"one byte more", valid + '\0'}}) {
    SCOPED_TRACE(c.name);
    logSink().clear();
    std::ofstream(savePath(), std::ios::binary) << c.bytes;
    visit();
    const std::vector<int> ballOrders = orders(at("Ball"));
    runtime_->runSeconds(2);
    EXPECT_EQ(at("Ball").position(), Vec3(-6, 2, 0));
    EXPECT_EQ(at("Cup").parent(), nullptr);
    EXPECT_EQ(orders(at("Ball")), ballOrders);
    EXPECT_NE(layer(at("Poster")), "Default") << "nor does it get the first-visit order";
    EXPECT_TRUE(logged(savePath().string())) << "the error names the file";
    EXPECT_EQ(readFile(savePath()), c.bytes);
  }
}

// A save of another arrangement of the place (fewer props than the list): what fits is applied,
// the restore stops at the first missing entry.
TEST_F(StateSaverTest, ASaveOfAnotherArrangementStopsAtItsFirstMissingEntry) {
  MyLevelData other(2, 0, 0, 0, 0);
  other.arrayOfPositionsX = {-7, 7};
  other.arrayOfPositionsY = {1.5f, -1};
  other.arrayOfLocalScaleX = {1, 1};
  other.arrayOfSortingLayerName = {"Default_Layer", "Default_Layer"};
  other.arrayOfIsAllowToDrag = {true, true};
  other.arrayOfActiveStatus = {true, true};
  other.CameraX = 1;
  std::ofstream(savePath(), std::ios::binary) << encodeLevelData(other);
  visit();
  runtime_->runSeconds(1.2);
  EXPECT_EQ(at("Ball").position(), Vec3(-7, 1.5f, 0));
  EXPECT_EQ(at("Lamp").position(), Vec3(7, -1, 0));
  EXPECT_EQ(at("Cup").position(), Vec3(0, 3, 0));
  EXPECT_FLOAT_EQ(camera().position().x, 1);
  EXPECT_TRUE(logged("the restore stopped at its first missing entry"));
}

// A way out taken in the place's first second, before the saved arrangement is back, leaves the
// file as the child left it: the scene file's arrangement shown meanwhile is not written over it.
// Once the restore has run, saving writes again.
TEST_F(StateSaverTest, ASaveBeforeTheRestoreKeepsTheChildsArrangement) {
  visit();
  SceneObject& onTray = at("Ball");
  onTray.setParent(&at("Tray/Point"));
  onTray.setLocalPosition({0, 0, 0});
  saver().SaveTheState();
  const std::string left = readFile(savePath());

  visit();
  runtime_->runSeconds(0.5);
  runtime_->appLeaving().raise();
  EXPECT_EQ(readFile(savePath()), left);
  runtime_->runSeconds(0.6);
  SceneObject* ball = runtime_->scene().find("Tray/Point/Ball");
  ASSERT_NE(ball, nullptr) << "the child's arrangement came back";

  ball->setParent(nullptr);
  ball->setPosition({-7, -2, 0});
  runtime_->appLeaving().raise();
  const auto data = readSaveFile(*runtime_->dataFolder(), kFile);
  ASSERT_TRUE(data.has_value());
  EXPECT_FLOAT_EQ(data->arrayOfPositionsX[0], -7);
}

// A prop let go just before the way out is tapped (or frozen half way under a pause popup) is
// saved where it lands, on its own layer: saved half way on "Drag_Layer" it would come back
// hanging in the air above everything, with nothing to land it.
TEST_F(StateSaverTest, APropStillLandingIsSavedWhereItLands) {
  struct Case {
    const char* name;
    float timeScale;  // while it is on its way
  };
  for (const Case& c : {Case{"on its way down", 1}, Case{"frozen under a pause", 0}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(savePath());
    visit();
    SceneObject& ball = at("Ball");
    // Let go high above the ground by the finger: the item mover carries props on "Drag_Layer".
    ball.setPosition({-6, 3, 0});
    ball.getComponent<SpriteRenderer>()->sortingLayerName = "Drag_Layer";
    prop("Ball").InteractedWith();
    runtime_->runFrames(3);
    runtime_->scene().time().setTimeScale(c.timeScale);
    runtime_->runFrames(3);
    ASSERT_GT(runtime_->scene().tweens().playingCount(&ball), 0) << "still on its way";
    saver().SaveTheState();
    runtime_->scene().time().setTimeScale(1);
    const auto data = readSaveFile(*runtime_->dataFolder(), kFile);
    ASSERT_TRUE(data.has_value());
    EXPECT_NE(data->arrayOfSortingLayerName[0], "Drag_Layer");
    EXPECT_LT(data->arrayOfPositionsY[0], -1.5f) << "on the ground, not in the air";
    EXPECT_EQ(runtime_->scene().tweens().playingCount(&ball), 0);
  }
}

// A prop the child lets go just before the restore comes back where it was saved: its landing
// of the moment ends with the arrangement it belonged to and does not carry it on.
TEST_F(StateSaverTest, APropLandingAsTheRestoreComesStandsWhereItWasSaved) {
  visit();
  SceneObject& onTray = at("Ball");
  onTray.setParent(&at("Tray/Point"));
  onTray.setLocalPosition({0, 0, 0});
  saver().SaveTheState();

  visit();
  runtime_->runSeconds(0.9);
  SceneObject& ball = at("Ball");
  ball.setPosition({-6, 3, 0});
  ball.getComponent<SpriteRenderer>()->sortingLayerName = "Drag_Layer";
  prop("Ball").InteractedWith();
  runtime_->runFrames(2);
  ASSERT_GT(runtime_->scene().tweens().playingCount(&ball), 0) << "on its way down as the restore comes";
  runtime_->runSeconds(1.5);
  ASSERT_EQ(ball.parent(), &at("Tray/Point"));
  EXPECT_EQ(ball.localPosition(), Vec3(0, 0, 0));
  EXPECT_NE(layer(ball), "Drag_Layer");
}

// A prop saved in the air, let go a moment before the save and its landing not begun (the item
// mover lands a drop 0.05 s after the finger lifts), lands when the child comes back rather than
// hang there on "Drag_Layer".
TEST_F(StateSaverTest, APropSavedInTheAirLandsWhenTheChildComesBack) {
  visit();
  SceneObject& ball = at("Ball");
  ball.setPosition({-6, 3, 0});
  ball.getComponent<SpriteRenderer>()->sortingLayerName = "Drag_Layer";
  saver().SaveTheState();

  visit();
  runtime_->runSeconds(2.5);
  EXPECT_LT(at("Ball").position().y, -1.5f) << "on the ground";
  EXPECT_NE(layer(at("Ball")), "Drag_Layer");
  EXPECT_EQ(runtime_->scene().tweens().playingCount(&at("Ball")), 0);
}

// The file of the fixture place, byte for byte, so its layout can never drift.
TEST_F(StateSaverTest, TheFixturePlaceSavesAsItsGoldenFile) {
  visit();
  saver().SaveTheState();
  const std::string golden = readFile(PLAYTOWN_SOURCE_DIR "/tests/fixtures/saves/saving-place.dat");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(readFile(savePath()), golden);
}

}  // namespace
}  // namespace playtown
