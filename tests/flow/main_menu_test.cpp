// The main menu on the shipped scene: its arriving, ready and leaving states, the music kept
// across scenes, the first-start report, the rate-us page and the way to the selection screen.
#include "flow/main_menu_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "flow/grown_ups_gate.h"
#include "flow/scene_catalogue.h"
#include "flow_run.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace playtown {
namespace {

using testing::FlowRun;

// MoreGamesButton is left out on purpose: it can be pressed from the start, while these five wait
// for the slide-in.
const std::initializer_list<const char*> kSlidingButtons = {"Canvas/PlayButton", "Canvas/RateUsButton",
                                                            "Canvas/SettingButton", "Canvas/PPButton",
                                                            "Canvas/ExitButton"};

// Adds 1 for each sliding button that is interactable, so 0 means none and 5 means the whole row.
// A value in between shows a menu that is only partly awake.
int pressable(FlowRun& run) {
  int n = 0;
  for (const char* path : kSlidingButtons) n += run.component<Button>(path).interactable;
  return n;
}

// Looks at root objects only and skips those already destroyed but still listed, so a duplicate
// counts only while it is alive.
int objectsNamed(Scene& scene, const std::string& name) {
  int n = 0;
  for (SceneObject* root : scene.roots()) n += root->name() == name && !root->isDestroyed();
  return n;
}

// One run goes through all three states in order, because each state is reached only from the one
// before it.
TEST(MainMenu, ArrivesThenIsReadyThenLeavesForTheFirstPlace) {
  FlowRun run;
  run.load(kMainMenuScene);
  // 0.3 s falls inside the title's 0.5 s arrival, before the buttons begin to slide.
  run.runtime.runSeconds(0.3);
  // Arriving: the title is still moving and play cannot be pressed.
  EXPECT_EQ(pressable(run), 0);
  EXPECT_TRUE(run.component<Button>("Canvas/MoreGamesButton").interactable);
  // The script reports no error for pressing a button that is not interactable, so the absent log
  // line is what proves the press had no effect.
  EXPECT_EQ(run.play(R"([{"press": "Canvas/PlayButton"}, {"wait": 0.1}])"), "");
  EXPECT_EQ(run.logged("Play Button Clicked"), 0);

  // That makes 1.1 s since the load, 0.1 s past the end of both movements at 1.0 s.
  run.runtime.runSeconds(0.8);  // the title's 0.5 s, then the buttons' 0.5 s slide
  EXPECT_EQ(pressable(run), 5);
  EXPECT_NEAR(run.object("Title").position().x, MainMenuScript::kTitleRest.x, 1e-5);
  EXPECT_NEAR(run.object("Title").position().y, MainMenuScript::kTitleRest.y, 1e-5);
  EXPECT_TRUE(run.component<Animator>("Canvas/PlayButton").enabled());
  EXPECT_FLOAT_EQ(run.object("Canvas/RateUsButton").getComponent<RectTransform>()->anchoredPosition.y,
                  MainMenuScript::kBottomRowY);
  EXPECT_FLOAT_EQ(run.object("Canvas/SettingButton").getComponent<RectTransform>()->anchoredPosition.y,
                  MainMenuScript::kTopRowY);

  // Leaving: nothing is pressable any more, the hint goes, the title's children stop.
  EXPECT_EQ(run.play(R"([{"press": "Canvas/PlayButton"}])"), "");
  EXPECT_EQ(pressable(run), 0);
  EXPECT_FALSE(run.object("Canvas/Hint").activeSelf());
  for (const char* child : {"Title/Mia", "Title/Leo", "Title/Aya"})
    EXPECT_FALSE(run.component<Animator>(child).enabled()) << child;
  const auto& events = run.runtime.analytics().history();
  ASSERT_FALSE(events.empty());
  // The click has to be the newest event. The assertion above stops the test first if the history
  // is empty, since back() needs at least one element.
  EXPECT_EQ(events.back().params.at("PlayButtonClicked").asString(), "Play Button Clicked");

  // The buttons fade (0.5 s), then the sequence waits 0.8 s and fades for 0.8 s.
  const int frames = run.framesUntilSceneChanges(200);
  // 0.5 + 0.8 + 0.8 = 2.1 s, about 126 frames at 60 a second. The limit of 200 leaves room, and
  // the tolerance allows three frames either way.
  EXPECT_NEAR(frames / 60.0, 2.1, 0.05);
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  // Play leads to the street, the first place.
  EXPECT_EQ(LoadingScene::SceneNumber, kStreetIndex);
  EXPECT_EQ(run.logged("is not shipped yet"), 0);
  EXPECT_TRUE(run.runtime.device().keepScreenAwake());
}

// Follows the static bgMusic reference from the menu to a place and back. The object survives the
// way out, but the second visit puts a new one in its place.
TEST(MainMenu, KeepsOneMusicObjectAcrossScenesAndVisits) {
  FlowRun run;
  run.load(kMainMenuScene);
  run.runtime.tick();
  // Kept as a plain pointer to recognise the object later. After the menu is loaded again it is
  // only compared, not followed, because the object may be gone by then.
  SceneObject* first = MainMenuScript::bgMusic.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->keepAlive());

  run.load("2-BedRoomScene");
  run.runtime.tick();
  EXPECT_EQ(MainMenuScript::bgMusic.get(), first) << "the music plays on in the places";
  EXPECT_FALSE(run.component<AudioSource>("Music").isPlaying()) << "the place's own tune keeps quiet";

  // Switched off before the load, so the last check shows that a newly made music object takes
  // over the stored setting.
  GameManager::musicState = false;
  run.load(kMainMenuScene);
  run.runtime.runFrames(2);
  EXPECT_EQ(objectsNamed(run.runtime.scene(), "BGMusic"), 1);
  // The reference must point at the survivor in the scene. If it still held the old object, later
  // mute changes would miss the music being played.
  EXPECT_EQ(MainMenuScript::bgMusic.get(), run.runtime.scene().find("BGMusic"));
  EXPECT_NE(MainMenuScript::bgMusic.get(), first);
  EXPECT_TRUE(MainMenuScript::bgMusic->getComponent<AudioSource>()->muted());
}

// The counterpart of the test above: with no menu visited first there is no kept music, so the
// place must not silence its own.
TEST(MainMenu, AnAloneStartedPlaceKeepsItsOwnTune) {
  FlowRun run;
  run.load("2-BedRoomScene");
  run.runtime.tick();
  EXPECT_TRUE(run.component<AudioSource>("Music").isPlaying());
}

TEST(MainMenu, ReportsTheFirstStartOncePerInstallation) {
  // The folder has a fixed name, so it is emptied first. Preferences left by an interrupted run
  // would make the first start look like a later one.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "playtown-flow-first-start";
  std::filesystem::remove_all(dir);
  // Counts events that carry the key, whatever its value. The history covers the whole run, so an
  // unchanged 1 after the second visit means nothing was added.
  auto firstStarts = [](FlowRun& run) {
    int n = 0;
    for (const AnalyticsEvent& e : run.runtime.analytics().history()) n += e.params.count("FirstTimePlay");
    return n;
  };
  RuntimeOptions options = testing::shippedOptions();
  options.dataDir = dir;
  {
    // The braces end this run before the next one begins on the same data folder, as closing and
    // restarting the app would.
    FlowRun run(options);
    run.load(kMainMenuScene);
    run.runtime.tick();
    EXPECT_EQ(firstStarts(run), 1);
    EXPECT_EQ(run.runtime.preferences().getInt("Analytics"), 1);
    run.load(kMainMenuScene);
    run.runtime.tick();
    EXPECT_EQ(firstStarts(run), 1) << "not on a second visit";
  }
  {
    FlowRun later(options);
    later.load(kMainMenuScene);
    later.runtime.tick();
    EXPECT_EQ(firstStarts(later), 0) << "not on a later start";
  }
  std::filesystem::remove_all(dir);
}

TEST(MainMenu, RateUsOpensTheStorePageOfThisAppOnlyPastTheGrownUpsGate) {
  FlowRun run;
  run.load(kMainMenuScene);
  run.runtime.runSeconds(1.2);
  const std::string answers = "GrownUpsGate/Panel/Card/A";
  // A wrong answer: no page, no report.
  EXPECT_EQ(run.play(R"([{"press": "Canvas/RateUsButton"}])"), "");
  ASSERT_TRUE(GrownUpsGate::instance->isOpen());
  // Picks the next of the four answers and wraps round: with the right one at 3 the wrong one is
  // (3 + 1) % 4 = 0.
  const int wrong = (GrownUpsGate::instance->rightButton() + 1) % 4;
  // The answer's number completes the button path inside the JSON text; 2 gives
  // GrownUpsGate/Panel/Card/A2.
  EXPECT_EQ(run.play(R"([{"press": ")" + answers + std::to_string(wrong) + R"("}])"), "");
  EXPECT_TRUE(run.runtime.device().openedUrls().empty());
  auto reports = [&] {
    int n = 0;
    for (const AnalyticsEvent& e : run.runtime.analytics().history()) n += e.params.count("RateUs");
    return n;
  };
  EXPECT_EQ(reports(), 0);

  EXPECT_EQ(run.play(R"([{"press": "Canvas/RateUsButton"}])"), "");
  // Asked again after the gate is reopened, so the test does not rely on the right answer staying
  // on the same button.
  const int right = GrownUpsGate::instance->rightButton();
  EXPECT_EQ(run.play(R"([{"press": ")" + answers + std::to_string(right) + R"("}])"), "");
  const auto& urls = run.runtime.device().openedUrls();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=" + run.runtime.device().appIdentifier());
  EXPECT_EQ(reports(), 1);
  EXPECT_FALSE(run.component<Animator>("Canvas/RateUsButton").enabled());
  EXPECT_EQ(pressable(run), 5) << "the menu stays ready";
}

TEST(MainMenu, MoreGamesLeavesForTheSelectionScreenWithoutAnInterstitial) {
  FlowRun run;
  run.load(kMainMenuScene);
  run.runtime.runSeconds(0.2);  // usable while the title still arrives
  EXPECT_EQ(run.play(R"([{"press": "Canvas/MoreGamesButton"}])"), "");
  EXPECT_FALSE(run.component<Button>("Canvas/MoreGamesButton").interactable);
  run.runtime.runSeconds(1.2);
  EXPECT_EQ(pressable(run), 0) << "the slide-in does not wake the buttons of a menu being left";
  // 1.2 s have already run since the press, so leaving takes 1.6 s in all. That is 0.5 s less than
  // after the play button, whose buttons fade first.
  EXPECT_NEAR(run.framesUntilSceneChanges(200) / 60.0, 0.4, 0.05);
  EXPECT_EQ(run.sceneName(), kLoadingScene);
  EXPECT_EQ(LoadingScene::SceneNumber, kSelectionIndex);
  EXPECT_FALSE(GameManager::showAds);
}

}  // namespace
}  // namespace playtown
