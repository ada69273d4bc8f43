// The way into the street and out of it, on the shipped scenes: the menu's play button leads
// through the loading screen into the street; its house door leads to the lobby and the lobby's
// way back leads to the street again; its more-games button leads to the selection screen.
#include <gtest/gtest.h>

#include <string>

#include "../flow/flow_run.h"
#include "flow/go_to_new_scene_script.h"
#include "flow/scene_catalogue.h"
#include "flow/screen_fader.h"

namespace playtown {
namespace {

using testing::FlowRun;

constexpr const char* kStreet = "1-OutDoorScene";

TEST(StreetJourney, PlayLeadsThroughTheLoadingScreenIntoTheStreet) {
  FlowRun run;
  run.load(kMainMenuScene);
  EXPECT_EQ(run.play(R"([{"wait": 1.2}, {"tap": "Canvas/PlayButton"}, {"wait": 2.2}])"), "");
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  EXPECT_EQ(run.play(R"([{"wait": 3.5}])"), "");
  ASSERT_EQ(run.sceneName(), kStreet);
  // The street opens under its fader, which clears: the child sees the place and can play.
  EXPECT_EQ(run.play(R"([{"wait": 1}])"), "");
  ASSERT_NE(ScreenFader::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(ScreenFader::instance->a, 0);
  EXPECT_EQ(run.logged("is not shipped yet"), 0);
}

TEST(StreetJourney, TheHouseDoorLeadsToTheLobbyAndBack) {
  FlowRun run;
  run.load(kStreet);
  EXPECT_EQ(run.play(R"([{"wait": 1.2}, {"tap": "Door"}, {"wait": 2}])"), "");
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  EXPECT_EQ(run.play(R"([{"wait": 3.5}])"), "");
  ASSERT_EQ(run.sceneName(), "3-LobbyScene");
  // The lobby's street door opens, and the way through it leads back out.
  EXPECT_EQ(run.play(R"([{"wait": 1.2}, {"tap": "Doors/StreetDoor"}, {"wait": 0.7},
                          {"tap": "Doors/StreetDoor/Way"}, {"wait": 5.7}])"),
            "");
  EXPECT_EQ(run.sceneName(), kStreet);
}

TEST(StreetJourney, TheMoreGamesButtonLeadsToTheSelectionScreen) {
  FlowRun run;
  run.load(kStreet);
  EXPECT_EQ(run.play(R"([{"wait": 1.2}, {"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 5.5}])"), "");
  EXPECT_EQ(run.sceneName(), kSelectionScene);
}

}  // namespace
}  // namespace playtown
