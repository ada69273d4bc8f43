// Which ads a run gets: the command line's --ads, else house ads in a window and none headless;
// never house ads offline.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "app/host.h"
#include "platform/ads/ads_service.h"
#include "platform/headless/recording_audio_device.h"

namespace playtown {
namespace {

TEST(AdsChoice, TheCommandLineTheHostAndTheNetworkChooseTheAds) {
  // The third and last rows differ only by --offline, so the final "none" comes from being offline
  // and not from being headless: offline beats even an explicit --ads house.
  struct Case {
    std::vector<std::string> args;
    bool window;
    const char* backend;
  } cases[] = {
      {{}, true, "house"},
      {{}, false, "none"},
      {{"--ads", "house"}, false, "house"},
      {{"--ads", "none"}, true, "none"},
      {{"--offline"}, true, "none"},
      {{"--offline", "--ads", "house"}, false, "none"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    // The trace names the arguments and the window state, because several rows share an expected
    // backend and a bare mismatch would not tell them apart.
    SCOPED_TRACE(joined + (c.window ? "(window)" : "(headless)"));
    std::string error;
    auto commandLine = parseCommandLine(c.args, &error);
    // Stops here on a refused command line, since the lines below dereference the result.
    ASSERT_TRUE(commandLine) << error;
    Runtime runtime(runtimeOptions(*commandLine, nullptr));
    addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
    chooseAds(runtime, *commandLine, c.window);
    EXPECT_EQ(runtime.system<AdsService>()->backend().name(), c.backend);
  }
}

TEST(AdsChoice, AnUnknownKindOfAdsIsRefused) {
  std::string error;
  EXPECT_FALSE(parseCommandLine({"--ads", "network"}, &error));
  // The message has to name the option, so the user knows which argument was refused.
  EXPECT_NE(error.find("--ads"), std::string::npos);
}

}  // namespace
}  // namespace playtown
