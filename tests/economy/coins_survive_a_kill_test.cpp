// A game killed while a coin change still animates keeps the change: the balance (and an unlock
// with it) is on disk from the moment it was asked for, not from the end of the animation.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/host.h"
#include "economy/coin_collection_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/ui/text.h"
#include "support/probes.h"
#include "support/script_play.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

struct Request {
  const char* what;
  std::function<bool(Runtime&)> ask;  // right after the place starts; false when it could not
  int coins;                          // the balance on disk afterwards
  const char* key;                    // an unlock stored with it, or nullptr
};

// Runs the request in a child, which reports once it is in the middle of the animation (the
// counter still shows the old balance) and is then killed there.
void runAndKill(const fs::path& dataDir, const Request& request) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    logSink().setEcho(false);
    RuntimeOptions options = testing::fixtureOptions();
    options.dataDir = dataDir;
    Runtime runtime(options);
    addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
    char verdict = 'x';
    if (runtime.loadScene("economy_place")) {
      runtime.tick();
      const bool played = request.ask(runtime);
      runtime.runFrames(10);
      const Text* counter = runtime.scene().find("Hud/Counter")->getComponent<Text>();
      if (played && counter->text == "100") verdict = 'm';
    }
    if (::write(ready[1], &verdict, 1) != 1) std::_Exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char verdict = 0;
  const bool reported = ::read(ready[0], &verdict, 1) == 1;
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(reported);
  ASSERT_EQ(verdict, 'm') << "the child did not reach the middle of the animation";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(CoinsSurviveAKill, TheStoredBalanceIsTheNewOneWhenTheGameDiesMidAnimation) {
  auto steps = [](const char* script) {
    return [script](Runtime& runtime) { return testing::playSteps(runtime, script).empty(); };
  };
  const Request requests[] = {
      {"an unlock for 30", steps(R"([{"tap": "Padlock"}, {"press": "Hud/UnlockPopUp/Panel/Unlock"}])"), 70,
       "Padlock"},
      {"a reward of 20",
       [](Runtime&) {
         CoinCollectionSystem::instance->ShowOnDisplay(20, true);
         return true;
       },
       120, nullptr},
      {"a coin of 5 picked up", steps(R"([{"tap": "Coin"}])"), 105, nullptr},
  };
  for (const Request& request : requests) {
    SCOPED_TRACE(request.what);
    const fs::path dataDir =
        fs::temp_directory_path() / ("playtown-coins-kill-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    runAndKill(dataDir, request);
    std::string error;
    auto store = Preferences::open(dataDir / "preferences.sqlite", &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->getInt("CurrentCoinAmount"), request.coins);
    if (request.key) {
      EXPECT_EQ(store->getInt(request.key), 1);
    }
    fs::remove_all(dataDir);
  }
}

}  // namespace
}  // namespace playtown
