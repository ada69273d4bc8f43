#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "characters/eye_script.h"
#include "characters/female_clothes_changing_script.h"
#include "characters/hat_script.h"
#include "characters/mouth_expression_script.h"
#include "core/camera_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "support/probes.h"

namespace playtown {
namespace {

bool logged(std::string_view text) {
  return std::any_of(logSink().lines().begin(), logSink().lines().end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

// ---- Clothes controls -------------------------------------------------------------------------

// accessories_clothes: Mia's three dresses with the first shown, Leo's three shirts with the
// second shown, Bare's hats with none shown, and the controls MiaNext (direction 1), MiaPrevious
// (0), MiaSilent (2), LeoNext (1; Leo's shirts first, then Mia's dresses) and BareNext (1).
class ClothesTest : public ::testing::Test {
 protected:
  ClothesTest() {
    auto recorder = std::make_unique<RecordingAudioDevice>();
    device_ = recorder.get();
    runtime_.addSystem(std::make_unique<AudioSystem>(std::move(recorder)));
    load();
  }
  ~ClothesTest() override { CameraController::stop = false; }

  void load() {
    ASSERT_TRUE(runtime_.loadScene("accessories_clothes"));
    runtime_.tick();
  }
  FemaleClothesChangingScript& control(const std::string& name) {
    return *runtime_.scene().find("Controls/" + name)->getComponent<FemaleClothesChangingScript>();
  }
  // A tap as the item mover makes it: touch begin, a frame, touch end.
  void tap(const std::string& name) {
    control(name).StartActivity();
    runtime_.tick();
    control(name).StopActivity();
  }
  // The numbers, counted from 1, of the pieces shown under a clothes parent.
  std::vector<int> shown(const std::string& parent) {
    std::vector<int> out;
    const auto& pieces = runtime_.scene().find(parent)->children();
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i]->activeSelf()) out.push_back(static_cast<int>(i) + 1);
    return out;
  }
  std::size_t sounds() const { return device_->played().size(); }

  Runtime runtime_{playtown::testing::fixtureOptions()};
  RecordingAudioDevice* device_ = nullptr;
};

TEST_F(ClothesTest, TapsStepThroughTheDressesAndNextAndPreviousControlsShareOneIndex) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    std::vector<int> dressAfterEachTap;
  };
  const Case cases[] = {
      {"next cycles and wraps", {"MiaNext", "MiaNext", "MiaNext", "MiaNext"}, {2, 3, 1, 2}},
      {"previous wraps from the first", {"MiaPrevious", "MiaPrevious", "MiaPrevious"}, {3, 2, 1}},
      {"next, next, previous", {"MiaNext", "MiaNext", "MiaPrevious"}, {2, 3, 2}},
      {"previous, next", {"MiaPrevious", "MiaNext"}, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    ASSERT_EQ(shown("Mia/Dresses"), std::vector<int>{1});
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      tap(c.taps[i]);
      EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{c.dressAfterEachTap[i]}) << "after tap " << i + 1;
    }
  }
}

// The character's own dress change (a saved outfit put back on) and the control switch the same
// clothes: the next tap steps on from what is shown, and only one dress ever shows.
TEST_F(ClothesTest, ATapStepsOnFromADressPutOnMeanwhile) {
  runtime_.scene().find("Mia/Dresses/Dress1")->setActive(false);
  runtime_.scene().find("Mia/Dresses/Dress3")->setActive(true);
  tap("MiaNext");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{1});
  tap("MiaNext");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{2});
}

TEST_F(ClothesTest, EveryTapLocksTheCameraAndPlaysItsSoundUntilTheTouchEnds) {
  FemaleClothesChangingScript& next = control("MiaNext");
  next.StartActivity();
  EXPECT_TRUE(CameraController::stop);
  ASSERT_EQ(sounds(), 1u);
  EXPECT_EQ(device_->played().back().clip, "blip");
  EXPECT_EQ(device_->played().back().source, "SoundManager/Effects");
  next.StopActivity();
  EXPECT_FALSE(CameraController::stop);
}

TEST_F(ClothesTest, EachCharactersClothesKeepTheirOwnIndex) {
  tap("MiaNext");
  tap("MiaNext");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{3});
  EXPECT_EQ(shown("Leo/Shirts"), std::vector<int>{2});

  // Leo's control steps Leo's shirt from the one Leo shows, not from Mia's dress, and leaves
  // Mia's dresses (its second parent) alone.
  tap("LeoNext");
  EXPECT_EQ(shown("Leo/Shirts"), std::vector<int>{3});
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{3});
  tap("MiaPrevious");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{2});
  EXPECT_EQ(shown("Leo/Shirts"), std::vector<int>{3});
}

TEST_F(ClothesTest, AReloadedPlaceStepsFromTheClothesItShows) {
  tap("MiaNext");
  tap("LeoNext");
  tap("LeoNext");
  ASSERT_EQ(shown("Mia/Dresses"), std::vector<int>{2});
  ASSERT_EQ(shown("Leo/Shirts"), std::vector<int>{1});

  // Entered again, the place shows what its scene file shows: Mia's first dress, Leo's second
  // shirt. The controls step from there, one piece at a time, never leaving two pieces shown.
  load();
  ASSERT_EQ(shown("Mia/Dresses"), std::vector<int>{1});
  ASSERT_EQ(shown("Leo/Shirts"), std::vector<int>{2});
  tap("MiaNext");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{2});
  tap("LeoNext");
  EXPECT_EQ(shown("Leo/Shirts"), std::vector<int>{3});
  tap("MiaPrevious");
  tap("MiaPrevious");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{3});
}

TEST_F(ClothesTest, ATapThatChangesNoClothesStillSoundsAndLocks) {
  struct Case {
    const char* control;
    const char* clothes;
    std::vector<int> shownBefore;
  };
  const Case cases[] = {
      {"MiaSilent", "Mia/Dresses", {1}},  // neither next nor previous
      {"BareNext", "Bare/Hats", {}},      // nothing shown at start: nothing recorded
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    std::size_t before = sounds();
    control(c.control).StartActivity();
    EXPECT_TRUE(CameraController::stop);
    EXPECT_EQ(sounds(), before + 1);
    EXPECT_EQ(shown(c.clothes), c.shownBefore);
    control(c.control).StopActivity();
    EXPECT_FALSE(CameraController::stop);
  }
}

TEST_F(ClothesTest, ShowNextClothGoesForwardQuietlyWhateverTheControlsDirection) {
  logSink().clear();
  EXPECT_TRUE(runtime_.scene().find("Controls/MiaPrevious")->sendMessage("ShowNextCloth"));
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{2});
  EXPECT_EQ(sounds(), 0u);
  EXPECT_FALSE(CameraController::stop);
  EXPECT_TRUE(logged("In MiaPrevious"));

  // It moves the index the tap controls share.
  tap("MiaNext");
  EXPECT_EQ(shown("Mia/Dresses"), std::vector<int>{3});

  EXPECT_TRUE(runtime_.scene().find("Controls/BareNext")->sendMessage("ShowNextCloth"));
  EXPECT_EQ(shown("Bare/Hats"), std::vector<int>{});
}

// ---- Hat --------------------------------------------------------------------------------------

// accessories_hat: Mia at (2, -1) holds her hat at local (1, 0); child indices 1, 0, 0, 0, 0
// lead from Mia to Body/Torso/Neck/Head/HeadBone.
class HatTest : public ::testing::Test {
 protected:
  HatTest() {
    EXPECT_TRUE(runtime_.loadScene("accessories_hat"));
    runtime_.tick();
  }
  SceneObject* find(const std::string& path) { return runtime_.scene().find(path); }
  HatScript& hatScript(const std::string& character) { return *find(character)->getComponent<HatScript>(); }

  Runtime runtime_{playtown::testing::fixtureOptions()};
  // Mia's (2, -1) plus the landing point (-0.009, 5) in Mia's space.
  static constexpr Vec2 kLanded{1.991f, 4};
};

void expectOnTheHead(SceneObject& hat, SceneObject* headBone, Vec2 landed) {
  EXPECT_EQ(hat.parent(), headBone);
  EXPECT_NEAR(hat.position().x, landed.x, 1e-4);
  EXPECT_NEAR(hat.position().y, landed.y, 1e-4);
  EXPECT_NEAR(std::remainder(hat.eulerAngles().z + 90, 360.0f), 0, 1e-3);
}

TEST_F(HatTest, TheHatTipsOverJumpsInAnArcAndStaysOnTheHeadBone) {
  SceneObject& hat = *find("Mia/Hat");
  SceneObject* headBone = find("Mia/Body/Torso/Neck/Head/HeadBone");
  ASSERT_NE(headBone, nullptr);

  hatScript("Mia").HatJump();
  float highest = hat.position().y;
  for (int frame = 0; frame < 60; ++frame) {  // the hop takes a little over a second
    runtime_.tick();
    highest = std::max(highest, hat.position().y);
    ASSERT_EQ(hat.parent(), find("Mia")) << "frame " << frame;
  }
  runtime_.runSeconds(0.5);
  expectOnTheHead(hat, headBone, kLanded);
  EXPECT_GT(highest, kLanded.y + 2);  // 5 units of arc above a straight path from y -1 to 4

  // From now on the hat follows the head.
  find("Mia")->setPosition({0, 0, 0});
  EXPECT_NEAR(hat.position().x, kLanded.x - 2, 1e-4);
  EXPECT_NEAR(hat.position().y, kLanded.y + 1, 1e-4);
}

TEST_F(HatTest, ASecondHopDoesNothing) {
  struct Case {
    const char* name;
    double secondCallAfter;
  };
  const Case cases[] = {{"after landing", 2.0}, {"in mid-air", 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(runtime_.loadScene("accessories_hat"));
    runtime_.tick();
    SceneObject& hat = *find("Mia/Hat");
    hatScript("Mia").HatJump();
    runtime_.runSeconds(c.secondCallAfter);
    hatScript("Mia").HatJump();
    runtime_.runSeconds(3);
    expectOnTheHead(hat, find("Mia/Body/Torso/Neck/Head/HeadBone"), kLanded);
    EXPECT_EQ(runtime_.scene().tweens().activeCount(&hat), 0);
  }
}

// ---- Eyelids ----------------------------------------------------------------------------------

// accessories_face: two eyelids, both blinking after open intervals of 2 to 4 s: a sprite
// ("Eyelid") and a UI image ("Hud/Eyelid").
class EyeTest : public ::testing::Test {
 protected:
  EyeTest() {
    EXPECT_TRUE(runtime_.loadScene("accessories_face"));
    runtime_.tick();
  }
  bool eyelidShown(const std::string& path) {
    SceneObject* eyelid = runtime_.scene().find(path);
    if (auto* sprite = eyelid->getComponent<SpriteRenderer>()) return sprite->enabled();
    return eyelid->getComponent<Image>()->enabled();
  }
  struct Change {
    double at;
    bool shown;
  };
  std::vector<Change> watch(const std::string& path, double seconds) {
    std::vector<Change> changes;
    bool was = eyelidShown(path);
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      runtime_.tick();
      if (bool now = eyelidShown(path); now != was) {
        changes.push_back({runtime_.scene().time().time(), now});
        was = now;
      }
    }
    return changes;
  }

  Runtime runtime_{playtown::testing::fixtureOptions()};
  static constexpr double kFrame = 1.0 / 60;
};

TEST_F(EyeTest, TheEyelidShowsForAQuarterSecondAfterEachOpenIntervalOfTwoToFourSeconds) {
  for (const char* path : {"Eyelid", "Hud/Eyelid"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(runtime_.loadScene("accessories_face"));
    runtime_.tick();
    ASSERT_FALSE(eyelidShown(path));  // the eyes open at start
    double since = runtime_.scene().time().time();
    double shortest = 100, longest = 0;
    int blinks = 0;
    for (const Change& c : watch(path, 60)) {
      double lasted = c.at - since;
      since = c.at;
      if (!c.shown) {
        EXPECT_NEAR(lasted, 0.25, kFrame + 1e-6) << "eyes closed until " << c.at;
        continue;
      }
      EXPECT_GE(lasted, 2 - 1e-6) << "eyes open until " << c.at;
      EXPECT_LE(lasted, 4 + kFrame + 1e-6) << "eyes open until " << c.at;
      shortest = std::min(shortest, lasted);
      longest = std::max(longest, lasted);
      ++blinks;
    }
    EXPECT_GE(blinks, 14);               // 60 s of intervals no longer than 4.25 s
    EXPECT_GT(longest - shortest, 0.5);  // the intervals are drawn, not fixed
  }
}

TEST_F(EyeTest, APausedGameHoldsTheBlink) {
  runtime_.scene().time().setTimeScale(0);
  EXPECT_TRUE(watch("Eyelid", 10).empty());
  runtime_.scene().time().setTimeScale(1);
  EXPECT_FALSE(watch("Eyelid", 5).empty());
}

// ---- Mouth ------------------------------------------------------------------------------------

// accessories_mouth: "Mouth" changes among three sprites every 1 to 3 s; "QuietMouth" has no
// expressions.
TEST(MouthExpression, ChangesComeFromTheRuntimesSeededRandomAtRandomIntervals) {
  for (std::uint64_t seed : {1u, 42u, 20261223u}) {
    SCOPED_TRACE(seed);
    RuntimeOptions options = playtown::testing::fixtureOptions();
    options.seed = seed;
    Runtime runtime(options);
    ASSERT_TRUE(runtime.loadScene("accessories_mouth"));
    runtime.tick();
    const SpriteRenderer& mouth = *runtime.scene().find("Mouth")->getComponent<SpriteRenderer>();
    const auto& expressions =
        runtime.scene().find("Mouth")->getComponent<MouthExpressionScript>()->mouthExpression;

    // The same seed replays the draws: the first wait, then per change an expression and the
    // next wait. The quiet mouth draws nothing.
    Random expected(seed);
    double due = runtime.scene().time().time() + expected.range(1.0f, 3.0f);
    std::string showing = "dot.svg";
    int changes = 0;
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60 * 40; ++frame) {
      runtime.tick();
      double now = runtime.scene().time().time();
      if (now + 1e-9 >= due) {
        showing = expressions[expected.range(0, 3)]->name;
        due = now + expected.range(1.0f, 3.0f);
        ++changes;
        if (std::find(seen.begin(), seen.end(), showing) == seen.end()) seen.push_back(showing);
      }
      ASSERT_EQ(mouth.sprite->name, showing) << "at " << now;
    }
    EXPECT_GE(changes, 13);  // 40 s of waits no longer than 3 s
    EXPECT_EQ(seen.size(), 3u);
  }
}

TEST(MouthExpression, AMouthWithoutExpressionsNeverChanges) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("accessories_mouth"));
  runtime.tick();
  SceneObject& quiet = *runtime.scene().find("QuietMouth");
  auto& script = *quiet.getComponent<MouthExpressionScript>();
  EXPECT_FALSE(script.isInvoking("ChangeExpression"));
  script.ChangeExpression();
  runtime.runSeconds(10);
  EXPECT_EQ(quiet.getComponent<SpriteRenderer>()->sprite->name, "dot.svg");
  EXPECT_FALSE(script.isInvoking("ChangeExpression"));
}

// ---- Content errors ---------------------------------------------------------------------------

// The broken scenes are written to a temporary folder: the fixture folder holds scenes that load.
TEST(AccessoryContent, AnAccessoryWithoutWhatItNeedsStopsTheSceneLoading) {
  struct Case {
    const char* scene;
    const char* objects;
    const char* message;
  };
  const Case cases[] = {
      {"accessories_bad_hat",
       R"([{ "name": "Bald", "components": [{ "type": "HatScript", "Hat": "Bald/Hat" }],
             "children": [{ "name": "Hat" }, { "name": "Body", "children": [{ "name": "Torso" }] }] }])",
       "\"Bald\" HatScript: no head bone at child indices 1, 0, 0, 0, 0 for the hat to land on"},
      {"accessories_bad_eyelid",
       R"([{ "name": "Eyelid", "components": [{ "type": "EyeScript", "IsSpriteRendererBased": true }] }])",
       "\"Eyelid\" EyeScript: IsSpriteRendererBased is set but the object has no SpriteRenderer"},
      {"accessories_bad_ui_eyelid",
       R"([{ "name": "Eyelid", "components": [{ "type": "EyeScript", "IsImageBased": true }] }])",
       "\"Eyelid\" EyeScript: IsImageBased is set but the object has no Image"},
      {"accessories_bad_mouth",
       R"([{ "name": "Mouth", "components": [{ "type": "MouthExpressionScript", "mouthExpression": ["dot.svg"] }] }])",
       "\"Mouth\" MouthExpressionScript: mouthExpression lists sprites but the object has no SpriteRenderer"},
  };
  const auto dir =
      std::filesystem::temp_directory_path() / ("playtown-accessories-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const auto file = dir / (std::string(c.scene) + ".json");
    std::ofstream(file) << R"({"scene": ")" << c.scene << R"(", "objects": )" << c.objects << "}";
    Runtime runtime(playtown::testing::fixtureOptions());
    SceneLoadError error;
    EXPECT_FALSE(runtime.loader().loadFile(file, error));
    EXPECT_NE(error.file.find(std::string(c.scene) + ".json"), std::string::npos) << error.describe();
    EXPECT_EQ(error.where, "objects[0].components[0]") << error.describe();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.describe();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace playtown
