// The lobby as a child plays it: the shipped scene "3-LobbyScene", driven through scripted
// gestures at the fixed frame time, checked on the objects the gestures moved.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/host.h"
#include "core/interactable.h"
#include "economy/locker_object.h"
#include "flow/flow_run.h"
#include "flow/scene_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"
#include "props/exhaust_script.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"

namespace playtown {
namespace {

using testing::FlowRun;

constexpr const char* kLobby = "3-LobbyScene";

std::string world(Vec2 p) {
  char text[96];
  std::snprintf(text, sizeof text, R"({"world": [%.4f, %.4f]})", p.x, p.y);
  return text;
}

class Lobby : public ::testing::Test {
 protected:
  Lobby() = default;
  explicit Lobby(RuntimeOptions options) : run_(std::move(options)) {}
  void SetUp() override { loadLobby(); }

  // A fresh lobby, as a child finds it once its fader and bar have arrived; a popup left open
  // by the case before (its time scale 0) does not carry over.
  void loadLobby() {
    LoadingScene::SceneNumber = 0;
    ASSERT_TRUE(run_.load(kLobby));
    ASSERT_EQ(play(R"([{"timeScale": 1}, {"wait": 1.2}])"), "");
  }
  std::string play(const std::string& steps) { return run_.play(steps); }
  std::string tap(Vec2 p) { return play("[{\"tap\": " + world(p) + "}]"); }
  std::string wait(double seconds) { return play("[{\"wait\": " + std::to_string(seconds) + "}]"); }
  // A finger down at `from`, moved to `to` over half a second, lifted, then time to land.
  std::string drag(Vec2 from, Vec2 to) {
    return play("[{\"drag\": " + world(from) + ", \"to\": " + world(to) +
                ", \"seconds\": 0.5}, {\"wait\": 0.8}]");
  }

  // A missing object ends the test with its path (GoogleTest reports the exception).
  SceneObject& object(const std::string& path) {
    SceneObject* o = run_.runtime.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  Vec2 at(const std::string& path) {
    const Vec3 p = object(path).position();
    return {p.x, p.y};
  }
  std::string parentPath(const std::string& path) {
    SceneObject* parent = object(path).parent();
    return parent ? parent->path() : "";
  }

  FlowRun run_;
};

// Each door opens on a tap; the way behind it takes a tap only half a second later, and then
// leads to its place through the loading screen (a place not shipped yet keeps the child here).
TEST_F(Lobby, EachDoorOpensAndItsWayLeadsOnOnlyAfterHalfASecond) {
  struct Case {
    const char* door;
    int sceneNumber;
  } cases[] = {{"Doors/StreetDoor", 1}, {"Doors/BedroomDoor", 2}, {"Doors/KitchenDoor", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door);
    loadLobby();
    const std::string way = std::string(c.door) + "/Way";
    const Vec2 door = at(c.door);
    const Vec2 wayAt = {at(way).x + 0.05f, at(way).y + 1.2f};
    ASSERT_FALSE(object(way).activeInHierarchy()) << "the way is hidden while the door is shut";

    ASSERT_EQ(tap({door.x, door.y + 1.5f}), "");
    EXPECT_TRUE(object(std::string(c.door) + "/Open").activeSelf());
    EXPECT_FALSE(object(std::string(c.door) + "/Closed").activeSelf());
    EXPECT_TRUE(object(way).activeInHierarchy());
    EXPECT_FALSE(object(way).getComponent<BoxCollider2D>()->enabled()) << "not yet";

    // Too early: the way does not answer and the lobby stays as it was.
    ASSERT_EQ(wait(0.2), "");
    ASSERT_EQ(tap(wayAt), "");
    ASSERT_EQ(wait(1.8), "");
    EXPECT_EQ(run_.sceneName(), kLobby);
    EXPECT_EQ(LoadingScene::SceneNumber, 0);
    EXPECT_TRUE(object(way).getComponent<BoxCollider2D>()->enabled()) << "live after half a second";

    const std::string target = catalogueScene(c.sceneNumber).value_or("");
    const bool shipped = isSceneShipped(run_.runtime, target);
    ASSERT_EQ(tap(wayAt), "");
    ASSERT_EQ(wait(6.5), "");
    if (shipped) {
      EXPECT_EQ(run_.sceneName(), target);
    } else {
      EXPECT_EQ(run_.sceneName(), kLobby);
      EXPECT_EQ(run_.logged("\"" + target + "\" is not shipped yet; staying here"), 1);
    }
  }
}

// A tap on the open door's leaf shuts it again, and hides the way with its collider off.
TEST_F(Lobby, AnOpenDoorShutsOnATapOnItsLeaf) {
  const Vec2 door = at("Doors/KitchenDoor");
  ASSERT_EQ(tap({door.x, door.y + 1.5f}), "");
  ASSERT_EQ(wait(0.7), "");
  ASSERT_EQ(tap({door.x - 0.75f, door.y + 1.5f}), "");
  ASSERT_EQ(wait(0.2), "");
  EXPECT_FALSE(object("Doors/KitchenDoor/Open").activeSelf());
  EXPECT_TRUE(object("Doors/KitchenDoor/Closed").activeSelf());
  EXPECT_FALSE(object("Doors/KitchenDoor/Way").activeInHierarchy());
  EXPECT_EQ(run_.sceneName(), kLobby);
}

// While the curtains move a tap does nothing; once they have opened the next tap closes them.
TEST_F(Lobby, TheCurtainsTakeNoTapWhileTheyMove) {
  Animator& curtains = *object("Curtains").getComponent<Animator>();
  const Vec2 left = {-1.2f, 2.5f};
  ASSERT_EQ(tap(left), "");
  EXPECT_EQ(curtains.currentState(), "CurtainOpen");
  EXPECT_FALSE(object("Curtains/Left").getComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(object("Curtains/Right").getComponent<BoxCollider2D>()->enabled());
  ASSERT_EQ(wait(0.2), "");
  ASSERT_EQ(tap(left), "");
  EXPECT_EQ(curtains.currentState(), "CurtainOpen") << "the tap half way does not turn them round";
  ASSERT_EQ(wait(1.0), "");
  EXPECT_TRUE(object("Curtains/Left").getComponent<BoxCollider2D>()->enabled());
  ASSERT_EQ(tap({-1.8f, 2.5f}), "");
  EXPECT_EQ(curtains.currentState(), "CurtainClose");
}

// The television silences the music kept from the menu while it shows, and gives it back.
TEST_F(Lobby, TheTelevisionMutesTheMusicAndGivesItBack) {
  ASSERT_TRUE(run_.load(kMainMenuScene));
  ASSERT_EQ(play(R"([{"wait": 0.5}, {"load": "3-LobbyScene"}, {"wait": 1.2}])"), "");
  SceneObject* music = run_.runtime.scene().findByName("BGMusic");
  ASSERT_NE(music, nullptr) << "the menu's music came along";
  AudioSource& tune = *music->getComponent<AudioSource>();
  const float volume = tune.volume();
  ASSERT_GT(volume, 0.0f);
  EXPECT_FALSE(object("Music").getComponent<AudioSource>()->isPlaying()) << "one tune at a time";

  const Vec2 tv = at("Television");
  ASSERT_EQ(tap({tv.x, tv.y + 0.95f}), "");
  ASSERT_EQ(wait(0.3), "");
  EXPECT_TRUE(object("Television/Show").activeSelf());
  EXPECT_FLOAT_EQ(tune.volume(), 0.0f);
  EXPECT_TRUE(object("Television").getComponent<AudioSource>()->isPlaying()) << "the television's own tune";

  ASSERT_EQ(tap({tv.x, tv.y + 0.95f}), "");
  ASSERT_EQ(wait(0.3), "");
  EXPECT_FALSE(object("Television/Show").activeSelf());
  EXPECT_FLOAT_EQ(tune.volume(), volume);
  EXPECT_FALSE(object("Television").getComponent<AudioSource>()->isPlaying());
}

// The guitar in the band bear's paws sets him playing, loud and sparkling; taken away, he goes
// back to his rest, the guitar falls silent and its notes stop.
TEST_F(Lobby, TheBandBearPlaysTheGuitarOnTheStageAndStopsWhenItIsTaken) {
  Animator& bear = *object("Stage/BandBear").getComponent<Animator>();
  ASSERT_EQ(bear.currentState(), "BearIdle");
  const Vec2 guitar = at("Props/Guitar");
  const Vec2 paws = at("Stage/BandBear/Hands");
  ASSERT_EQ(drag({guitar.x, guitar.y + 0.8f}, {paws.x, paws.y + 0.3f}), "");
  const std::string held = "Stage/BandBear/Hands/Point/Guitar";
  ASSERT_EQ(parentPath(held), "Stage/BandBear/Hands/Point");
  EXPECT_EQ(bear.currentState(), "SaxophoneAnimation");
  EXPECT_FLOAT_EQ(object(held + "/Music").getComponent<AudioSource>()->volume(), 1.0f);
  EXPECT_TRUE(object(held + "/Notes").getComponent<ParticleSystem>()->isPlaying());

  const Vec2 now = at(held);
  ASSERT_EQ(drag({now.x, now.y + 0.5f}, {3.0f, -4.0f}), "");
  ASSERT_EQ(parentPath("Guitar"), "") << "on the floor";
  EXPECT_EQ(bear.currentState(), "BearIdle");
  EXPECT_FLOAT_EQ(object("Guitar/Music").getComponent<AudioSource>()->volume(), 0.0f);
  EXPECT_FALSE(object("Guitar/Notes").getComponent<ParticleSystem>()->isPlaying());
}

// The cloakroom cabinet is locked: its scarf and boots are hidden inside and cannot be taken,
// and a finger on it asks for coins instead.
TEST_F(Lobby, TheLockedCabinetKeepsItsContents) {
  const std::string scarf = "CabinetInside/TopShelf/Point/Scarf";
  EXPECT_FALSE(object(scarf).activeInHierarchy());
  EXPECT_FALSE(object(scarf).getComponent<Interactable>()->isAllowToDrag);
  const Vec2 from = at(scarf);
  ASSERT_EQ(drag({from.x, from.y + 0.35f}, {0.0f, -3.8f}), "");
  EXPECT_EQ(parentPath(scarf), "CabinetInside/TopShelf/Point");
  EXPECT_EQ(object("Cabinet").getComponent<LockerObject>()->CurrentState(), lockerState::close);
  EXPECT_TRUE(object("EconomyCanvas/UnlockPopUp").activeSelf()) << "the padlock asks for coins";
}

// Unlocked, the cabinet opens on a tap and its contents can be taken out; shut again, what
// stayed inside is hidden and out of reach, and what was taken out stays in play.
TEST_F(Lobby, TheUnlockedCabinetOpensAndShutsOnItsContents) {
  const Vec2 cabinet = {-6.15f, -0.7f};
  ASSERT_EQ(tap(cabinet), "");  // the padlock: the unlock popup
  ASSERT_EQ(wait(0.5), "");
  ASSERT_TRUE(object("EconomyCanvas/UnlockPopUp").activeSelf());
  ASSERT_EQ(play(R"([{"press": "EconomyCanvas/UnlockPopUp/Panel/UnlockButton"}, {"wait": 1.5}])"), "");
  ASSERT_FALSE(object("LobbyCabinetLock").activeSelf()) << "the padlock is gone";

  ASSERT_EQ(tap(cabinet), "");
  ASSERT_EQ(wait(0.3), "");
  LockerObject& locker = *object("Cabinet").getComponent<LockerObject>();
  EXPECT_EQ(locker.CurrentState(), lockerState::open);
  const std::string boots = "CabinetInside/BottomShelf/Point/Boots";
  ASSERT_TRUE(object(boots).activeInHierarchy());
  const Vec2 from = at(boots);
  ASSERT_EQ(drag({from.x, from.y + 0.35f}, {0.0f, -3.8f}), "");
  EXPECT_EQ(parentPath("Boots"), "") << "taken out onto the floor";

  ASSERT_EQ(tap(cabinet), "");
  ASSERT_EQ(wait(0.3), "");
  EXPECT_EQ(locker.CurrentState(), lockerState::close);
  const std::string scarf = "CabinetInside/TopShelf/Point/Scarf";
  EXPECT_FALSE(object(scarf).activeInHierarchy());
  EXPECT_FALSE(object(scarf).getComponent<Interactable>()->isAllowToDrag);
  EXPECT_TRUE(object("Boots").activeInHierarchy());
  EXPECT_TRUE(object("Boots").getComponent<Interactable>()->isAllowToDrag);
}

// The lobby's holders take what a child brings them, each with its own sound: a hat on a free
// hook, a parcel on the shoe rack, a suitcase on the sofa, flowers on an armchair.
TEST_F(Lobby, PropsLandOnTheHoldersWithTheirSounds) {
  struct Case {
    const char* prop;
    Vec2 grip;  // above the prop's foot
    Vec2 drop;
    const char* point;
    const char* sound;
  } cases[] = {
      {"Props/Letter", {0, 0.3f}, {-7.05f, 2.2f}, "Hall/CoatHooks/Point[3]", "pop.wav"},
      {"Props/Parcel", {0, 0.35f}, {-8.5f, -1.3f}, "Hall/ShoeRack/Point[1]", "toy_box.wav"},
      {"Props/Suitcase", {0, 0.4f}, {0.1f, -1.2f}, "Lounge/Sofa/Point[1]", "place_thud.wav"},
      {"Props/Flowers", {0, 0.5f}, {6.45f, -1.2f}, "Lounge/Armchair2/Point", "place_thud.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    loadLobby();
    const std::string name = object(c.prop).name();
    const Vec2 from = at(c.prop);
    const int before = run_.soundsPlayed(c.sound);
    ASSERT_EQ(drag({from.x + c.grip.x, from.y + c.grip.y}, c.drop), "");
    const std::string landed = std::string(c.point) + "/" + name;
    ASSERT_EQ(parentPath(landed), c.point);
    const Vec2 there = at(landed), point = at(c.point);
    EXPECT_NEAR(there.x, point.x, 1e-3f);
    EXPECT_NEAR(there.y, point.y, 1e-3f);
    EXPECT_EQ(run_.soundsPlayed(c.sound), before + 1);
  }
}

// A character from the bar sits on the sofa or an armchair where the child lets go of her.
TEST_F(Lobby, CharactersTakeTheSeatsOfTheLounge) {
  struct Case {
    Vec2 drop;
    const char* seat;
  } cases[] = {
      {{-1.0f, -0.9f}, "Lounge/Sofa/Point"},
      {{2.5f, -0.9f}, "Lounge/Armchair/Point"},
      {{6.45f, -0.9f}, "Lounge/Armchair2/Point"},
      // Let go with the finger on the cushions, where a child aims.
      {{-1.0f, -1.8f}, "Lounge/Sofa/Point"},
      {{2.5f, -1.8f}, "Lounge/Armchair/Point"},
      {{6.45f, -1.8f}, "Lounge/Armchair2/Point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seat);
    loadLobby();
    ASSERT_EQ(play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
                       {"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
                   world(c.drop) + R"(, "seconds": 0.5}, {"wait": 0.8}])"),
              "");
    EXPECT_EQ(parentPath(std::string(c.seat) + "/Leo"), c.seat);
  }
}

// Nothing a child taps in the lobby stays silent: each answers with its own sound.
TEST_F(Lobby, EveryTapAnswersWithASound) {
  struct Case {
    const char* what;
    Vec2 at;
    const char* sound;
  } cases[] = {
      {"the bedroom door", {-4.0f, -0.2f}, "door_open.wav"},
      {"a curtain", {-1.2f, 2.5f}, "curtain.wav"},
      {"the wall lamp", {3.3f, 2.3f}, "switch_click.wav"},
      {"the star lamp", {-6.15f, 1.2f}, "switch_click.wav"},
      {"the television", {4.6f, -1.15f}, "switch_click.wav"},
      {"the aquarium", {-2.35f, -1.25f}, "pop.wav"},
      {"the band bear's head", {8.4f, -0.44f}, "pop_high.wav"},
      {"the fan switch", {7.65f, 2.17f}, "switch_click.wav"},
      {"the wall clock", {-4.0f, 2.55f}, "button_tap.wav"},
      {"the cabinet's padlock", {-6.15f, -0.7f}, "padlock_tap.wav"},
      {"the accordion's padlock", {9.2f, -3.45f}, "padlock_tap.wav"},
      {"the suitcase", {-8.9f, -3.4f}, "whoosh.wav"},
      {"the guitar", {6.4f, -3.15f}, "pop_high.wav"},
      {"the cat", {0.7f, -3.05f}, "giggle_aya_2.wav"},
      {"a coin", {-1.5f, -3.0f}, "coin_rise.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadLobby();
    const int before = run_.soundsPlayed(c.sound);
    ASSERT_EQ(tap(c.at), "");
    ASSERT_EQ(wait(1.5), "");  // a coin rings as it reaches the counter
    EXPECT_EQ(run_.soundsPlayed(c.sound), before + 1);
  }
}

// The lobby as the child left it when she comes back from the street: the lamps, the television
// and the aquarium's fish as she set them (a fresh place's data folder of its own, so the doors
// save and the return restores). The fan always starts off, whatever it was.
class LobbyReturn : public Lobby {
 protected:
  static RuntimeOptions withDataDir() {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir =
        std::filesystem::temp_directory_path() / ("playtown-lobby-return-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.dataDir);
    return options;
  }
  void TearDown() override { std::filesystem::remove_all(run_.runtime.options().dataDir); }
  std::string sprite(const std::string& path) {
    return object(path).getComponent<SpriteRenderer>()->sprite->name;
  }
  // Out through the street door, then back through the street's house door.
  void goOutAndComeBack() {
    const Vec2 door = at("Doors/StreetDoor");
    ASSERT_EQ(tap({door.x, door.y + 1.5f}), "");
    ASSERT_EQ(wait(0.7), "");
    ASSERT_EQ(play(R"([{"tap": "Doors/StreetDoor/Way"}, {"wait": 5.7}])"), "");
    ASSERT_EQ(run_.sceneName(), "1-OutDoorScene");
    ASSERT_EQ(play(R"([{"wait": 1.2}, {"tap": "Door"}, {"wait": 5.7}])"), "");
    ASSERT_EQ(run_.sceneName(), kLobby);
    ASSERT_EQ(wait(1.2), "");  // the restore comes one second after the lobby opens
  }

  LobbyReturn() : Lobby(withDataDir()) {}
};

TEST_F(LobbyReturn, TheLampsTheTelevisionAndTheFishComeBackAsLeft) {
  struct Switch {
    const char* path;
    Vec2 tap;
    const char* shows;  // an object shown while on; "" for a particle switch
  } switches[] = {
      {"WallLamp", {3.3f, 2.3f}, "WallLamp/Light"},
      {"StarLamp", {-6.15f, 1.2f}, ""},
      {"Television", {4.6f, -1.15f}, "Television/Show"},
  };
  for (const Switch& s : switches) ASSERT_EQ(tap(s.tap), "") << s.path;
  ASSERT_EQ(wait(0.3), "");

  // Every tap on the aquarium shows other fish, the first one too.
  const Vec2 aquarium = {-2.35f, -1.25f};
  const std::string fish = sprite("Aquarium");
  ASSERT_EQ(tap(aquarium), "");
  const std::string afterOne = sprite("Aquarium");
  EXPECT_NE(afterOne, fish) << "the first tap changes the picture";
  ASSERT_EQ(tap(aquarium), "");
  const std::string leftWith = sprite("Aquarium");
  EXPECT_NE(leftWith, afterOne);

  const Vec2 fanSwitch = {7.65f, 2.17f};
  ASSERT_EQ(tap(fanSwitch), "");
  ASSERT_EQ(wait(0.6), "");
  ASSERT_TRUE(object("FanWall/FanSwitch").getComponent<ExhaustScript>()->rotateFan);

  goOutAndComeBack();
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.path);
    EXPECT_FALSE(object(s.path).getComponent<SwitcherObject>()->touchCount) << "on";
    if (*s.shows) {
      EXPECT_TRUE(object(s.shows).activeSelf());
    }
  }
  EXPECT_TRUE(object("StarLamp/Stars").getComponent<ParticleSystem>()->isPlaying());
  EXPECT_TRUE(object("Television").getComponent<AudioSource>()->isPlaying()) << "its tune";
  EXPECT_EQ(sprite("Aquarium"), leftWith);
  EXPECT_EQ(object("Aquarium").getComponent<StateChangerObject>()->touchCount, 2);
  ASSERT_EQ(tap(aquarium), "");
  EXPECT_NE(sprite("Aquarium"), leftWith) << "the fish go on from where they were";

  const ExhaustScript& fan = *object("FanWall/FanSwitch").getComponent<ExhaustScript>();
  EXPECT_FALSE(fan.rotateFan) << "the fan starts off";
  EXPECT_FALSE(object("FanWall/FanSwitch").getComponent<AudioSource>()->isPlaying());

  // Switched off and back again, they stay off.
  for (const Switch& s : switches) ASSERT_EQ(tap(s.tap), "") << s.path;
  ASSERT_EQ(wait(0.3), "");
  goOutAndComeBack();
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.path);
    EXPECT_TRUE(object(s.path).getComponent<SwitcherObject>()->touchCount) << "off";
    if (*s.shows) {
      EXPECT_FALSE(object(s.shows).activeSelf());
    }
  }
  EXPECT_FALSE(object("StarLamp/Stars").getComponent<ParticleSystem>()->isPlaying());
}

// The guitar left in the band bear's paws is played again when the child comes back.
TEST_F(LobbyReturn, TheBandBearPlaysTheGuitarLeftInHisPaws) {
  const Vec2 guitar = at("Props/Guitar");
  const Vec2 paws = at("Stage/BandBear/Hands");
  ASSERT_EQ(drag({guitar.x, guitar.y + 0.8f}, {paws.x, paws.y + 0.3f}), "");
  const std::string held = "Stage/BandBear/Hands/Point/Guitar";
  ASSERT_EQ(parentPath(held), "Stage/BandBear/Hands/Point");
  const float turned = object(held).eulerAngles().z;

  goOutAndComeBack();
  ASSERT_EQ(parentPath(held), "Stage/BandBear/Hands/Point");
  EXPECT_NEAR(object(held).eulerAngles().z, turned, 0.01f) << "held as the child left it";
  EXPECT_EQ(object("Stage/BandBear").getComponent<Animator>()->currentState(), "SaxophoneAnimation");
  EXPECT_FLOAT_EQ(object(held + "/Music").getComponent<AudioSource>()->volume(), 1.0f);
  EXPECT_TRUE(object(held + "/Notes").getComponent<ParticleSystem>()->isPlaying());
}

// A toy let go at the bottom edge of the screen, on the panel button or beside it, stands on the
// floor's front edge above the button, where a finger can take it again.
TEST_F(Lobby, AToyLetGoAtTheScreensBottomEdgeStandsAboveThePanelButton) {
  Camera& camera = *Camera::main(run_.runtime.scene());
  const Rect button = object("Canvas/CharacterPanelButton").getComponent<RectTransform>()->screenRect();
  const float buttonTop = camera.screenToWorldPoint({button.x, button.y + button.h, 0}).y;
  const float bottom = camera.object().position().y - camera.orthographicSize + 0.05f;
  const float x0 = camera.object().position().x;
  struct Case {
    const char* toy;
    float x;
  } cases[] = {{"Props/Cat", x0}, {"Props/Parcel", x0 - 4}, {"Props/Flowers", x0 + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toy);
    SceneObject& toy = object(c.toy);
    ASSERT_EQ(play("[{\"drag\": \"" + std::string(c.toy) + "\", \"to\": " + world({c.x, bottom}) +
                   ", \"seconds\": 0.5}, {\"wait\": 1.5}]"),
              "");
    EXPECT_NEAR(toy.position().x, c.x, 0.05f) << "it stays where it was let go";
    EXPECT_GT(toy.position().y, buttonTop);
  }
}

TEST_F(Lobby, TheValidatorPassesOnTheScene) {
  std::ostringstream out, err;
  EXPECT_EQ(validateScenes(run_.runtime, {kLobby}, out, err), 0) << err.str();
}

}  // namespace
}  // namespace playtown

namespace playtown {
namespace {

// A second instrument dropped on the band bear while he plays one swaps with it: the new one goes
// into his paws and plays, the one he held falls silent and goes back to where it is kept, and
// neither stands inside him.
TEST_F(Lobby, ASecondInstrumentDroppedOnTheBandBearSwapsWithTheOneHeHolds) {
  run_.runtime.preferences().setInt("LobbyAccordionLock", 1);  // the accordion is bought
  loadLobby();
  const std::string point = "Stage/BandBear/Hands/Point";
  Animator& bear = *object("Stage/BandBear").getComponent<Animator>();
  SceneObject& accordion = object("accordion");
  SceneObject& guitar = object("Props/Guitar");
  const Vec3 accordionHome = accordion.position();
  const Vec2 paws = at("Stage/BandBear/Hands");
  ASSERT_EQ(drag(at("accordion") + Vec2{0, 0.45f}, {paws.x, paws.y + 0.3f}), "");
  ASSERT_EQ(accordion.parent(), &object(point));
  ASSERT_EQ(bear.currentState(), "AccordionAnim");

  ASSERT_EQ(play("[{\"drag\": " + world(at("Props/Guitar") + Vec2{0, 0.8f}) +
                 ", \"to\": " + world({paws.x, paws.y + 0.3f}) + ", \"seconds\": 0.5}, {\"wait\": 0.3}]"),
            "");
  EXPECT_GT(accordion.position().y, accordionHome.y + 0.1f) << "on its way home, seen going";
  ASSERT_EQ(wait(0.5), "");
  EXPECT_EQ(guitar.parent(), &object(point)) << "the guitar is in his paws";
  EXPECT_EQ(object(point).childCount(), 1);
  EXPECT_EQ(bear.currentState(), "SaxophoneAnimation");
  EXPECT_FLOAT_EQ(guitar.child(1)->getComponent<AudioSource>()->volume(), 1.0f);
  EXPECT_FALSE(accordion.isDescendantOf(&object("Stage/BandBear"))) << "the accordion left him";
  EXPECT_NEAR(accordion.position().x, accordionHome.x, 1e-3f) << "back where it is kept";
  EXPECT_NEAR(accordion.position().y, accordionHome.y, 1e-3f);
  EXPECT_FLOAT_EQ(accordion.child(1)->getComponent<AudioSource>()->volume(), 0.0f) << "silent";
  EXPECT_FALSE(accordion.child(0)->getComponent<ParticleSystem>()->isPlaying());

  // Taking the guitar away leaves him idle and everything silent.
  const Vec2 held = at(point + "/Guitar");
  ASSERT_EQ(drag({held.x, held.y + 0.5f}, {3.0f, -4.0f}), "");
  EXPECT_EQ(bear.currentState(), "BearIdle");
  EXPECT_FLOAT_EQ(guitar.child(1)->getComponent<AudioSource>()->volume(), 0.0f);
}

}  // namespace
}  // namespace playtown
