// The disco as a child plays it: the shipped scene "DiscoScene" reached from its tile on the
// selection screen, its band playing the instruments put into their hands, and its piano.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/camera_controller.h"
#include "core/game_manager.h"
#include "core/interactable.h"
#include "core/placing_object_data.h"
#include "core/tap_component.h"
#include "economy/coin_get_script.h"
#include "economy/lock_script.h"
#include "economy/rewarded_video_script.h"
#include "flow/flow_run.h"
#include "flow/scene_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::dragSteps;
using testing::worldTarget;

using testing::FlowRun;

constexpr const char* kDisco = "DiscoScene";

Vec2 flat(const Vec3& p) { return {p.x, p.y}; }

void collect(SceneObject& o, std::vector<SceneObject*>& into) {
  into.push_back(&o);
  for (int i = 0; i < int(o.childCount()); ++i) collect(*o.child(i), into);
}

std::vector<SceneObject*> everyObject(Scene& scene) {
  std::vector<SceneObject*> all;
  for (SceneObject* root : scene.roots()) collect(*root, all);
  return all;
}

TEST(DiscoFlow, ItsTileOpensItDirectlyAndItsMoreGamesButtonLeadsBack) {
  FlowRun run;
  run.load(kSelectionScene);
  run.runtime.runSeconds(0.5);
  ASSERT_EQ(run.play(R"([{"tap": "Tiles/DiscoTile"}])"), "");
  // Frame by frame: the loading screen never comes between the tile and the disco.
  for (int frame = 0; frame < 180 && run.sceneName() != kDisco; ++frame) {
    ASSERT_NE(run.sceneName(), kLoadingScene) << "frame " << frame;
    run.runtime.runSeconds(1.0 / 60);
  }
  ASSERT_EQ(run.sceneName(), kDisco);
  run.runtime.runSeconds(1.5);
  // Leaving for another catalogue goes through the loading screen, as from every place.
  ASSERT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
  EXPECT_EQ(run.sceneName(), kSelectionScene);
}

class Disco : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.load(kDisco));
    run_.runtime.runSeconds(1.5);
  }
  float volume(const std::string& path) { return run_.component<AudioSource>(path).volume(); }
  // An instrument's music: its second child, wherever the instrument is.
  static float musicVolume(SceneObject& instrument) {
    return instrument.child(1)->getComponent<AudioSource>()->volume();
  }

  FlowRun run_;
};

TEST_F(Disco, EachInstrumentInABandHandPlaysUntilItIsTakenAway) {
  struct Case {
    const char* instrument;
    const char* player;
    const char* state;
  };
  const Case cases[] = {
      {"accordion", "Band/Player1", "AccordionAnim"},
      {"Cello", "Band/Player2", "AccordionAnim"},
      {"Saxophone", "Band/Player3", "SaxophoneAnimation"},
      {"Guitar", "Band/Player4", "SaxophoneAnimation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instrument);
    const std::string path = std::string("Instruments/") + c.instrument;
    SceneObject& instrument = run_.object(path);
    Animator& player = run_.component<Animator>(c.player);
    EXPECT_EQ(musicVolume(instrument), 0) << "silent on the floor";
    const Vec2 hands = flat(run_.object(std::string(c.player) + "/Hands").position()) + Vec2{0, 0.5f};
    ASSERT_EQ(run_.play(dragSteps(flat(instrument.transformPoint({0, 0.4f})), hands)), "");
    ASSERT_EQ(instrument.parent(), &run_.object(std::string(c.player) + "/Hands/Grip"));
    EXPECT_EQ(player.currentState(), c.state);
    EXPECT_GT(musicVolume(instrument), 0) << "its music is heard";

    ASSERT_EQ(run_.play(dragSteps(flat(instrument.transformPoint({0, 0.4f})), {-8.0f, -4.3f})), "");
    EXPECT_NE(instrument.parent(), &run_.object(std::string(c.player) + "/Hands/Grip"));
    EXPECT_EQ(player.currentState(), "Idle");
    EXPECT_EQ(musicVolume(instrument), 0);
  }
}

// The piano's music is "PianoMusic": it loops silently from the start and is heard while the
// child plays the piano, through no loop of the piano's own.
TEST_F(Disco, ThePianoIsSilentAtOpenAndHeardThroughItsMusicWhilePlayed) {
  AudioSource& piano = run_.component<AudioSource>("PianoMusic");
  EXPECT_EQ(piano.volume(), 0);
  EXPECT_TRUE(piano.isPlaying()) << "silent, but on the beat from the start";
  EXPECT_TRUE(run_.component<AudioSource>("Music").isPlaying()) << "the disco's own music";
  EXPECT_FALSE(run_.object("Piano/Notes").activeSelf());
  for (bool played : {true, false, true}) {
    SCOPED_TRACE(played ? "tapped on" : "tapped off");
    ASSERT_EQ(run_.play(R"([{"tap": "Piano"}, {"wait": 0.5}])"), "");
    EXPECT_EQ(run_.object("Piano/Notes").activeSelf(), played);
    EXPECT_EQ(piano.volume(), played ? 1 : 0);
    EXPECT_TRUE(piano.isPlaying());
    AudioSource* own = run_.object("Piano").getComponent<AudioSource>();
    EXPECT_FALSE(own && own->isPlaying() && own->clip) << "no second piano tune";
  }
}

// Every tap on the DJ desk scratches the record and spins the records to the next tune, round
// and round.
TEST_F(Disco, TheDjDeskScratchesToTheNextTuneOnEveryTap) {
  Animator& desk = run_.component<Animator>("DJDesk");
  const char* tunes[] = {"TuneOne", "TuneTwo", "TuneThree", "TuneOne"};
  int taps = 0;
  for (const char* tune : tunes) {
    SCOPED_TRACE(tune);
    ASSERT_EQ(run_.play(R"([{"tap": "DJDesk"}, {"wait": 0.3}])"), "");
    EXPECT_EQ(desk.currentState(), tune);
    EXPECT_EQ(run_.soundsPlayed("dj_scratch.wav"), ++taps);
  }
}

// A place opened with sound off has every sound paused by the pause popup; once the child
// switches sound on again there, the piano she plays is heard.
TEST(DiscoSound, ThePianoIsHeardOnceSoundIsSwitchedBackOn) {
  FlowRun run;
  GameManager::soundState = false;
  ASSERT_TRUE(run.load(kDisco));
  run.runtime.runSeconds(1.5);
  ASSERT_EQ(run.play(R"([{"press": "PauseButtonCanvas/SettingButton"}, {"wait": 0.3},
                         {"press": "PausePopUp/Card/Sound"}, {"wait": 0.3},
                         {"press": "PausePopUp/Card/Resume"}, {"wait": 0.5},
                         {"tap": "Piano"}, {"wait": 0.5}])"),
            "");
  ASSERT_TRUE(GameManager::soundState);
  AudioSource& piano = run.component<AudioSource>("PianoMusic");
  EXPECT_EQ(piano.volume(), 1);
  EXPECT_FALSE(piano.muted());
  EXPECT_TRUE(piano.isPlaying());
}

// The disco remembers how it was left: an instrument in a band player's hands is there again
// when the child comes back through the selection screen.
TEST(DiscoSaving, AnInstrumentLeftInTheBandsHandsIsThereOnTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-disco-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kDisco));
    run.runtime.runSeconds(1.5);
    SceneObject& sax = run.object("Instruments/Saxophone");
    const Vec2 hands = flat(run.object("Band/Player3/Hands").position()) + Vec2{0, 0.5f};
    ASSERT_EQ(run.play(dragSteps(flat(sax.transformPoint({0, 0.4f})), hands)), "");
    ASSERT_EQ(sax.parent(), &run.object("Band/Player3/Hands/Grip"));
    ASSERT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
    ASSERT_EQ(run.sceneName(), kSelectionScene);
    ASSERT_EQ(run.play(R"([{"wait": 0.5}, {"tap": "Tiles/DiscoTile"}, {"wait": 4.0}])"), "");
    ASSERT_EQ(run.sceneName(), kDisco);
    SceneObject* again = run.runtime.scene().find("Band/Player3/Hands/Grip/Saxophone");
    EXPECT_NE(again, nullptr) << "the saxophone is back in her hands";
  }
  fs::remove_all(dir);
}

// The piano, the lights and the DJ desk are as she left them: the piano she left playing is heard.
TEST(DiscoSaving, ThePianoLeftPlayingAndTheLightsLeftOnAreSoOnTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-disco-switches-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kDisco));
    run.runtime.runSeconds(1.5);
    ASSERT_EQ(run.play(R"([{"tap": "Piano"}, {"wait": 0.3}, {"tap": "DiscoLightLeft"}, {"wait": 0.3},
                           {"tap": "DJDesk"}, {"wait": 0.3}, {"tap": "DJDesk"}, {"wait": 0.3},
                           {"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0},
                           {"wait": 0.5}, {"tap": "Tiles/DiscoTile"}, {"wait": 4.0}])"),
              "");
    ASSERT_EQ(run.sceneName(), kDisco);
    EXPECT_TRUE(run.object("Piano/Notes").activeSelf());
    EXPECT_EQ(run.component<AudioSource>("PianoMusic").volume(), 1) << "the piano is heard";
    EXPECT_FALSE(run.component<SwitcherObject>("DiscoLightLeft").touchCount) << "the left light is on";
    EXPECT_TRUE(run.component<SwitcherObject>("DiscoLightRight").touchCount) << "the right one off";
    EXPECT_EQ(run.component<StateChangerObject>("DJDesk").touchCount, 2);
  }
  fs::remove_all(dir);
}

// The video button drifts about the top of the screen in both minigame places, below the ads
// banner. Wherever the camera has scrolled and wherever the button has drifted, it covers
// nothing a child plays with: no prop, tappable thing, coin, padlock or place a prop lands on, on
// a wide screen or a squarer one.
TEST(MinigameVideoButton, ItsDriftCoversNoTargetAtAnyScrollOrScreen) {
  struct Case {
    const char* scene;
    Vec2 screen;
  };
  const Case cases[] = {
      {kDisco, {1280, 720}},
      {kDisco, {1024, 768}},
      {"HomeScene", {1280, 720}},
      {"HomeScene", {1024, 768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(int(c.screen.x)) + "x" +
                 std::to_string(int(c.screen.y)));
    FlowRun run;
    run.runtime.setScreenSize(c.screen);
    ASSERT_TRUE(run.load(c.scene));
    run.runtime.runSeconds(1.5);
    auto& video = run.component<RewardedVideoScript>("RewardedVideo");
    auto& button = run.component<RectTransform>("VideoCanvas/RewardedVideoButton");
    auto& pan = run.component<CameraController>("Main Camera");
    Camera* camera = Camera::main(run.runtime.scene());
    ASSERT_NE(camera, nullptr);
    std::vector<Collider2D*> targets;
    for (SceneObject* o : everyObject(run.runtime.scene())) {
      if (!o->activeInHierarchy() || o->compareTag("Ground") || o->compareTag("Ceiling")) continue;
      const bool played = o->getComponent<Interactable>() || o->getComponent<TapComponent>() ||
                          o->getComponent<CoinGetScript>() || o->getComponent<LockScript>() ||
                          o->getComponent<PlacingObjectData>();
      if (!played) continue;
      for (Collider2D* collider : o->getComponents<Collider2D>())
        if (collider->enabled()) targets.push_back(collider);
    }
    ASSERT_GT(targets.size(), 10u);
    for (float cameraX :
         {pan.minimum_CameraX, (pan.minimum_CameraX + pan.maximum_CameraX) / 2, pan.maximum_CameraX}) {
      Vec3 at = camera->object().position();
      camera->object().setPosition({cameraX, at.y, at.z});
      for (Vec2 drift : {Vec2{video.minX, video.minY}, Vec2{video.maxX, video.minY},
                         Vec2{video.minX, video.maxY}, Vec2{video.maxX, video.maxY}}) {
        button.anchoredPosition = drift;
        const Rect r = button.screenRect();
        // The banner is a strip across the middle of the top edge, 540 x 66 canvas units from
        // 3 units below the top (the canvas is 720 units high): the button drifts below it.
        const float unit = c.screen.y / 720;
        const bool besideBanner =
            r.x + r.w <= c.screen.x / 2 - 270 * unit || r.x >= c.screen.x / 2 + 270 * unit;
        EXPECT_TRUE(besideBanner || r.y + r.h <= c.screen.y - 69 * unit)
            << "the button drifted to " << drift.x << ", " << drift.y << " reaches under the banner";
        for (int i = 0; i <= 8; ++i)
          for (int j = 0; j <= 8; ++j) {
            const Vec3 p = camera->screenToWorldPoint({r.x + r.w * i / 8, r.y + r.h * j / 8, 0});
            for (Collider2D* collider : targets)
              EXPECT_FALSE(collider->overlapPoint({p.x, p.y}))
                  << collider->object().name() << " under the button at camera x " << cameraX;
          }
      }
    }
  }
}

// The video button's popups in both minigame places: while one is open the place's props, its
// more-games button and the video button itself rest; every way to close it gives the place back
// with the button drifting again.
TEST(MinigameVideoButton, ItsPopupsRestThePlaceUntilTheyClose) {
  struct Case {
    const char* scene;
    const char* prop;  // a prop the child may drag, resting while a popup is open
    const char* answer;
    const char* closing;
    const char* popupLeft;  // the popup the answer leaves open until it is closed
  };
  const Case cases[] = {
      {kDisco, "Instruments/Guitar", "VideoCanvas/VideoAdPopUp/Panel/NoButton", nullptr, nullptr},
      {kDisco, "Instruments/Guitar", "VideoCanvas/VideoAdPopUp/Panel/YesButton",
       "VideoCanvas/RewardedVideoNotAvailablePopUp/Panel/OkButton",
       "VideoCanvas/RewardedVideoNotAvailablePopUp"},
      {"HomeScene", "Toys/Sledge", "VideoCanvas/VideoAdPopUp/Panel/NoButton", nullptr, nullptr},
      {"HomeScene", "Toys/Sledge", "VideoCanvas/VideoAdPopUp/Panel/YesButton",
       "VideoCanvas/RewardedVideoNotAvailablePopUp/Panel/OkButton",
       "VideoCanvas/RewardedVideoNotAvailablePopUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ", " + c.answer);
    FlowRun run;
    ASSERT_TRUE(run.load(c.scene));
    run.runtime.runSeconds(1.5);
    auto& prop = run.component<Interactable>(c.prop);
    auto& moreGames = run.component<Button>("FlowCanvas/MoreGamesButton");
    ASSERT_EQ(run.play(R"([{"press": "VideoCanvas/RewardedVideoButton"}, {"wait": 0.3}])"), "");
    EXPECT_TRUE(run.object("VideoCanvas/VideoAdPopUp").activeSelf());
    EXPECT_FALSE(run.object("VideoCanvas/RewardedVideoButton").activeSelf());
    EXPECT_FALSE(prop.isAllowToDrag);
    EXPECT_FALSE(moreGames.interactable);
    ASSERT_EQ(run.play(std::string(R"([{"press": ")") + c.answer + R"("}, {"wait": 0.3}])"), "");
    EXPECT_FALSE(run.object("VideoCanvas/VideoAdPopUp").activeSelf());
    if (c.closing) {
      EXPECT_TRUE(run.object(c.popupLeft).activeSelf());
      EXPECT_FALSE(prop.isAllowToDrag);
      ASSERT_EQ(run.play(std::string(R"([{"press": ")") + c.closing + R"("}, {"wait": 0.3}])"), "");
      EXPECT_FALSE(run.object(c.popupLeft).activeSelf());
    }
    EXPECT_TRUE(prop.isAllowToDrag);
    EXPECT_TRUE(moreGames.interactable);
    EXPECT_TRUE(run.object("VideoCanvas/RewardedVideoButton").activeSelf());
    EXPECT_TRUE(run.component<Button>("VideoCanvas/RewardedVideoButton").interactable);
  }
}

// While the padlock's unlock popup is open, the video button rests with the rest of the place.
TEST(MinigameVideoButton, ItRestsWhileAPadlocksPopupIsOpen) {
  struct Case {
    const char* scene;
    const char* padlock;
  };
  const Case cases[] = {{kDisco, "DiscoSmokeLock"}, {"HomeScene", "HomeDogHouseLock"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    FlowRun run;
    ASSERT_TRUE(run.load(c.scene));
    run.runtime.runSeconds(1.5);
    auto& video = run.component<Button>("VideoCanvas/RewardedVideoButton");
    ASSERT_TRUE(video.interactable);
    ASSERT_EQ(run.play(std::string(R"([{"tap": ")") + c.padlock + R"("}, {"wait": 0.5}])"), "");
    ASSERT_TRUE(run.object("EconomyCanvas/UnlockPopUp").activeSelf());
    EXPECT_FALSE(video.interactable);
    ASSERT_EQ(run.play(R"([{"press": "EconomyCanvas/UnlockPopUp/Panel/CloseButton"}, {"wait": 0.5}])"), "");
    EXPECT_TRUE(video.interactable);
  }
}

// Each minigame place plays its own music: the menu's music, kept through the scenes, rests
// while the child is there and plays on once she is back at the selection screen; the pause
// popup's music switch silences the place's music and brings it back.
TEST(MinigameMusic, ThePlacesOwnMusicPlaysAloneAndFollowsTheMusicSwitch) {
  struct Case {
    const char* scene;
    const char* tile;
  };
  const Case cases[] = {{kDisco, "Tiles/DiscoTile"}, {"HomeScene", "Tiles/HomeTile"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    FlowRun run;
    ASSERT_TRUE(run.load(kMainMenuScene));
    run.runtime.runSeconds(1.0);
    ASSERT_TRUE(run.load(kSelectionScene));
    run.runtime.runSeconds(0.5);
    ASSERT_EQ(run.play(std::string(R"([{"tap": ")") + c.tile + R"("}, {"wait": 4.0}])"), "");
    ASSERT_EQ(run.sceneName(), c.scene);
    AudioSource& menuMusic = run.component<AudioSource>("BGMusic");
    AudioSource& music = run.component<AudioSource>("Music");
    EXPECT_FALSE(menuMusic.isPlaying()) << "one tune at a time";
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.muted());
    const std::string musicSwitch = R"([{"press": "PauseButtonCanvas/SettingButton"}, {"wait": 0.3},
                                        {"press": "PausePopUp/Card/Music"}, {"wait": 0.3},
                                        {"press": "PausePopUp/Card/Resume"}, {"wait": 0.3}])";
    ASSERT_EQ(run.play(musicSwitch), "");
    EXPECT_TRUE(music.muted()) << "music off";
    ASSERT_EQ(run.play(musicSwitch), "");
    EXPECT_FALSE(music.muted()) << "music on again";
    EXPECT_TRUE(music.isPlaying());
    ASSERT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
    ASSERT_EQ(run.sceneName(), kSelectionScene);
    EXPECT_TRUE(run.component<AudioSource>("BGMusic").isPlaying()) << "the menu's music plays on";
  }
}

// A place opened with music off is quiet; switching music on in its pause popup is heard at once.
TEST(MinigameMusic, MusicSwitchedOnInAPlaceOpenedWithoutItIsHeard) {
  FlowRun run;
  GameManager::musicState = false;
  ASSERT_TRUE(run.load(kDisco));
  run.runtime.runSeconds(1.5);
  AudioSource& music = run.component<AudioSource>("Music");
  EXPECT_TRUE(!music.isPlaying() || music.muted()) << "quiet";
  ASSERT_EQ(run.play(R"([{"press": "PauseButtonCanvas/SettingButton"}, {"wait": 0.3},
                         {"press": "PausePopUp/Card/Music"}, {"wait": 0.3},
                         {"press": "PausePopUp/Card/Resume"}, {"wait": 0.3}])"),
            "");
  ASSERT_TRUE(GameManager::musicState);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(music.muted());
}

}  // namespace
}  // namespace playtown

namespace playtown {
namespace {

// The glitter ball answers each tap with its sparkle sound once and one burst of sparkles, though
// both the tap and the start of its spin ask for them; a second tap after the spin gives a second
// of each.
TEST_F(Disco, TheGlitterBallSparklesOnceForEachTap) {
  ParticleSystem& sparkles = run_.component<ParticleSystem>("GlitterSparkles");
  for (int taps = 1; taps <= 2; ++taps) {
    SCOPED_TRACE(taps);
    ASSERT_EQ(run_.play(R"([{"tap": "GlitterBall"}])"), "");
    int bursts = 0;
    bool was = false;
    for (int frame = 0; frame < 150; ++frame) {  // the spin lasts 2 s
      run_.runtime.runSeconds(1.0 / 60);
      bursts += sparkles.isPlaying() && !was;
      was = sparkles.isPlaying();
    }
    EXPECT_EQ(run_.soundsPlayed("select_sparkle.wav"), taps);
    EXPECT_EQ(bursts, 1);
    EXPECT_LE(sparkles.particleCount(), 0) << "the burst is over";
  }
}

}  // namespace
}  // namespace playtown
