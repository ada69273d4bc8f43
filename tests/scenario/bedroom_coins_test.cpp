// Coins and unlocks in the shipped bedroom, played through scripts as a child plays them: the
// starter coins, the three coins to find, the toy basket and the wardrobe behind padlocks, the
// popups, and a restart that keeps the coins and the unlocks. The preferences live in a data
// folder of the test's own, so a restart is a new runtime on the same folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/interactable.h"
#include "economy/locker_object.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/script_play.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUnlockButton = "EconomyCanvas/UnlockPopUp/Panel/UnlockButton";
constexpr const char* kOkButton = "EconomyCanvas/NotEnoughPopUp/Panel/OkButton";
const char* const kBasketToys[] = {"ToyBasket/Point/Drum", "ToyBasket/Point[1]/RingStacker"};
constexpr const char* kBear = "WardrobeInside/TopShelf/Point/WardrobeBear";

class BedroomCoins : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir_ = fs::temp_directory_path() / ("playtown-bedroom-coins-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    start();
  }
  void TearDown() override {
    runtime_.reset();
    fs::remove_all(dataDir_);
  }

  // Starts the game on the bedroom, as a child opening it finds it.
  void start() {
    runtime_.reset();
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    options.dataDir = dataDir_;
    options.seed = 7;
    runtime_ = std::make_unique<Runtime>(options);
    audio_ = &addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_->loadScene("2-BedRoomScene", &error)) << error.describe();
    play(R"([{"wait": 1.2}])");
  }

  void play(const std::string& steps) { ASSERT_EQ(testing::playSteps(*runtime_, steps), "") << steps; }
  void tap(const std::string& path) { play("[{\"tap\": \"" + path + "\"}, {\"wait\": 0.1}]"); }
  void press(const std::string& path) { play("[{\"press\": \"" + path + "\"}]"); }
  void wait(double seconds) { play("[{\"wait\": " + std::to_string(seconds) + "}]"); }
  // A drag along the wall pans the camera: to the left end of the room or to the right end.
  void panToTheLeftEnd() {
    for (int i = 0; i < 2; ++i)
      play(
          R"([{"drag": {"screen": [200, 600]}, "to": {"screen": [1100, 600]}, "seconds": 0.5}, {"wait": 0.3}])");
  }
  void panToTheRightEnd() {
    for (int i = 0; i < 2; ++i)
      play(
          R"([{"drag": {"screen": [1100, 600]}, "to": {"screen": [200, 600]}, "seconds": 0.5}, {"wait": 0.3}])");
  }
  void dragToTheFloor(const std::string& path, float x) {
    char to[64];
    std::snprintf(to, sizeof to, R"({"world": [%.2f, -3.4]})", x);
    play("[{\"drag\": \"" + path + "\", \"to\": " + to + ", \"seconds\": 0.4}, {\"wait\": 1}]");
  }

  SceneObject& at(const std::string& path) {
    SceneObject* found = runtime_->scene().find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  std::string counter() { return at("EconomyCanvas/CoinCounter/Amount").getComponent<Text>()->text; }
  int stored(const std::string& key) { return runtime_->preferences().getInt(key); }
  bool draggable(SceneObject& prop) { return prop.getComponent<Interactable>()->isAllowToDrag; }
  bool wardrobeOn() { return at("Wardrobe").getComponent<LockerObject>()->enabled(); }
  bool logged(const std::string& text) {
    for (const LogLine& line : logSink().lines())
      if (line.text == text) return true;
    return false;
  }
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

TEST_F(BedroomCoins, AFirstVisitUnlocksTheBasketFindsTheCoinsAndOpensTheWardrobe) {
  EXPECT_EQ(counter(), "10") << "the starter coins buy one item on the first visit";
  EXPECT_EQ(stored("StarterCoinGiven"), 1);
  for (const char* toy : kBasketToys) EXPECT_FALSE(draggable(at(toy))) << toy;

  // The basket: its toys can be played with as soon as it is paid for.
  tap("BedroomBasketLock");
  EXPECT_TRUE(at("EconomyCanvas/UnlockPopUp").activeSelf());
  EXPECT_EQ(at("EconomyCanvas/UnlockPopUp/Panel/Price").getComponent<Text>()->text, "10");
  press(kUnlockButton);
  EXPECT_EQ(stored("CurrentCoinAmount"), 0);
  EXPECT_EQ(stored("BedroomBasketLock"), 1);
  wait(2);
  EXPECT_EQ(counter(), "0");
  EXPECT_FALSE(at("BedroomBasketLock").activeSelf());
  SceneObject& drum = at(kBasketToys[0]);
  dragToTheFloor(kBasketToys[0], -1);
  EXPECT_LT(drum.position().y, -3) << "the drum came out of the basket onto the floor";

  // The wardrobe costs more than is left: the kind popup, then the padlock as before.
  panToTheLeftEnd();
  logSink().clear();
  tap("BedroomWardrobeLock");
  press(kUnlockButton);
  EXPECT_TRUE(at("EconomyCanvas/NotEnoughPopUp").activeSelf());
  EXPECT_FALSE(runtime_->preferences().hasKey("BedroomWardrobeLock"));
  press(kOkButton);
  EXPECT_FALSE(at("EconomyCanvas/NotEnoughPopUp").activeSelf());
  EXPECT_TRUE(at("BedroomWardrobeLock").activeSelf());
  EXPECT_FALSE(wardrobeOn());
  EXPECT_EQ(stored("CurrentCoinAmount"), 0);

  // Three coins of five: one by the bed, one on the window sill, one by the plant.
  tap("Coins/CoinByTheBed");
  wait(1.5);
  panToTheRightEnd();
  tap("Coins/CoinOnTheSill");
  wait(1.5);
  tap("Coins/CoinByThePlant");
  wait(1.5);
  EXPECT_EQ(counter(), "15");
  EXPECT_EQ(stored("CurrentCoinAmount"), 15);
  for (const char* coin : {"Coins/CoinByTheBed", "Coins/CoinOnTheSill", "Coins/CoinByThePlant"})
    EXPECT_FALSE(at(coin).activeSelf()) << coin;

  // Now the wardrobe: it opens at a tap, and a toy comes out a moment later.
  panToTheLeftEnd();
  tap("BedroomWardrobeLock");
  press(kUnlockButton);
  wait(2);
  EXPECT_EQ(counter(), "0");
  EXPECT_TRUE(wardrobeOn()) << "a wardrobe paid for opens at once";
  double start = now();
  tap("Wardrobe");
  EXPECT_TRUE(logged("contains On Close"));
  EXPECT_EQ(soundsSince(start), std::vector<std::string>{"wardrobe_open.wav"});
  EXPECT_TRUE(at("WardrobeInside/TopShelf").activeSelf());
  SceneObject& bear = at(kBear);
  wait(0.2);
  dragToTheFloor(kBear, -8);
  EXPECT_LT(bear.position().y, -3) << "the bear came out of the wardrobe";
  start = now();
  tap("Wardrobe");
  EXPECT_TRUE(logged("contains On Open"));
  EXPECT_EQ(soundsSince(start), std::vector<std::string>{"wardrobe_close.wav"});
  EXPECT_FALSE(at("WardrobeInside/TopShelf").activeSelf()) << "the shelves hide behind the doors";
}

// The xylophone is locked by its collider alone, so paying for it is all it takes to play.
TEST_F(BedroomCoins, TheXylophoneCanBePlayedWithAsSoonAsItIsBought) {
  SceneObject& xylophone = at("Xylophone");
  EXPECT_FALSE(xylophone.getComponent<BoxCollider2D>()->enabled());
  tap("BedroomXylophoneLock");
  EXPECT_EQ(at("EconomyCanvas/UnlockPopUp/Panel/Price").getComponent<Text>()->text, "5");
  press(kUnlockButton);
  EXPECT_EQ(stored("CurrentCoinAmount"), 5);
  EXPECT_EQ(stored("BedroomXylophoneLock"), 1);
  wait(2);
  EXPECT_EQ(counter(), "5");
  EXPECT_EQ(xylophone.getComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 1}));
  dragToTheFloor("Xylophone", -0.5);
  EXPECT_LT(xylophone.position().y, -3) << "carried onto the rug";
}

TEST_F(BedroomCoins, ARestartKeepsTheCoinsAndTheUnlocks) {
  tap("BedroomBasketLock");
  press(kUnlockButton);
  wait(2);
  tap("Coins/CoinByTheBed");
  // The game closes while the coin still flies.
  start();
  EXPECT_EQ(counter(), "5") << "kept, and no second helping of starter coins";
  EXPECT_FALSE(at("BedroomBasketLock").activeSelf());
  EXPECT_FALSE(at("EconomyCanvas/UnlockPopUp").activeSelf());
  for (const char* toy : kBasketToys) {
    EXPECT_TRUE(draggable(at(toy))) << toy;
    EXPECT_EQ(at(toy).getComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 1})) << toy;
  }
  EXPECT_TRUE(at("BedroomWardrobeLock").activeSelf()) << "the wardrobe is still for sale";
  EXPECT_FALSE(wardrobeOn());
  EXPECT_TRUE(at("Coins/CoinByTheBed").activeSelf()) << "coins lie in the room again on every visit";
}

// Everything a child may touch is at least 0.9 units across, the popups' buttons included.
TEST_F(BedroomCoins, EverythingToTouchIsBigEnoughForSmallHands) {
  for (const char* path : {"Coins/CoinByTheBed", "Coins/CoinOnTheSill", "Coins/CoinByThePlant",
                           "BedroomBasketLock", "BedroomWardrobeLock", "BedroomXylophoneLock", "Wardrobe",
                           "Xylophone", kBasketToys[0], kBasketToys[1], kBear}) {
    SCOPED_TRACE(path);
    SceneObject& object = at(path);
    if (auto* circle = object.getComponent<CircleCollider2D>()) {
      EXPECT_GE(2 * circle->radius * object.lossyScale().x, 0.9f);
    } else {
      auto* box = object.getComponent<BoxCollider2D>();
      ASSERT_NE(box, nullptr);
      EXPECT_GE(std::min(box->size.x * object.lossyScale().x, box->size.y * object.lossyScale().y), 0.9f);
    }
  }
  const float pixelsPerUnit = Camera::main(runtime_->scene())->pixelsPerUnit();
  at("EconomyCanvas/UnlockPopUp").setActive(true);
  at("EconomyCanvas/NotEnoughPopUp").setActive(true);
  for (Button* button : runtime_->scene().findComponents<Button>()) {
    if (!button->object().path().starts_with("EconomyCanvas")) continue;
    SCOPED_TRACE(button->object().path());
    const Rect rect = button->object().getComponent<RectTransform>()->screenRect();
    EXPECT_GE(std::min(rect.w, rect.h), 0.9f * pixelsPerUnit);
  }
}

}  // namespace
}  // namespace playtown
