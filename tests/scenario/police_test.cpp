// The police station as a child plays it: the shipped scene "PoliceStationScene" reached from its
// tile on the selection screen; the street in front, where the traffic light lets cars and vans
// come out of one tunnel and drive into the other; the cell door, the patrol car's drive with its
// flashing lamps, the ringing phone; and the place as it was left when the child comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/names.h"
#include "flow/flow_run.h"
#include "flow/scene_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"
#include "props/door_script.h"
#include "props/switcher_object.h"

namespace playtown {
namespace {

using testing::FlowRun;

constexpr const char* kPolice = "PoliceStationScene";
constexpr double kFrame = 1.0 / 60;

std::string worldTarget(Vec2 p) {
  char text[96];
  std::snprintf(text, sizeof text, R"({"world": [%.4f, %.4f]})", p.x, p.y);
  return text;
}

std::string tapAt(Vec2 p) { return "[{\"tap\": " + worldTarget(p) + "}]"; }

Vec2 flat(const Vec3& p) { return {p.x, p.y}; }

// The cars and vans on the road: the copies of the traffic's templates that are out driving.
std::vector<SceneObject*> carsOnTheRoad(Scene& scene) {
  std::vector<SceneObject*> cars;
  for (SceneObject* o : scene.findAllWithTag(kObstacleTag))
    if (o->parent() == nullptr && o->activeInHierarchy() && !o->isDestroyed()) cars.push_back(o);
  return cars;
}

TEST(PoliceFlow, ItsTileOpensItDirectlyAndBothWaysOutLeadBack) {
  struct Case {
    const char* way;
    const char* steps;
    const char* reached;
  };
  const Case cases[] = {
      {"the more-games button", R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])", kSelectionScene},
      {"the pause popup's home button",
       R"([{"press": "PauseButtonCanvas/SettingButton"}, {"frames": 1}, {"press": "PausePopUp/Card/Home"}, {"wait": 6.0}])",
       kMainMenuScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    FlowRun run;
    run.load(kSelectionScene);
    run.runtime.runSeconds(0.5);
    ASSERT_EQ(run.play(R"([{"tap": "Tiles/PoliceTile"}])"), "");
    // Frame by frame: the loading screen never comes between the tile and the station.
    for (int frame = 0; frame < 180 && run.sceneName() != kPolice; ++frame) {
      ASSERT_NE(run.sceneName(), kLoadingScene) << "frame " << frame;
      run.runtime.runSeconds(kFrame);
    }
    ASSERT_EQ(run.sceneName(), kPolice);
    run.runtime.runSeconds(1.5);
    EXPECT_TRUE(run.component<AudioSource>("Music").isPlaying()) << "the station's own music";
    EXPECT_EQ(run.component<AudioSource>("Music").clip->name, "police_music_loop.wav");
    const int saved = run.logged("State is Saving");
    ASSERT_EQ(run.play(c.steps), "");
    EXPECT_EQ(run.sceneName(), c.reached);
    EXPECT_EQ(run.logged("State is Saving"), saved + 1) << "the station saved itself on the way out";
  }
}

class PoliceStation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.load(kPolice));
    run_.runtime.runSeconds(1.5);
  }
  Scene& scene() { return run_.runtime.scene(); }
  void tapTrafficLight() { ASSERT_EQ(run_.play(R"([{"tap": "TrafficLight"}])"), ""); }
  // Frames until a car is on the road, at most `limit`; -1 when none came.
  int framesUntilACar(int limit) {
    for (int frame = 0; frame < limit; ++frame) {
      if (!carsOnTheRoad(scene()).empty()) return frame;
      run_.runtime.runSeconds(kFrame);
    }
    return -1;
  }

  // Cars that came onto the road in the next `seconds`: each one on the road that was not there a
  // frame before.
  int carsComingIn(double seconds) {
    int arrivals = 0;
    std::vector<SceneObject*> before = carsOnTheRoad(scene());
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      run_.runtime.runSeconds(kFrame);
      const std::vector<SceneObject*> cars = carsOnTheRoad(scene());
      for (SceneObject* o : cars) arrivals += std::find(before.begin(), before.end(), o) == before.end();
      before = cars;
    }
    return arrivals;
  }

  FlowRun run_;
};

TEST_F(PoliceStation, TheTrafficLightStartsAndStopsTheTraffic) {
  run_.runtime.runSeconds(5);
  EXPECT_TRUE(carsOnTheRoad(scene()).empty()) << "the road is quiet until the light turns green";
  EXPECT_FALSE(run_.object("TrafficLight/Go").activeSelf());

  // Green, red, and green again: every green brings the cars back at once.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Each change of the light answers with its own sound: a click for green, a soft "stop" for red.
    const int clicks = run_.soundsPlayed("switch_click.wav");
    const int stops = run_.soundsPlayed("light_red.wav");
    tapTrafficLight();
    EXPECT_TRUE(run_.object("TrafficLight/Go").activeSelf());
    EXPECT_EQ(run_.soundsPlayed("switch_click.wav"), clicks + 1);
    EXPECT_EQ(run_.soundsPlayed("light_red.wav"), stops);
    EXPECT_GE(framesUntilACar(30), 0) << "a car comes out of the tunnel";
    EXPECT_GE(carsComingIn(12), 3) << "new cars keep coming while it is green";

    tapTrafficLight();
    EXPECT_FALSE(run_.object("TrafficLight/Go").activeSelf());
    EXPECT_EQ(run_.soundsPlayed("light_red.wav"), stops + 1);
    EXPECT_EQ(run_.soundsPlayed("switch_click.wav"), clicks + 1);
    // The cars already out drive on into the far tunnel; no new one comes.
    run_.runtime.runSeconds(8);
    EXPECT_TRUE(carsOnTheRoad(scene()).empty());
    run_.runtime.runSeconds(10);
    EXPECT_TRUE(carsOnTheRoad(scene()).empty()) << "red stays red";
  }
}

TEST_F(PoliceStation, LeavingWhileTheLightIsGreenPlaysNoStopSound) {
  tapTrafficLight();
  run_.runtime.runSeconds(1);
  ASSERT_EQ(run_.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
  ASSERT_EQ(run_.sceneName(), kSelectionScene);
  EXPECT_EQ(run_.soundsPlayed("light_red.wav"), 0) << "the station closing is not the light going red";
}

TEST_F(PoliceStation, EveryCarDrivesToItsGoalAndIsTakenOffTheRoadInTheFarTunnel) {
  const float goal = run_.object("Street/TunnelEnd").position().x;
  const float barrier = run_.object("Street/TunnelBarrier").position().x;
  const float hiddenBeyond = -13.0f;  // where the far hill covers a whole car
  struct Case {
    const char* name;
    bool barrierOn;
  };
  const Case cases[] = {{"at the barrier", true}, {"with the barrier off, at its goal", false}};
  tapTrafficLight();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_.component<BoxCollider2D>("Street/TunnelBarrier").setEnabled(c.barrierOn);
    // Follow the next car that comes out of the tunnel, frame by frame, until it is gone.
    std::vector<SceneObject*> before = carsOnTheRoad(scene());
    Ref<SceneObject> car;
    for (int frame = 0; frame < 6 * 60 && !car; ++frame) {
      run_.runtime.runSeconds(kFrame);
      for (SceneObject* o : carsOnTheRoad(scene()))
        if (std::find(before.begin(), before.end(), o) == before.end()) car = o;
    }
    ASSERT_TRUE(car) << "a new car came";
    const float y = car->position().y;
    float last = car->position().x;
    bool reachedGoal = false;
    for (int frame = 0; frame < 20 * 60 && car && !car->isDestroyed(); ++frame) {
      last = car->position().x;
      reachedGoal |= last == goal;
      EXPECT_EQ(car->position().y, y) << "it keeps to its lane";
      run_.runtime.runSeconds(kFrame);
    }
    EXPECT_TRUE(!car || car->isDestroyed()) << "the car left the road";
    EXPECT_LT(last, hiddenBeyond) << "it vanished where nobody sees it";
    if (c.barrierOn) {
      EXPECT_GT(last, goal) << "the barrier took it before its goal";
      EXPECT_LT(last, barrier + 2) << "and only once it ran into the barrier";
    } else {
      EXPECT_TRUE(reachedGoal) << "it stood exactly on its goal's x before it went";
    }
  }
}

TEST_F(PoliceStation, TheRoadNeverFillsUpInTenMinutesOfTraffic) {
  tapTrafficLight();
  const std::size_t atStart = scene().objectCount();
  std::size_t most = atStart;
  std::size_t mostCars = 0;
  int arrivals = 0;
  for (int minute = 0; minute < 10; ++minute) {
    for (int second = 0; second < 60; ++second) {
      arrivals += carsComingIn(1);
      most = std::max(most, scene().objectCount());
      mostCars = std::max(mostCars, carsOnTheRoad(scene()).size());
    }
  }
  EXPECT_GE(arrivals, 150) << "a car every few seconds for ten minutes";
  EXPECT_LE(mostCars, 5u);
  EXPECT_LE(most, atStart + 5 * 2) << "each car is its body and its picture";
  EXPECT_TRUE(run_.object("TrafficLight/Go").activeSelf()) << "still green";
  EXPECT_FALSE(carsOnTheRoad(scene()).empty()) << "and still busy";
}

TEST_F(PoliceStation, TheCellDoorOpensAndClosesOnEachTap) {
  auto& door = run_.component<DoorScript>("CellDoor");
  auto& box = run_.component<BoxCollider2D>("CellDoor");
  struct Case {
    const char* name;
    bool open;
    const char* sound;
  };
  const Case cases[] = {{"opens", true, "door_open.wav"},
                        {"closes", false, "door_close.wav"},
                        {"opens again", true, "door_open.wav"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int heard = run_.soundsPlayed(c.sound);
    // Tap the middle of the door's collider as it is now: the bars, or the door swung aside.
    const Vec2 at = run_.object("CellDoor").transformPoint(box.offset);
    ASSERT_EQ(run_.play(tapAt(at)), "");
    ASSERT_EQ(run_.play(R"([{"wait": 0.6}])"), "");
    EXPECT_EQ(run_.object("CellDoor/Open").activeSelf(), c.open);
    EXPECT_EQ(run_.object("CellDoor/Closed").activeSelf(), !c.open);
    EXPECT_EQ(box.size, c.open ? door.openSize : door.closeSize);
    EXPECT_EQ(run_.soundsPlayed(c.sound), heard + 1);
  }
}

TEST_F(PoliceStation, ThePatrolCarDrivesOffWithItsLampsFlashingAndComesBackToItsBay) {
  SceneObject& car = run_.object("PatrolBay/PatrolCar");
  auto& siren = run_.component<AudioSource>("PatrolBay/PatrolCar");
  auto& tyre = run_.component<Rigidbody2D>("PatrolBay/PatrolCar/FrontTyre");
  const Vec3 bay = car.position();
  auto lampsLit = [&] {
    return int(run_.object("PatrolBay/PatrolCar/Lights/Red").activeSelf()) +
           int(run_.object("PatrolBay/PatrolCar/Lights/Blue").activeSelf());
  };
  EXPECT_EQ(lampsLit(), 0) << "parked, its lamps are off";

  ASSERT_EQ(run_.play(R"([{"tap": "PatrolBay/PatrolCar"}])"), "");
  EXPECT_TRUE(siren.isPlaying());
  // On its way: the lamps take turns, one lit at a time, and change several times.
  int changes = 0;
  bool redBefore = run_.object("PatrolBay/PatrolCar/Lights/Red").activeSelf();
  for (int frame = 0; frame < 2 * 60; ++frame) {
    run_.runtime.runSeconds(kFrame);
    EXPECT_EQ(lampsLit(), 1) << frame;
    const bool red = run_.object("PatrolBay/PatrolCar/Lights/Red").activeSelf();
    changes += red != redBefore;
    redBefore = red;
  }
  EXPECT_GE(changes, 6);
  EXPECT_LT(car.position().x, bay.x - 3) << "it drives off to the left";
  EXPECT_NE(tyre.angularVelocity, 0) << "its wheels turn";
  EXPECT_FALSE(run_.component<BoxCollider2D>("PatrolBay/PatrolCar").enabled()) << "no second tap on the way";

  run_.runtime.runSeconds(6);
  EXPECT_EQ(car.position(), bay) << "back in its bay";
  EXPECT_EQ(car.localScale(), Vec3(1, 1, 1)) << "facing the way it was parked";
  EXPECT_EQ(lampsLit(), 0);
  EXPECT_EQ(tyre.angularVelocity, 0);
  EXPECT_FALSE(siren.isPlaying());
  EXPECT_TRUE(run_.component<BoxCollider2D>("PatrolBay/PatrolCar").enabled()) << "ready for the next drive";
}

TEST_F(PoliceStation, EveryTapAnswersWithASound) {
  tapTrafficLight();
  ASSERT_GE(framesUntilACar(60), 0);
  run_.runtime.runSeconds(1.0);  // the car is out of the tunnel
  const Vec2 car = carsOnTheRoad(scene()).front()->transformPoint({0, 0.6f});
  struct Case {
    const char* name;
    std::string steps;
    const char* sound;
  };
  const Case cases[] = {
      {"the phone rings", R"([{"hold": "Phone", "seconds": 0.5}])", "phone_ring.wav"},
      {"a car hoots", tapAt(car), "car_horn.wav"},
      {"the puppy barks when picked up", R"([{"hold": "DogBed/Point/Dog", "seconds": 0.3}, {"wait": 1}])",
       "dog_woof.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int heard = run_.soundsPlayed(c.sound);
    ASSERT_EQ(run_.play(c.steps), "");
    EXPECT_GT(run_.soundsPlayed(c.sound), heard);
  }
}

// A finger may stay on a car until it has driven into the far tunnel and gone: the camera must
// still follow the next drag across the sky.
TEST_F(PoliceStation, ACarThatLeavesTheRoadUnderTheFingerLeavesTheCameraFree) {
  tapTrafficLight();
  ASSERT_GE(framesUntilACar(60), 0);
  run_.runtime.runSeconds(1.0);
  Ref<SceneObject> car = carsOnTheRoad(scene()).front();
  ASSERT_EQ(run_.play("[{\"hold\": " + worldTarget(car->transformPoint({0, 0.6f})) +
                      ", \"seconds\": 6}, {\"wait\": 0.2}]"),
            "");
  ASSERT_TRUE(!car || car->isDestroyed()) << "the car is gone before the finger lifts";
  EXPECT_FALSE(CameraController::stop);
  const float before = run_.object("Main Camera").position().x;
  ASSERT_EQ(
      run_.play(
          R"([{"drag": {"screen": [400, 600]}, "to": {"screen": [900, 600]}, "seconds": 0.5}, {"wait": 0.5}])"),
      "");
  EXPECT_LT(run_.object("Main Camera").position().x, before) << "the camera pans";
}

TEST_F(PoliceStation, TheLockedLockerIsBoughtWithTheStarterCoinsAndThenOpensOnATap) {
  SceneObject& badge = run_.object("LockerInside/Shelf/Point/Badge");
  const Vec2 floor{6.6f, -3.3f};
  auto dragBadgeOut = [&] {
    return run_.play("[{\"drag\": " + worldTarget(badge.transformPoint({0, 0.4f})) +
                     ", \"to\": " + worldTarget(floor) + ", \"seconds\": 0.5}, {\"wait\": 1.0}]");
  };
  ASSERT_EQ(dragBadgeOut(), "");
  EXPECT_EQ(badge.parent(), &run_.object("LockerInside/Shelf/Point")) << "locked in";

  ASSERT_EQ(run_.play(R"([{"tap": "PoliceLockerLock"}, {"wait": 0.5}])"), "");
  ASSERT_TRUE(run_.object("EconomyCanvas/UnlockPopUp").activeSelf());
  ASSERT_EQ(run_.play(R"([{"press": "EconomyCanvas/UnlockPopUp/Panel/UnlockButton"}, {"wait": 2.0}])"), "");
  EXPECT_EQ(run_.runtime.preferences().getInt("PoliceLockerLock"), 1) << "unlocked for good";
  EXPECT_EQ(run_.runtime.preferences().getInt("CurrentCoinAmount"), 0);
  EXPECT_FALSE(run_.object("PoliceLockerLock").activeSelf());

  const int opened = run_.soundsPlayed("wardrobe_open.wav");
  ASSERT_EQ(run_.play(R"([{"tap": "Locker"}, {"wait": 0.5}])"), "");
  EXPECT_EQ(run_.soundsPlayed("wardrobe_open.wav"), opened + 1);
  ASSERT_EQ(dragBadgeOut(), "");
  EXPECT_NE(badge.parent(), &run_.object("LockerInside/Shelf/Point")) << "the badge came out";
}

TEST_F(PoliceStation, TheVideoButtonOffersItsPopupAndItsAnswerClosesIt) {
  const char* popups[] = {"VideoCanvas/VideoAdPopUp", "VideoCanvas/NoInternetPopUp",
                          "VideoCanvas/RewardedVideoNotAvailablePopUp"};
  auto shown = [&] {
    int n = 0;
    for (const char* p : popups) n += run_.object(p).activeSelf();
    return n;
  };
  ASSERT_EQ(shown(), 0);
  ASSERT_EQ(run_.play(R"([{"press": "VideoCanvas/RewardedVideoButton"}, {"wait": 1.0}])"), "");
  ASSERT_EQ(shown(), 1) << "one popup answers the button";
  for (const char* p : popups)
    if (run_.object(p).activeSelf()) {
      SceneObject& popup = run_.object(p);
      const std::string close = popup.findPath("Panel/NoButton") ? "Panel/NoButton" : "Panel/OkButton";
      ASSERT_NE(popup.findPath(close), nullptr) << p;
      ASSERT_EQ(run_.play("[{\"press\": \"" + std::string(p) + "/" + close + "\"}, {\"wait\": 1.0}]"), "");
    }
  EXPECT_EQ(shown(), 0);
}

// The station remembers how it was left: a toy moved onto the bench and the green traffic light
// are there again when the child comes back through the selection screen.
// Let go at the very bottom of the screen, on the street or in the station, right on the panel
// button or beside it, a toy or a character stands above the button's top, where a finger can
// take it again wherever the camera is panned to later.
TEST_F(PoliceStation, WhatIsLetGoAtTheScreensBottomEdgeStandsAboveThePanelButton) {
  Camera& camera = *Camera::main(scene());
  const Rect button = run_.object("Canvas/CharacterPanelButton").getComponent<RectTransform>()->screenRect();
  const float buttonTop = camera.screenToWorldPoint({button.x, button.y + button.h, 0}).y;
  const float bottom = camera.object().position().y - camera.orthographicSize + 0.05f;
  const float cameraX = camera.object().position().x;
  struct Case {
    const char* what;
    const char* fromBar;  // a character is first taken out of the bar into the room
    const char* dragged;  // what the finger takes down to the edge
    float x;              // from the camera's centre
  };
  const Case cases[] = {
      {"a cone on the pavement", nullptr, "Things/Cone", -5.0f},
      {"the bone on the button", nullptr, "Things/Bone", 0.0f},
      {"the magnifier in the station", nullptr, "Things/Magnifier", 4.0f},
      {"a character", "Main Camera/CharacterBar/Slot1/Mia/Figure/Body", "Mia", 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fromBar) {
      // Out of the open bar into the room first, then, with the bar shut, down to the edge.
      const std::string out =
          R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}, {"drag": ")" + std::string(c.fromBar) +
          R"(", "to": )" + worldTarget({cameraX + c.x, -2.5f}) +
          R"(, "seconds": 0.5}, {"wait": 1.5}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])";
      ASSERT_EQ(run_.play(out), "");
      ASSERT_EQ(run_.object(c.dragged).parent(), nullptr);
    }
    const std::string drop = R"([{"drag": ")" + std::string(c.dragged) + R"(", "to": )" +
                             worldTarget({cameraX + c.x, bottom}) + R"(, "seconds": 0.5}, {"wait": 1.5}])";
    ASSERT_EQ(run_.play(drop), "");
    SceneObject* found = scene().findByName(std::filesystem::path(c.dragged).filename().string());
    ASSERT_NE(found, nullptr);
    SceneObject& landed = *found;
    ASSERT_EQ(landed.parent(), nullptr) << "it stands in the place";
    EXPECT_NEAR(landed.position().x, cameraX + c.x, 0.1f) << "where it was let go";
    EXPECT_GT(landed.position().y, buttonTop);
  }
}

// A toy taken up from the desk, the dog's bed, the bench or the bed in the cell and put back
// stands in front of that furniture's picture, never sunk into it or hidden behind it.
TEST_F(PoliceStation, WhatIsPutBackOnTheFurnitureIsDrawnInFrontOfIt) {
  struct Case {
    const char* prop;
    const char* picture;  // the furniture's sprite
  };
  const Case cases[] = {
      {"Desk/Point[1]/Mug", "Desk"},
      {"DogBed/Point/Dog", "DogBed"},
      {"Bench/Point/Donut", "Bench"},
      {"Cell/Bed/Point/Teddy", "Cell"},
  };
  // The cell door opens first: the teddy is taken up through the open door.
  ASSERT_EQ(run_.play(R"([{"tap": "CellDoor"}, {"wait": 1.0}])"), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    SceneObject& prop = run_.object(c.prop);
    const Vec2 at = flat(prop.position());
    const SceneObject* holder = prop.parent()->parent();
    // A child's imprecise drop: a little beside where the toy stood.
    ASSERT_EQ(run_.play(R"([{"drag": ")" + std::string(c.prop) + R"(", "to": )" +
                        worldTarget(at + Vec2{0.2f, 0.1f}) + R"(, "seconds": 0.4}, {"wait": 1.5}])"),
              "");
    const SpriteRenderer& picture = *run_.object(c.picture).getComponent<SpriteRenderer>();
    ASSERT_NE(prop.parent(), nullptr);
    EXPECT_EQ(prop.parent()->parent(), holder) << "back on it";
    for (SpriteRenderer* sprite : prop.getComponentsInChildren<SpriteRenderer>()) {
      const bool inFront = sprite->sortingLayerIndex() > picture.sortingLayerIndex() ||
                           (sprite->sortingLayerIndex() == picture.sortingLayerIndex() &&
                            sprite->sortingOrder() > picture.sortingOrder());
      EXPECT_TRUE(inFront) << sprite->object().name() << " at " << sprite->sortingLayerName << " "
                           << sprite->sortingOrder() << ", the furniture at " << picture.sortingLayerName
                           << " " << picture.sortingOrder();
    }
  }
}

// A character let go anywhere inside the open cell, high, low by its floor or by its wall, goes
// onto the cell's bed and is seen through the bars once the door shuts, not left standing outside.
TEST_F(PoliceStation, ACharacterLetGoInsideTheCellGoesOntoItsBedBehindTheBars) {
  const Vec2 cell = flat(run_.object("Cell").position());
  const Vec2 drops[] = {{0.0f, 1.2f}, {0.5f, 0.3f}, {-1.3f, 0.6f}};  // the finger, from the cell's foot
  for (const Vec2& drop : drops) {
    SCOPED_TRACE(::testing::Message() << drop.x << ", " << drop.y);
    FlowRun run;
    ASSERT_TRUE(run.load(kPolice));
    run.runtime.runSeconds(1.5);
    ASSERT_EQ(
        run.play(
            R"([{"tap": "CellDoor"}, {"wait": 1.0}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
        {"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
            worldTarget(cell + drop) + R"(, "seconds": 0.6}, {"wait": 1.5}])"),
        "");
    SceneObject* found = run.runtime.scene().findByName("Leo");
    ASSERT_NE(found, nullptr);
    SceneObject& leo = *found;
    ASSERT_NE(leo.parent(), nullptr) << "Leo stands on a place point";
    EXPECT_EQ(leo.parent()->parent(), &run.object("Cell/Bed"));
    const SpriteRenderer& bars = *run.object("CellDoor/Closed").getComponent<SpriteRenderer>();
    for (SpriteRenderer* sprite : leo.getComponentsInChildren<SpriteRenderer>()) {
      const bool behind = sprite->sortingLayerIndex() < bars.sortingLayerIndex() ||
                          (sprite->sortingLayerIndex() == bars.sortingLayerIndex() &&
                           sprite->sortingOrder() < bars.sortingOrder());
      EXPECT_TRUE(behind) << sprite->object().name();
    }
  }
}

TEST(PoliceSaving, TheStationIsAsItWasLeftOnTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-police-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kPolice));
    run.runtime.runSeconds(1.5);
    SceneObject& key = run.object("Things/Key");
    const Vec2 seat = flat(run.object("Bench/Point[1]").position()) + Vec2{0, 0.3f};
    ASSERT_EQ(run.play("[{\"drag\": " + worldTarget(key.transformPoint({0, 0.4f})) +
                       ", \"to\": " + worldTarget(seat) + ", \"seconds\": 0.5}, {\"wait\": 1.0}]"),
              "");
    ASSERT_EQ(key.parent(), &run.object("Bench/Point[1]"));
    ASSERT_EQ(run.play(R"([{"tap": "TrafficLight"}, {"wait": 0.5}])"), "");
    ASSERT_TRUE(run.object("Traffic").activeSelf());

    ASSERT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
    ASSERT_EQ(run.sceneName(), kSelectionScene);
    ASSERT_EQ(run.play(R"([{"wait": 0.5}, {"tap": "Tiles/PoliceTile"}, {"wait": 4.0}])"), "");
    ASSERT_EQ(run.sceneName(), kPolice);
    EXPECT_NE(run.runtime.scene().find("Bench/Point[1]/Key"), nullptr) << "the key is on the bench";
    EXPECT_TRUE(run.object("TrafficLight/Go").activeSelf()) << "the light is green";
    EXPECT_FALSE(run.component<SwitcherObject>("TrafficLight").touchCount);
    run.runtime.runSeconds(4);
    EXPECT_FALSE(carsOnTheRoad(run.runtime.scene()).empty()) << "and the cars are driving";
  }
  fs::remove_all(dir);
}

// The pause popup holds every toy still while it is open, and its home button saves the station
// on the way out: on the next visit the toys and the characters out in the room are still the
// child's to pick up, and a character left in the shut bar stays there.
TEST(PoliceSaving, LeavingByThePausePopupsHomeButtonLeavesEverythingMovableForTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-police-home-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kPolice));
    run.runtime.runSeconds(1.5);
    ASSERT_EQ(run.play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
        {"drag": "Main Camera/CharacterBar/Slot1/Mia/Figure/Body", "to": {"world": [1.5, -2.5]}, "seconds": 0.5},
        {"wait": 1.5}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"),
              "");
    ASSERT_EQ(run.object("Mia").parent(), nullptr);
    ASSERT_EQ(run.play(R"([{"press": "PauseButtonCanvas/SettingButton"}, {"frames": 1},
        {"press": "PausePopUp/Card/Home"}, {"wait": 6.0}])"),
              "");
    ASSERT_EQ(run.sceneName(), kMainMenuScene);
    ASSERT_TRUE(run.load(kPolice));
    run.runtime.runSeconds(2.5);
    for (const char* path : {"Mia/Figure/Body", "Things/Cone", "Things/Bone", "Desk/Point[1]/Mug"}) {
      SCOPED_TRACE(path);
      SceneObject& thing = run.object(path);
      const Vec2 from = flat(thing.position());
      ASSERT_EQ(run.play(R"([{"drag": ")" + std::string(path) + R"(", "to": )" +
                         worldTarget(from + Vec2{1.0f, 0}) + R"(, "seconds": 0.5}, {"wait": 1.5}])"),
                "");
      EXPECT_NEAR(thing.position().x, from.x + 1.0f, 0.1f) << "it can be picked up and moved";
    }
    EXPECT_FALSE(run.component<Interactable>("Main Camera/CharacterBar/Slot1/Leo").isAllowToDrag)
        << "a character in the shut bar waits there";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace playtown
