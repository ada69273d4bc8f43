// The shipped street played through scripts as a child plays it: the garden's five flowers, the
// helicopter's trip, the clouds over a long play, and the seesaw bought with coins, whose seats
// take characters from the next start on. The preferences live in a data folder of the test's own,
// so a restart is a new runtime on the same folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/interactable.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "props/cloud_animation.h"
#include "support/script_play.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStreet = "1-OutDoorScene";
constexpr const char* kUnlockButton = "EconomyCanvas/UnlockPopUp/Panel/UnlockButton";
constexpr const char* kSeats[] = {"seesaw/Seats/LeftSeat", "seesaw/Seats/RightSeat"};

class StreetPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("playtown-street-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    start();
  }
  void TearDown() override {
    runtime_.reset();
    fs::remove_all(dataDir_);
  }

  // Starts the game on the street, as a child opening it finds it.
  void start() {
    runtime_.reset();
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    options.dataDir = dataDir_;
    options.seed = 5;
    runtime_ = std::make_unique<Runtime>(options);
    audio_ = &addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_->loadScene(kStreet, &error)) << error.describe();
    play(R"([{"wait": 1.2}])");
  }

  void play(const std::string& steps) { ASSERT_EQ(testing::playSteps(*runtime_, steps), "") << steps; }
  void tap(const std::string& path) { play("[{\"tap\": \"" + path + "\"}, {\"wait\": 0.1}]"); }
  void wait(double seconds) { play("[{\"wait\": " + std::to_string(seconds) + "}]"); }
  void dragTo(const std::string& path, const std::string& to, double seconds = 0.6) {
    play("[{\"drag\": \"" + path + "\", \"to\": \"" + to + "\", \"seconds\": " + std::to_string(seconds) +
         "}]");
  }
  void dragToWorld(const SceneObject& object, float x, float y) { dragToWorld(object.path(), x, y); }
  void dragToWorld(const std::string& path, float x, float y) {
    char to[80];
    std::snprintf(to, sizeof to, R"({"world": [%.2f, %.2f]})", x, y);
    play("[{\"drag\": \"" + path + "\", \"to\": " + to + ", \"seconds\": 0.6}, {\"wait\": 1}]");
  }
  // Drags along the sky pan the camera to one end of the street.
  void panToTheLeftEnd() {
    for (int i = 0; i < 2; ++i)
      play(
          R"([{"drag": {"screen": [300, 650]}, "to": {"screen": [1100, 650]}, "seconds": 0.5}, {"wait": 0.3}])");
  }
  void panToTheRightEnd() {
    panRight();
    panRight();
  }
  // A drag along the sky pans the camera by about half the street.
  void panRight() {
    play(
        R"([{"drag": {"screen": [1100, 650]}, "to": {"screen": [300, 650]}, "seconds": 0.5}, {"wait": 0.3}])");
  }

  SceneObject& at(const std::string& path) {
    SceneObject* found = runtime_->scene().find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  bool colliderOn(const std::string& path) { return at(path).getComponent<Collider2D>()->enabled(); }
  std::string counter() { return at("EconomyCanvas/CoinCounter/Amount").getComponent<Text>()->text; }

  // The clips started since `since` seconds of game time.
  std::vector<std::string> soundsSince(double since) {
    std::vector<std::string> clips;
    for (const SoundLogEntry& entry : audio_->soundLog())
      if (entry.time >= since) clips.push_back(entry.clip);
    return clips;
  }
  double now() { return runtime_->scene().time().time(); }

  fs::path dataDir_;
  std::unique_ptr<Runtime> runtime_;
  AudioSystem* audio_ = nullptr;
};

// Every tap on something that does something answers with its sound at once.
TEST_F(StreetPlay, EveryTapAnswersWithItsSound) {
  struct Case {
    const char* path;
    bool atTheLeftEnd;  // else seen from the right end
    const char* clip;
  };
  const Case cases[] = {
      {"DoorBell", true, "door_bell.wav"},
      {"HeliStand/helicopter", true, "helicopter_rotor.wav"},
      {"Fountain", true, "switch_click.wav"},
      {"StreetLamp", false, "switch_click.wav"},
      {"Kiosk", false, "wardrobe_open.wav"},
      {"SeesawLock", false, "padlock_tap.wav"},
      {"Toys/Puppy", false, "dog_woof.wav"},
      {"Toys/Ball", false, "whoosh.wav"},
      {"Coins/CoinByTheFountain", false, "button_tap.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.atTheLeftEnd)
      panToTheLeftEnd();
    else
      panToTheRightEnd();
    // The middle of the collider, where a finger goes.
    SceneObject& target = at(c.path);
    const Collider2D& collider = *target.getComponent<Collider2D>();
    const Vec3 middle = target.position() + Vec3{collider.offset.x, collider.offset.y, 0};
    const double start = now();
    char steps[160];
    std::snprintf(steps, sizeof steps, R"([{"tap": {"world": [%.2f, %.2f]}}, {"wait": 0.2}])", middle.x,
                  middle.y);
    play(steps);
    const std::vector<std::string> clips = soundsSince(start);
    std::string heard;
    for (const std::string& clip : clips) heard += clip + " ";
    EXPECT_NE(std::find(clips.begin(), clips.end(), c.clip), clips.end()) << "heard: " << heard;
    // The unlock popup waits for a choice; closed, the street plays on.
    if (at("EconomyCanvas/UnlockPopUp").activeSelf())
      play(R"([{"press": "EconomyCanvas/UnlockPopUp/Panel/CloseButton"}, {"wait": 0.2}])");
  }
}

// The car stops in the middle of the street on its way through; stopped, it honks and takes the
// next colour when tapped, and on its way it cannot be tapped.
TEST_F(StreetPlay, AParkedCarHonksAndChangesColourWhenTapped) {
  SceneObject& car = at("Road/CarLane/Car");
  auto sprite = [&] { return car.getComponent<SpriteRenderer>()->sprite->name; };
  EXPECT_EQ(sprite(), "street/car.svg");
  EXPECT_FALSE(colliderOn("Road/CarLane/Car")) << "on its way";
  for (int i = 0; i < 90 && !colliderOn("Road/CarLane/Car"); ++i) wait(0.05);
  ASSERT_TRUE(colliderOn("Road/CarLane/Car")) << "it stops";
  wait(0.3);
  EXPECT_NEAR(car.position().x, 1.6, 0.01) << "in the middle of the street";
  const double start = now();
  char steps[160];
  std::snprintf(steps, sizeof steps, R"([{"tap": {"world": [%.2f, %.2f]}}, {"wait": 0.1}])", car.position().x,
                car.position().y + 0.6);
  play(steps);
  const std::vector<std::string> clips = soundsSince(start);
  EXPECT_NE(std::find(clips.begin(), clips.end(), "car_horn.wav"), clips.end());
  EXPECT_EQ(sprite(), "street/car_red.svg");
}

// The colour the child gave a parked vehicle is the colour she finds when she comes back: the
// street saves as the app is left and, started again, brings each car back as it was.
TEST_F(StreetPlay, AVehicleKeepsItsColourWhenTheChildComesBack) {
  struct Case {
    const char* path;
    int taps;
  };
  const Case cases[] = {{"Road/CarLane/Car", 1}, {"Road/CarLane/Car", 2}, {"Road/VanLane/Van", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " tapped " + std::to_string(c.taps));
    fs::remove_all(dataDir_);
    start();
    SceneObject* vehicle = &at(c.path);
    auto sprite = [&] { return vehicle->getComponent<SpriteRenderer>()->sprite->name; };
    std::string shown = sprite();
    for (int tap = 0; tap < c.taps; ++tap) {
      for (int i = 0; i < 200 && !colliderOn(c.path); ++i) wait(0.05);
      ASSERT_TRUE(colliderOn(c.path)) << "it stops to be tapped";
      char steps[160];
      std::snprintf(steps, sizeof steps, R"([{"tap": {"world": [%.2f, %.2f]}}, {"wait": 0.1}])",
                    vehicle->position().x, vehicle->position().y + 0.6);
      play(steps);
      EXPECT_NE(sprite(), shown) << "each tap shows another colour";
      shown = sprite();
    }
    runtime_->appLeaving().raise();
    start();
    vehicle = &at(c.path);
    EXPECT_EQ(sprite(), shown);
  }
}

// A vehicle's exhaust puffs stay on the road: in front of the vehicle, behind the kiosk and the
// garden bed that stand on the pavement before it.
TEST_F(StreetPlay, ExhaustPuffsDrawOnTheRoadBehindThePavement) {
  struct Case {
    const char* other;
    bool puffsInFront;
  };
  const Case cases[] = {
      {"Road/CarLane/Car", true}, {"Road/VanLane/Van", true}, {"Kiosk", false}, {"Street/GardenBed", false}};
  for (const char* smoke : {"Road/CarLane/Car/Smoke", "Road/VanLane/Van/Smoke"}) {
    const ParticleSystem& puffs = *at(smoke).getComponent<ParticleSystem>();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(smoke) + " and " + c.other);
      const SpriteRenderer& sprite = *at(c.other).getComponent<SpriteRenderer>();
      ASSERT_EQ(puffs.sortingLayerName, sprite.sortingLayerName);
      EXPECT_EQ(puffs.sortingOrder() > sprite.sortingOrder(), c.puffsInFront);
    }
  }
}

// Each pot has its own seed bag, so the garden grows five different flowers, one a trip of the can.
TEST_F(StreetPlay, TheWateringCanGrowsEachPotsOwnFlower) {
  SceneObject& can = at("Toys/WateringCan");
  const Vec3 home = can.position();
  for (int pot = 5; pot >= 1; --pot) {
    SCOPED_TRACE("pot " + std::to_string(pot));
    const std::string path = "Garden/FlowerPot" + std::to_string(pot);
    // Set down below the pot first, then lifted straight up to it, so the can touches no other pot
    // on its way.
    const Vec3 target = at(path).position();
    dragToWorld(can, target.x, -3.5);
    dragToWorld(can, target.x, target.y + 0.4);
    wait(6);
    for (int flower = 1; flower <= 5; ++flower)
      EXPECT_FLOAT_EQ(at(path + "/Flower" + std::to_string(flower)).localScale().x, flower == pot ? 1 : 0)
          << "flower " << flower;
    const Vec3 back = can.position();
    EXPECT_NEAR(back.x, home.x, 0.01) << "the can goes home after every shower";
    EXPECT_NEAR(back.y, home.y, 0.01);
  }
  // A watered pot takes no second shower: the can lands by it like any prop.
  const Vec3 target = at("Garden/FlowerPot3").position();
  dragToWorld(can, target.x, target.y + 0.4);
  wait(6);
  EXPECT_FLOAT_EQ(at("Garden/FlowerPot3/Flower3").localScale().x, 1);
}

// The helicopter takes off, cannot be tapped again while it flies, and lands where it stood,
// tappable again.
TEST_F(StreetPlay, TheHelicopterFliesItsTripAndLandsTappableAgain) {
  SceneObject& helicopter = at("HeliStand/helicopter");
  const Vec3 parked = helicopter.position();
  tap("HeliStand/helicopter");
  wait(1.5);
  EXPECT_GT(helicopter.position().y, parked.y + 1) << "it has taken off";
  EXPECT_FALSE(colliderOn("HeliStand/helicopter")) << "no second tap in the air";
  const float rotorTurn = at("HeliStand/helicopter/Rotor").eulerAngles().z;
  wait(0.5);
  EXPECT_NE(at("HeliStand/helicopter/Rotor").eulerAngles().z, rotorTurn) << "the rotor turns in flight";
  wait(2.5);
  EXPECT_NEAR(helicopter.position().x, parked.x, 0.01);
  EXPECT_NEAR(helicopter.position().y, parked.y, 0.01);
  EXPECT_TRUE(colliderOn("HeliStand/helicopter")) << "its collider is back after the flight";
  tap("HeliStand/helicopter");
  wait(1);
  EXPECT_GT(helicopter.position().y, parked.y + 0.5) << "and it flies again";
}

// Ten minutes of play: clouds keep coming, none lingers, and they never pile up.
TEST_F(StreetPlay, CloudsKeepDriftingAndStayFewOverTenMinutes) {
  const CloudAnimation& sky = *at("Clouds").getComponent<CloudAnimation>();
  int most = 0;
  for (int minute = 0; minute < 10; ++minute) {
    wait(60);
    most = std::max(most, static_cast<int>(sky.clouds.size()));
    for (const Ref<SceneObject>& cloud : sky.clouds) {
      ASSERT_TRUE(cloud);
      EXPECT_LE(cloud->position().x, 17.01f);
      EXPECT_GE(cloud->position().y, 3.1f) << "clouds drift above the rooftops";
      EXPECT_LE(cloud->position().y, 4.5f);
    }
  }
  EXPECT_GE(most, 3) << "a sky with clouds on their way";
  // A cloud takes about a minute across; one comes at most every four seconds.
  EXPECT_LE(most, 16);
}

// Every prop on a holder can be taken down to the pavement, also from the open kiosk, whose
// own collider lies behind the ice creams.
TEST_F(StreetPlay, PropsOnTheHoldersCanBeTakenDownToThePavement) {
  struct Case {
    const char* prop;
    bool inTheKiosk;
  };
  const Case cases[] = {{"KioskInside/Counter/Point/IceCreamBerry", true},
                        {"KioskInside/Counter/Point[1]/IceCreamMint", true},
                        {"Bench/Point/ShoppingBag", false},
                        {"Bench/Point[2]/Flowers", false},
                        {"BusStop/Point[1]/Teddy", false}};
  panRight();
  play(R"([{"tap": {"world": [6, 0.2]}}, {"wait": 0.5}])");
  ASSERT_EQ(at("Kiosk").getComponent<SpriteRenderer>()->sprite->name, "street/kiosk_open.svg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    SceneObject& prop = at(c.prop);
    const Collider2D& grip = *prop.getComponent<Collider2D>();
    const Vec3 from = prop.position() + Vec3{grip.offset.x, grip.offset.y, 0};
    char steps[200];
    std::snprintf(
        steps, sizeof steps,
        R"([{"drag": {"world": [%.2f, %.2f]}, "to": {"world": [%.2f, -3.3]}, "seconds": 0.6}, {"wait": 1}])",
        from.x, from.y, from.x);
    play(steps);
    EXPECT_LT(prop.position().y, -3) << "on the pavement";
    if (c.inTheKiosk) {
      EXPECT_EQ(at("Kiosk").getComponent<SpriteRenderer>()->sprite->name, "street/kiosk_open.svg");
    }
  }
}

// The skateboard's padlock answers the finger (the locked board under it does not take the
// touch), and the board bought with half the starter coins can be carried off at once.
TEST_F(StreetPlay, TheSkateboardBoughtWithCoinsCanBeCarriedOffAtOnce) {
  panRight();
  panRight();
  tap("SkateboardLock");
  ASSERT_TRUE(at("EconomyCanvas/UnlockPopUp").activeSelf());
  EXPECT_EQ(at("EconomyCanvas/UnlockPopUp/Panel/Price").getComponent<Text>()->text, "5");
  play(std::string(R"([{"press": ")") + kUnlockButton + R"("}, {"wait": 2}])");
  EXPECT_EQ(counter(), "5");
  EXPECT_FALSE(at("SkateboardLock").activeSelf());
  SceneObject& board = at("Toys/Skateboard");
  const Vec3 seat = at("Bench/Point[1]").position();
  play(R"([{"drag": {"world": [11.6, -3.6]}, "to": {"world": [)" + std::to_string(seat.x) + ", " +
       std::to_string(seat.y + 0.2) + R"(]}, "seconds": 0.6}, {"wait": 1}])");
  EXPECT_EQ(board.parent(), &at("Bench/Point[1]")) << "onto the bench";
}

// The seesaw is bought with the starter coins; it rocks at once, and its seats take characters
// from the next start on.
TEST_F(StreetPlay, TheSeesawBoughtWithCoinsRocksAndItsSeatsTakeCharactersNextTime) {
  EXPECT_EQ(counter(), "10");
  EXPECT_FALSE(colliderOn("seesaw"));
  for (const char* seat : kSeats) EXPECT_FALSE(colliderOn(seat)) << seat;
  panRight();
  tap("SeesawLock");
  ASSERT_TRUE(at("EconomyCanvas/UnlockPopUp").activeSelf());
  EXPECT_EQ(at("EconomyCanvas/UnlockPopUp/Panel/Price").getComponent<Text>()->text, "10");
  play(std::string(R"([{"press": ")") + kUnlockButton + R"("}, {"wait": 2}])");
  EXPECT_EQ(counter(), "0");
  EXPECT_EQ(runtime_->preferences().getInt("SeesawLock"), 1);
  EXPECT_FALSE(at("SeesawLock").activeSelf());
  ASSERT_TRUE(colliderOn("seesaw")) << "paid for, it can be tapped";
  tap("seesaw");
  wait(0.5);
  EXPECT_NE(at("seesaw").eulerAngles().z, 0) << "it rocks";
  wait(3);
  EXPECT_FLOAT_EQ(at("seesaw").eulerAngles().z, 0) << "and comes to rest level";

  start();
  EXPECT_FALSE(at("SeesawLock").activeSelf());
  EXPECT_TRUE(colliderOn("seesaw"));
  for (const char* seat : kSeats) EXPECT_TRUE(colliderOn(seat)) << seat;
  // A character from the bar sits on a seat.
  panRight();
  play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1}])");
  const Vec3 seat = at(std::string(kSeats[1]) + "/Point").position();
  dragToWorld("Main Camera/CharacterBar/Slot1/Mia", seat.x, seat.y + 0.5);
  ASSERT_NE(runtime_->scene().find(std::string(kSeats[1]) + "/Point/Mia"), nullptr)
      << "Mia sits on the seesaw";
}

// A character carried by the body and let go with the finger on a seat sits there, as a child
// means her to: on the bench, at the bus stop and on the bought seesaw.
TEST_F(StreetPlay, ACharacterLetGoOnASeatSitsThere) {
  runtime_->preferences().setInt("SeesawLock", 1);
  const char* seats[] = {"Bench/Point[1]", "BusStop/Point[2]", "seesaw/Seats/LeftSeat/Point",
                         "seesaw/Seats/RightSeat/Point"};
  for (const char* seat : seats) {
    SCOPED_TRACE(seat);
    start();
    panToTheRightEnd();
    play(R"([{"tap": "Canvas/CharacterPanelButton"}, {"wait": 1}])");
    const Vec3 point = at(seat).position();
    dragToWorld("Main Camera/CharacterBar/Slot2/Leo/Figure/Body", point.x, point.y + 0.1f);
    EXPECT_NE(runtime_->scene().find(std::string(seat) + "/Leo"), nullptr) << "Leo sits";
  }
}

// A toy let go at the bottom edge of the screen, on the panel button or beside it, stands on the
// pavement's front edge above the button, where a finger can take it again.
TEST_F(StreetPlay, AToyLetGoAtTheScreensBottomEdgeStandsAboveThePanelButton) {
  Camera& camera = *Camera::main(runtime_->scene());
  const Rect button = at("Canvas/CharacterPanelButton").getComponent<RectTransform>()->screenRect();
  const float buttonTop = camera.screenToWorldPoint({button.x, button.y + button.h, 0}).y;
  const float bottom = camera.object().position().y - camera.orthographicSize + 0.05f;
  const float x0 = camera.object().position().x;
  struct Case {
    const char* toy;
    float x;
  };
  const Case cases[] = {{"Toys/Ball", x0}, {"Toys/Puppy", x0 - 4}, {"Toys/Kite", x0 + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toy);
    SceneObject& toy = at(c.toy);
    dragToWorld(c.toy, c.x, bottom);
    wait(0.5);
    EXPECT_NEAR(toy.position().x, c.x, 0.05f) << "it stays where it was let go";
    EXPECT_GT(toy.position().y, buttonTop);
  }
}

}  // namespace
}  // namespace playtown
