// The whole journey on the shipped scenes, played by scripts as a child would: from the menu
// through the loading screen into the bedroom and the lobby, out by the more-games button to the selection
// screen and back to the menu; the state dump names the scene the script has reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/command_line.h"
#include "app/headless_host.h"
#include "flow/scene_catalogue.h"
#include "flow_run.h"
#include "platform/json_value.h"
#include "platform/sdl/backend.h"

namespace playtown {
namespace {

using testing::FlowRun;

std::string dumpedScene(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string why;
  auto json = parseJson({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, &why);
  if (!json || !json->find("scene")) return "no dump: " + why;
  return json->find("scene")->asString();
}

int musicObjects(Scene& scene) {
  int n = 0;
  for (SceneObject* root : scene.roots()) n += root->name() == "BGMusic" && !root->isDestroyed();
  return n;
}

TEST(Journey, FromTheMenuThroughTheStreetAndTheLobbyIntoTheKitchenOutToTheSelectionAndBackToTheMenu) {
  FlowRun run;
  run.load(kMainMenuScene);
  const std::filesystem::path dump = std::filesystem::temp_directory_path() / "playtown-journey-dump.json";

  // Play, once the buttons have slid in; after the fades and the loading screen, the street.
  EXPECT_EQ(run.play(R"([{"wait": 1.2}, {"tap": "Canvas/PlayButton"}, {"wait": 2.2}])"), "");
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  EXPECT_EQ(run.play(R"([{"wait": 3.5}, {"dump": ")" + dump.generic_string() + R"("}])"), "");
  EXPECT_EQ(dumpedScene(dump), "1-OutDoorScene");
  EXPECT_EQ(musicObjects(run.runtime.scene()), 1);

  // The street's house door leads through the loading screen into the lobby, with the kept music.
  EXPECT_EQ(
      run.play(
          R"([{"wait": 1}, {"call": "Door", "component": "GoToNewSceneScript", "operation": "StartActivity"},
                         {"wait": 6}])"),
      "");
  EXPECT_EQ(run.sceneName(), "3-LobbyScene");
  EXPECT_EQ(musicObjects(run.runtime.scene()), 1);

  // The lobby's way into the kitchen, through the loading screen, with the kept music.
  EXPECT_EQ(
      run.play(R"([{"wait": 1}, {"tap": "Doors/KitchenDoor"}, {"wait": 0.7}, {"tap": "Doors/KitchenDoor/Way"},
                         {"wait": 6}, {"wait": 1}])"),
      "");
  EXPECT_EQ(run.sceneName(), "4-KitchenScene");
  EXPECT_EQ(musicObjects(run.runtime.scene()), 1);
  EXPECT_EQ(run.logged("is not shipped yet"), 0);
  EXPECT_FLOAT_EQ(ScreenFader::instance->a, 0);

  // The more-games button: the fade, the loading screen, the selection screen.
  EXPECT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 1.7}])"), "");
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  EXPECT_EQ(run.play(R"([{"wait": 3.5}])"), "");
  EXPECT_EQ(run.sceneName(), kSelectionScene);

  // Back, through the loading screen, to the menu, which arrives anew.
  EXPECT_EQ(run.play(R"([{"wait": 0.5}, {"tap": "Canvas/BackButton"}, {"wait": 5.5},
                         {"dump": ")" +
                     dump.generic_string() + R"("}])"),
            "");
  EXPECT_EQ(dumpedScene(dump), kMainMenuScene);
  run.runtime.runFrames(2);
  EXPECT_EQ(musicObjects(run.runtime.scene()), 1);
  std::filesystem::remove(dump);
}

// What `playtown --headless --script FILE` does with no scene named: the menu first, and the
// script's play button leads on into the next place. A first run: the consent popup comes first.
TEST(Journey, TheGameStartsAtTheMenuAndAScriptPlaysIntoTheNextPlace) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "playtown-journey-start";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "steps.json")
      << R"([{"dump": ")" << (dir / "start.json").generic_string()
      << R"("}, {"wait": 1.2}, {"tap": "ConsentCanvas/ConsentPopUp/Panel/AcceptButton"}, {"wait": 1.2},)"
      << R"({"tap": "Canvas/PlayButton"}, {"wait": 6}])";
  std::string error;
  auto commandLine = parseCommandLine({"--headless", "--assets", defaultAssetRoot().string(), "--script",
                                       (dir / "steps.json").string(), "--dump", (dir / "end.json").string()},
                                      &error);
  ASSERT_TRUE(commandLine) << error;
  std::ostringstream err;
  EXPECT_EQ(runHeadless(*commandLine, sdlBackend(), err), 0) << err.str();
  EXPECT_EQ(dumpedScene(dir / "start.json"), kMainMenuScene);
  EXPECT_EQ(dumpedScene(dir / "end.json"), "1-OutDoorScene");
  std::filesystem::remove_all(dir);
  // The class-wide state the run left behind.
  MainMenuScript::bgMusic = nullptr;
  LoadingScene::SceneNumber = 0;
  GameManager::showAds = GameManager::showAdsOnHome = false;
  GameManager::sceneCounter = 0;
  CameraController::stop = false;
  MainScript::leaveSceneHook = nullptr;
}

}  // namespace
}  // namespace playtown
