// The bedroom saves the child's arrangement on every way out that leaves it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/host.h"
#include "characters/character_manager.h"
#include "core/drag_state.h"
#include "core/interactable.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "props/switcher_object.h"
#include "saving/save_file.h"
#include "saving/state_saver_and_loader.h"
#include "support/script_play.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBall = "Toys/Ball";

class BedroomSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("playtown-bedroom-saving-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    options.dataDir = dataDir_;
    options.seed = 7;
    runtime_ = std::make_unique<Runtime>(options);
    addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    SceneLoadError error;
    ASSERT_TRUE(runtime_->loadScene("2-BedRoomScene", &error)) << error.describe();
    runtime_->runSeconds(1.2);
  }
  void TearDown() override {
    runtime_.reset();
    fs::remove_all(dataDir_);
  }
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_->scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }

  fs::path dataDir_;
  std::unique_ptr<Runtime> runtime_;
};

// Each button that leaves the room saves before its leave begins: the file is there, with the
// moved ball and the lamp switched on, while the room is still shown.
TEST_F(BedroomSaving, EveryButtonThatLeavesSavesTheRoomFirst) {
  for (const char* way : {"FlowCanvas/MoreGamesButton", "EconomyCanvas/UnlockPopUp/Panel/MinigameButton"}) {
    SCOPED_TRACE(way);
    fs::remove(dataDir_ / "2-BedRoomScene.dat");
    object(kBall).setLocalPosition({-1.25f, -2.5f, 0});
    auto& lamp = *object("WallLamp").getComponent<SwitcherObject>();
    const bool lampBefore = lamp.touchCount;
    lamp.SwitchOver();
    for (const OperationCall& call : object(way).getComponent<Button>()->onClick) call.call();
    EXPECT_EQ(runtime_->scene().name(), "2-BedRoomScene");
    const auto data = readSaveFile(*runtime_->dataFolder(), "2-BedRoomScene.dat");
    ASSERT_TRUE(data.has_value());
    const auto& saver = *StateSaverAndLoader::instance;
    std::size_t ball = 0;
    while (ball < saver.arrayOfObjectStateToSave.size() &&
           &saver.arrayOfObjectStateToSave[ball]->object() != &object(kBall))
      ++ball;
    ASSERT_LT(ball, data->arrayOfPositionsX.size());
    EXPECT_FLOAT_EQ(data->arrayOfPositionsX[ball], -1.25f);
    ASSERT_EQ(data->arrayOfSwitcherObjectsUsed.size(), 1u);
    EXPECT_EQ(data->arrayOfSwitcherObjectsUsed[0], !lampBefore);
  }
}

// A character sitting on the bed when the room is left sits there again when it comes back.
TEST_F(BedroomSaving, ACharacterOnTheBedIsBackOnTheBedWhenTheRoomComesBack) {
  ASSERT_EQ(testing::playSteps(*runtime_, R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
      {"drag": "Main Camera/CharacterBar/Slot1/Mia/Figure/Body", "to": {"world": [-7.1, -0.2]}, "seconds": 0.5},
      {"wait": 1.0}])"),
            "");
  SceneObject* mia = runtime_->scene().findByName("Mia");
  ASSERT_NE(mia, nullptr);
  ASSERT_NE(mia->parent(), nullptr);
  const std::string seat = mia->parent()->path();
  ASSERT_EQ(seat.rfind("Room/Bed/Point", 0), 0u) << seat;
  StateSaverAndLoader::instance->SaveTheState();
  DragState::previousPosition = {-3.0f, -2.5f, 0};  // the last toy picked up before leaving
  SceneLoadError error;
  ASSERT_TRUE(runtime_->loadScene("2-BedRoomScene", &error)) << error.describe();
  runtime_->runSeconds(2.5);
  mia = runtime_->scene().findByName("Mia");
  ASSERT_NE(mia, nullptr);
  ASSERT_NE(mia->parent(), nullptr) << "Mia stands at " << mia->position().x << ", " << mia->position().y;
  EXPECT_EQ(mia->parent()->path(), seat);
}

// Left with the character bar open, the room comes back with every character still in her slot,
// as she was. The open bar lets its characters be dragged out, and a character restored as
// draggable would land again: finding nothing under her slot, she would go back to where the
// item mover's last drag began, in the room left a moment ago too.
TEST_F(BedroomSaving, CharactersLeftInTheOpenBarComeBackInTheBar) {
  ASSERT_EQ(testing::playSteps(*runtime_, R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"),
            "");
  StateSaverAndLoader::instance->SaveTheState();
  DragState::previousPosition = {-3.0f, -2.5f, 0};  // the last toy picked up before leaving
  SceneLoadError error;
  ASSERT_TRUE(runtime_->loadScene("2-BedRoomScene", &error)) << error.describe();
  runtime_->runSeconds(2.5);
  const auto characters = runtime_->scene().findComponents<CharacterManager>(true);
  ASSERT_EQ(characters.size(), 4u);
  for (CharacterManager* character : characters) {
    SCOPED_TRACE(character->object().name());
    const SceneObject* slot = character->object().parent();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->path().rfind("Main Camera/CharacterBar/Slot", 0), 0u) << slot->path();
    EXPECT_TRUE(character->isInCharacterBar);
    EXPECT_FALSE(character->isAllowToDrag) << "draggable in the closed bar";
    EXPECT_NEAR(character->object().localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(character->object().localPosition().y, 0.0f, 1e-3f);
  }
}

}  // namespace
}  // namespace playtown
