// The monkey plays a small place by itself and must find it sound; a prop that never comes to
// rest must be reported with the step, and the same seed must replay the same run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/monkey.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/tween.h"
#include "support/probes.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

// A prop that a broken landing would leave moving for ever.
class RestlessProp : public Component {
 public:
  static void describe(TypeBuilder<RestlessProp>&) {}

 protected:
  void update() override {
    if (scene().tweens().activeCount(&object()) == 0)
      scene().tweens().move(object(), object().position() + Vec3{0.01f, 0, 0}, 0.5f);
  }
};
PLAYTOWN_REGISTER_COMPONENT(RestlessProp)

struct MonkeyRun {
  MonkeyRun() : runtime(playtown::testing::fixtureOptions()) {
    systems = std::make_unique<HostSystems>(
        addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr));
    EXPECT_TRUE(runtime.loadScene("monkey_place"));
  }
  MonkeyReport play(double seconds, std::uint64_t seed) {
    return runMonkey(runtime, systems->input, seconds, seed);
  }
  Runtime runtime;
  std::unique_ptr<HostSystems> systems;
};

TEST(Monkey, FindsASmallPlaceSoundAndReplaysTheSameRunFromItsSeed) {
  MonkeyRun first, second;
  const MonkeyReport a = first.play(20, 5);
  const MonkeyReport b = second.play(20, 5);
  EXPECT_TRUE(a.ok) << a.failure;
  EXPECT_GT(a.steps, 10);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(first.runtime.scene().find("Cup")->position(), second.runtime.scene().find("Cup")->position());
}

TEST(Monkey, ReportsAPropThatNeverComesToRest) {
  MonkeyRun run;
  run.runtime.scene().find("Block")->addComponent<RestlessProp>();
  const MonkeyReport report = run.play(20, 5);
  ASSERT_FALSE(report.ok);
  EXPECT_NE(report.failure.find("Block has not come to rest"), std::string::npos) << report.failure;
  EXPECT_EQ(report.failure.rfind("step ", 0), 0u) << report.failure;
}

// saving_toys saves through its door: the monkey follows the child out to the lobby and back,
// and each time the place has restored itself its listed props stand where the file says.
TEST(Monkey, FollowsTheChildThroughTheDoorAndFindsThePlaceAsSaved) {
  const fs::path dir = fs::temp_directory_path() / ("playtown-monkey-" + std::to_string(::getpid()));
  std::vector<MonkeyReport> reports;
  for (int run = 0; run < 2; ++run) {
    fs::remove_all(dir);
    RuntimeOptions options = playtown::testing::fixtureOptions();
    options.dataDir = dir;
    Runtime runtime(options);
    HostSystems systems = addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
    ASSERT_TRUE(runtime.loadScene("saving_toys"));
    reports.push_back(runMonkey(runtime, systems.input, 90, 3));
  }
  fs::remove_all(dir);
  EXPECT_TRUE(reports[0].ok) << reports[0].failure;
  EXPECT_GT(reports[0].restoresChecked, 0)
      << reports[0].steps << " gestures, " << reports[0].frames << " frames";
  EXPECT_EQ(reports[0].restoresChecked, reports[1].restoresChecked);
  EXPECT_EQ(reports[0].frames, reports[1].frames);
}

}  // namespace
}  // namespace playtown
