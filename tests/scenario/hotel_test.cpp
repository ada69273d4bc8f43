// The hotel as a child plays it: the shipped scene "HotleScene" reached from its tile on the
// selection screen, its reception bell, its lift, its revolving door, its wardrobe, and the
// arrangement it keeps for the next visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/camera_controller.h"
#include "core/interactable.h"
#include "core/main_script.h"
#include "core/placing_object_data.h"
#include "core/tap_component.h"
#include "economy/coin_get_script.h"
#include "economy/lock_script.h"
#include "economy/locker_object.h"
#include "flow/flow_run.h"
#include "flow/scene_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace playtown {
namespace {

using testing::FlowRun;

constexpr const char* kHotel = "HotleScene";

std::string worldTarget(Vec2 p) {
  char text[96];
  std::snprintf(text, sizeof text, R"({"world": [%.4f, %.4f]})", p.x, p.y);
  return text;
}

// A finger down at `from`, moved to `to` over half a second, lifted, then a second to land.
std::string dragSteps(Vec2 from, Vec2 to) {
  return "[{\"drag\": " + worldTarget(from) + ", \"to\": " + worldTarget(to) +
         ", \"seconds\": 0.5}, {\"wait\": 1.0}]";
}

std::string tapSteps(Vec2 at, double waitAfter) {
  return "[{\"tap\": " + worldTarget(at) + "}, {\"wait\": " + std::to_string(waitAfter) + "}]";
}

Vec2 flat(const Vec3& p) { return {p.x, p.y}; }

// Every way out of the hotel saves it first and leads, through the loading screen, where the
// child expects: the more-games button to the selection screen, the pause popup's home button to
// the main menu.
TEST(HotelFlow, ItsTileOpensItDirectlyAndEachWayOutLeadsWhereItShould) {
  struct Case {
    const char* name;
    const char* steps;
    const char* arrival;
  };
  const Case cases[] = {
      {"more games", R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])", kSelectionScene},
      {"home", R"([{"press": "PauseButtonCanvas/SettingButton"}, {"wait": 0.5},
                   {"press": "PausePopUp/Card/Home"}, {"wait": 6.0}])",
       kMainMenuScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowRun run;
    run.load(kSelectionScene);
    run.runtime.runSeconds(0.5);
    ASSERT_EQ(run.play(R"([{"tap": "Tiles/HotelTile"}])"), "");
    // Frame by frame: the loading screen never comes between the tile and the hotel.
    for (int frame = 0; frame < 180 && run.sceneName() != kHotel; ++frame) {
      ASSERT_NE(run.sceneName(), kLoadingScene) << "frame " << frame;
      run.runtime.runSeconds(1.0 / 60);
    }
    ASSERT_EQ(run.sceneName(), kHotel);
    run.runtime.runSeconds(1.5);
    EXPECT_TRUE(run.component<AudioSource>("Music").isPlaying()) << "the hotel's own music";
    EXPECT_EQ(run.logged("State is Saving"), 0);
    ASSERT_EQ(run.play(c.steps), "");
    EXPECT_EQ(run.sceneName(), c.arrival);
    EXPECT_EQ(run.logged("State is Saving"), 1) << "the hotel saved on its way out";
  }
}

class Hotel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run_.load(kHotel));
    run_.runtime.runSeconds(1.5);
  }
  ~Hotel() override { CameraController::stop = false; }

  // Shows the part of the hotel around world x, as a pan would.
  void lookAt(float x) {
    SceneObject& camera = run_.object("Main Camera");
    const Vec3 at = camera.position();
    camera.setPosition({x, at.y, at.z});
  }
  Vec2 screen(Vec2 world) {
    return Camera::main(run_.runtime.scene())->worldToScreenPoint(Vec3(world, 0)).xy();
  }
  bool colliderOn(const std::string& path) { return run_.component<BoxCollider2D>(path).enabled(); }

  FlowRun run_;
};

TEST_F(Hotel, TheReceptionBellRingsAndSwingsOnlyWhileTheFingerIsDown) {
  Animator& swing = run_.component<Animator>("Bell");
  SceneObject& bell = run_.object("Bell");
  ASSERT_FALSE(swing.enabled()) << "still before the first tap";
  const Vec2 at = screen(flat(bell.position()) + Vec2{0, 0.4f});
  Input& input = run_.systems.input;

  input.pointerDown(1, at);
  run_.runtime.runSeconds(0.3);
  EXPECT_TRUE(swing.enabled()) << "it swings under the finger";
  EXPECT_NE(bell.localEulerAngles().z, 0) << "and has moved";
  EXPECT_EQ(run_.soundsPlayed("hotel_bell.wav"), 1);
  EXPECT_TRUE(CameraController::stop) << "the hotel does not pan under a ringing bell";

  input.pointerUp(1, at);
  run_.runtime.runSeconds(0.3);
  EXPECT_FALSE(swing.enabled()) << "the finger is up: it stops";
  EXPECT_EQ(bell.localEulerAngles().z, 0) << "back to its rest";
  EXPECT_FALSE(CameraController::stop);
  EXPECT_EQ(run_.soundsPlayed("hotel_bell.wav"), 1) << "one ring per touch";

  // Every touch on the bell rings it again, wherever the small finger lands on it: the key board
  // above it and the padlocked cake beside it never take its touches.
  const Vec2 spots[] = {{0, 0.3f}, {0, 0.75f}, {-0.45f, -0.15f}, {0.45f, 0.75f}, {0.45f, -0.15f}};
  int rings = 1;
  for (const Vec2& spot : spots) {
    SCOPED_TRACE(::testing::Message() << "at " << spot.x << ", " << spot.y);
    ASSERT_EQ(run_.play(tapSteps(flat(bell.position()) + spot, 0.2)), "");
    EXPECT_EQ(run_.soundsPlayed("hotel_bell.wav"), ++rings);
    EXPECT_EQ(run_.soundsPlayed("keys_jingle.wav"), 0);
    EXPECT_FALSE(run_.object("EconomyCanvas/UnlockPopUp").activeSelf());
  }
}

TEST_F(Hotel, TheLiftDoorsOpenAndCloseOnEachTap) {
  struct Step {
    bool open;
    const char* sound;
  };
  const Step steps[] = {{true, "lift_open.wav"}, {false, "lift_close.wav"}, {true, "lift_open.wav"}};
  int opened = 0, closed = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.sound);
    ASSERT_EQ(run_.play(tapSteps(flat(run_.object("Lift").position()) + Vec2{0, 1.5f}, 0.6)), "");
    (s.open ? opened : closed) += 1;
    EXPECT_EQ(run_.object("Lift/Open").activeSelf(), s.open);
    EXPECT_EQ(run_.object("Lift/Closed").activeSelf(), !s.open);
    EXPECT_EQ(run_.soundsPlayed("lift_open.wav"), opened);
    EXPECT_EQ(run_.soundsPlayed("lift_close.wav"), closed);
    EXPECT_TRUE(colliderOn("Lift")) << "the lift stays tappable either way";
  }
}

TEST_F(Hotel, TheRevolvingDoorSpinsOnceAndIsTappableAgainAfter) {
  lookAt(-4.9f);
  const Vec2 door = flat(run_.object("RevolvingDoor").position()) + Vec2{0, 1.5f};
  Animator& animator = run_.component<Animator>("RevolvingDoor");
  ASSERT_EQ(run_.play(tapSteps(door, 0.5)), "");
  EXPECT_EQ(animator.currentState(), "Spin");
  EXPECT_FALSE(colliderOn("RevolvingDoor")) << "no second spin while it turns";
  EXPECT_NE(run_.object("RevolvingDoor/Wings").localScale().x, 1) << "its wings turn";
  EXPECT_EQ(run_.soundsPlayed("revolving_whoosh.wav"), 1);

  ASSERT_EQ(run_.play(tapSteps(door, 0.2)), "");
  EXPECT_EQ(run_.soundsPlayed("revolving_whoosh.wav"), 1) << "a tap during the spin does nothing";

  run_.runtime.runSeconds(1.6);
  EXPECT_TRUE(colliderOn("RevolvingDoor")) << "the spin has ended";
  EXPECT_FLOAT_EQ(run_.object("RevolvingDoor/Wings").localScale().x, 1) << "the wings at rest";
  ASSERT_EQ(run_.play(tapSteps(door, 0.5)), "");
  EXPECT_EQ(run_.soundsPlayed("revolving_whoosh.wav"), 2) << "it spins again";
}

// A prop put into the open wardrobe stays inside while the doors are shut: it cannot be dragged
// out until the wardrobe is opened again.
TEST_F(Hotel, APropInTheWardrobeCannotBeTakenOutWhileItIsClosed) {
  lookAt(4.9f);
  LockerObject& wardrobe = run_.component<LockerObject>("Wardrobe");
  const Vec2 doors = flat(run_.object("Wardrobe").position()) + Vec2{0, 1.5f};
  const Vec2 openDoor = doors + Vec2{1.25f, 0};  // the right door swung open, beside the shelves
  ASSERT_EQ(wardrobe.CurrentState(), lockerState::close);
  ASSERT_EQ(run_.play(tapSteps(doors, 0.5)), "");
  ASSERT_EQ(wardrobe.CurrentState(), lockerState::open);

  SceneObject& bag = run_.object("Luggage/SuitcaseBlue");
  SceneObject& shelf = run_.object("WardrobeInside/BottomShelf");
  ASSERT_EQ(run_.play(dragSteps(flat(bag.transformPoint({0, 0.5f})), flat(shelf.position()) + Vec2{0, 0.4f})),
            "");
  ASSERT_EQ(bag.parent() ? bag.parent()->parent() : nullptr, &shelf) << "the suitcase is on the shelf";

  ASSERT_EQ(run_.play(tapSteps(openDoor, 0.5)), "");
  ASSERT_EQ(wardrobe.CurrentState(), lockerState::close);
  EXPECT_FALSE(bag.getComponent<Interactable>()->isAllowToDrag);
  EXPECT_FALSE(run_.object("WardrobeInside/BottomShelf").activeSelf()) << "hidden behind the doors";
  // A finger on the closed doors where the suitcase stands opens them, and the suitcase stays.
  const Vec3 before = bag.position();
  ASSERT_EQ(run_.play(dragSteps(flat(before) + Vec2{0, 0.5f}, {7, -3.5f})), "");
  EXPECT_EQ(bag.parent()->parent(), &shelf);
  EXPECT_EQ(bag.position(), before);

  // That touch opened the wardrobe again; a tenth of a second later the suitcase can be taken.
  ASSERT_EQ(wardrobe.CurrentState(), lockerState::open);
  EXPECT_TRUE(bag.getComponent<Interactable>()->isAllowToDrag);
  ASSERT_EQ(run_.play(dragSteps(flat(bag.transformPoint({0, 0.5f})), {7, -3.5f})), "");
  EXPECT_NE(bag.parent() ? bag.parent()->parent() : nullptr, &shelf) << "now it comes out";
}

// Quick hands: the wardrobe shut while the pillow is still gliding onto its shelf. When it opens
// again the pillow sits there drawn among the place's props, not above everything.
TEST_F(Hotel, APillowShutInTheWardrobeWhileItGlidesInComesOutOfTheDragLayer) {
  lookAt(4.9f);
  const Vec2 doors = flat(run_.object("Wardrobe").position()) + Vec2{0, 1.5f};
  ASSERT_EQ(run_.play(tapSteps(doors, 0.5)), "");
  SceneObject& pillow = run_.object("Room/Bed/Point/Pillow");
  SceneObject& shelf = run_.object("WardrobeInside/BottomShelf");
  ASSERT_EQ(run_.play("[{\"drag\": " + worldTarget(flat(pillow.transformPoint({0, 0.3f}))) +
                      ", \"to\": " + worldTarget(flat(shelf.position()) + Vec2{0, 0.4f}) +
                      R"(, "seconds": 0.4}, {"frames": 5}])"),
            "");
  ASSERT_EQ(run_.play(tapSteps(doors + Vec2{1.25f, 0}, 1.0)), "");  // shut at once
  ASSERT_EQ(run_.component<LockerObject>("Wardrobe").CurrentState(), lockerState::close);
  ASSERT_EQ(run_.play(tapSteps(doors, 1.0)), "");
  ASSERT_EQ(pillow.parent() ? pillow.parent()->parent() : nullptr, &shelf);
  EXPECT_NE(pillow.getComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer");
}

// The starter coins and a coin found on the sofa pay for the cake behind the padlock; bought, it
// can be carried off the desk. The video button offers more coins in its popup.
TEST_F(Hotel, CoinsFoundInTheHotelBuyTheCakeAndTheVideoButtonOffersMore) {
  const auto coins = [this] { return run_.runtime.preferences().getInt("CurrentCoinAmount"); };
  SceneObject& cake = run_.object("Lobby/Desk/Point[1]/Cake");
  ASSERT_EQ(coins(), 10) << "the starter coins";
  EXPECT_FALSE(run_.component<BoxCollider2D>("Lobby/Desk/Point[1]/Cake").enabled())
      << "locked: not to be picked";

  ASSERT_EQ(run_.play(tapSteps(flat(run_.object("Coins/CoinOnTheSofa").position()), 1.5)), "");
  EXPECT_EQ(coins(), 15);

  ASSERT_EQ(run_.play(R"([{"tap": "HotelCakeLock"}, {"wait": 0.5}])"), "");
  ASSERT_TRUE(run_.object("EconomyCanvas/UnlockPopUp").activeSelf());
  ASSERT_EQ(run_.play(R"([{"press": "EconomyCanvas/UnlockPopUp/Panel/UnlockButton"}, {"wait": 1.5}])"), "");
  EXPECT_EQ(coins(), 5);
  EXPECT_EQ(run_.runtime.preferences().getInt("HotelCakeLock"), 1) << "bought for good";
  EXPECT_FLOAT_EQ(cake.getComponent<SpriteRenderer>()->color.r, 1) << "in its own colours";
  ASSERT_EQ(run_.play(dragSteps(flat(cake.transformPoint({0, 0.45f})), {-6, -3.5f})), "");
  EXPECT_EQ(cake.parent(), nullptr) << "carried off the desk to the floor";

  ASSERT_EQ(run_.play(R"([{"press": "VideoCanvas/RewardedVideoButton"}, {"wait": 0.5}])"), "");
  EXPECT_TRUE(run_.object("VideoCanvas/VideoAdPopUp").activeSelf());
}

// A prop put on the key board, the desk, the sofa, the trolley or the bed stands in front of it,
// where the child can see it and take it again, not behind the sofa's back or the bed's frame.
TEST_F(Hotel, APropPutOnAPieceOfFurnitureDrawsInFrontOfIt) {
  struct Case {
    const char* holder;
    const char* prop;
    bool takenOffFirst;  // the piece's points are all taken at the start: this prop leaves first
  };
  const Case cases[] = {{"Lobby/KeyBoard", "KeyRed", true},
                        {"Lobby/Desk", "Flowers", true},
                        {"Lobby/Sofa", "Umbrella", false},
                        {"Lobby/Trolley", "TravelBag", false},
                        {"Room/Bed", "SuitcaseBlue", false}};
  // Where a finger takes the prop: the middle of its collider.
  const auto grip = [](SceneObject& prop) {
    return prop.worldMatrix().apply(prop.getComponent<BoxCollider2D>()->offset);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    SceneObject& holder = run_.object(c.holder);
    SceneObject& prop = *run_.runtime.scene().findByName(c.prop);
    lookAt(std::clamp(holder.position().x, -4.9f, 4.9f));
    if (c.takenOffFirst) {
      ASSERT_EQ(run_.play(dragSteps(grip(prop), {holder.position().x, -3.3f})), "");
      ASSERT_EQ(prop.parent(), nullptr) << "on the floor";
    }
    SceneObject* point = nullptr;
    for (const Ref<SceneObject>& p : holder.getComponent<PlacingObjectData>()->arrayOfPoints)
      if (p && p->childCount() == 0 && !point) point = p.get();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(run_.play(dragSteps(grip(prop), flat(point->position()) + Vec2{0, 0.3f})), "");
    ASSERT_EQ(prop.parent(), point);
    const SpriteRenderer& piece = *holder.getComponent<SpriteRenderer>();
    const SpriteRenderer& art = *prop.getComponent<SpriteRenderer>();
    EXPECT_EQ(art.sortingLayerName, piece.sortingLayerName);
    EXPECT_GT(art.sortingOrder(), piece.sortingOrder()) << "drawn over the piece";
  }
}

TEST_F(Hotel, ItsLampsSwitchOnAndOff) {
  for (const char* lamp : {"FloorLamp", "BedsideLamp"}) {
    SCOPED_TRACE(lamp);
    lookAt(std::string(lamp) == "FloorLamp" ? 0 : 4.9f);
    const Vec2 at = flat(run_.object(lamp).position()) + Vec2{0, 0.5f};
    const std::string light = std::string(lamp) + "/Light";
    EXPECT_FALSE(run_.object(light).activeSelf());
    ASSERT_EQ(run_.play(tapSteps(at, 0.3)), "");
    EXPECT_TRUE(run_.object(light).activeSelf());
    ASSERT_EQ(run_.play(tapSteps(at, 0.3)), "");
    EXPECT_FALSE(run_.object(light).activeSelf());
  }
}

// The hotel remembers how it was left: the teddy moved from the bed to the trolley and the floor
// lamp switched on are there again when the child comes back through the selection screen.
TEST(HotelSaving, TheHotelIsAsTheChildLeftItOnTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-hotel-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kHotel));
    run.runtime.runSeconds(1.5);
    SceneObject& teddy = run.object("Room/Bed/Point[2]/Teddy");
    SceneObject& trolley = run.object("Lobby/Trolley");
    SceneObject& camera = run.object("Main Camera");
    camera.setPosition({5, camera.position().y, camera.position().z});
    ASSERT_EQ(
        run.play(dragSteps(flat(teddy.transformPoint({0, 0.45f})), flat(trolley.position()) + Vec2{0, 0.7f})),
        "");
    ASSERT_EQ(teddy.parent(), &run.object("Lobby/Trolley/Point[1]"));
    ASSERT_EQ(run.play(tapSteps(flat(run.object("FloorLamp").position()) + Vec2{0, 1.2f}, 0.3)), "");
    ASSERT_TRUE(run.object("FloorLamp/Light").activeSelf());

    ASSERT_EQ(run.play(R"([{"tap": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"), "");
    ASSERT_EQ(run.sceneName(), kSelectionScene);
    ASSERT_EQ(run.play(R"([{"wait": 0.5}, {"tap": "Tiles/HotelTile"}, {"wait": 4.0}])"), "");
    ASSERT_EQ(run.sceneName(), kHotel);
    EXPECT_NE(run.runtime.scene().find("Lobby/Trolley/Point[1]/Teddy"), nullptr)
        << "the teddy is on the trolley";
    EXPECT_EQ(run.runtime.scene().find("Room/Bed/Point[2]/Teddy"), nullptr) << "and not back on the bed";
    EXPECT_TRUE(run.object("FloorLamp/Light").activeSelf()) << "the lamp is still on";
  }
  fs::remove_all(dir);
}

// Quick hands: the pillow let go high on the wall is still gliding down when the child presses
// the more-games button, so it is saved in mid-air. On the next visit it comes down to the floor
// and is drawn among the props, instead of hanging on the wall above everything.
TEST(HotelSaving, APillowSavedWhileItGlidesDownComesDownOnTheNextVisit) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-hotel-glide-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kHotel));
    run.runtime.runSeconds(1.5);
    ASSERT_EQ(run.play(R"([{"drag": {"world": [7.7, -0.9]}, "to": {"world": [-1.26, 0.5]}, "seconds": 0.4},
                           {"frames": 6}, {"press": "FlowCanvas/MoreGamesButton"}, {"wait": 6.0}])"),
              "");
    ASSERT_EQ(run.sceneName(), kSelectionScene);
    ASSERT_EQ(run.play(R"([{"wait": 0.5}, {"tap": "Tiles/HotelTile"}, {"wait": 4.0}])"), "");
    ASSERT_EQ(run.sceneName(), kHotel);
    SceneObject* pillow = run.runtime.scene().find("Pillow");
    ASSERT_NE(pillow, nullptr) << "on the floor, no longer on the bed";
    EXPECT_LT(pillow->position().y, -1.68f) << "down on the floor";
    EXPECT_NE(pillow->getComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer");
    EXPECT_EQ(run.runtime.scene().tweens().playingCount(pillow), 0) << "at rest";
  }
  fs::remove_all(dir);
}

// Quick hands on arrival: the red suitcase is taken off the trolley and let go high on the wall
// just before the hotel restores itself, so it is still gliding down when the restore puts it
// back on the trolley, where the save file has it. It stays there.
TEST(HotelSaving, ASuitcaseStillGlidingWhenTheRestoreComesStaysWhereItPutsIt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("playtown-hotel-restore-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    RuntimeOptions options = testing::shippedOptions();
    options.dataDir = dir;
    FlowRun run(options);
    ASSERT_TRUE(run.load(kHotel));
    run.runtime.runSeconds(1.5);
    ASSERT_EQ(
        run.play(R"([{"call": "StateSaver", "component": "StateSaverAndLoader", "operation": "SaveTheState"},
                           {"load": "HotleScene"}, {"wait": 0.25},
                           {"drag": {"world": [2.5, -1.55]}, "to": {"world": [1.0, 2.5]}, "seconds": 0.5},
                           {"frames": 6}])"),
        "");
    SceneObject* suitcase = run.runtime.scene().find("SuitcaseRed");
    ASSERT_NE(suitcase, nullptr) << "let go on the wall";
    ASSERT_GT(run.runtime.scene().tweens().playingCount(suitcase), 0) << "gliding down as the restore comes";
    run.runtime.runSeconds(1.5);
    ASSERT_EQ(suitcase->parent(), &run.object("Lobby/Trolley/Point"))
        << "the restore put it back on the trolley";
    EXPECT_EQ(suitcase->localPosition(), (Vec3{0, 0, 0})) << "and nothing carried it off again";
  }
  fs::remove_all(dir);
}

// Nothing a child can touch where it rests in the hotel is under one of the screen's buttons or
// counters, with the character bar shut or open (the camera then drops and shows the room's
// lower part) and the camera panned to either end or in the middle: a finger there would press
// the button, or nothing, and never reach the key, the bell or the shelf. The video button drifts
// over the wall by design and is left out. The wardrobe stands open, its shelves out.
struct HotelView {
  const char* name;
  Vec2 pixels;
  bool barOpen;
};

class HotelReach : public ::testing::TestWithParam<HotelView> {
 protected:
  void SetUp() override {
    run_.runtime.setScreenSize(GetParam().pixels);
    ASSERT_TRUE(run_.load(kHotel));
    run_.runtime.runSeconds(1.5);
    // The wardrobe open, so its shelves and what stands on them can be touched.
    run_.component<LockerObject>("Wardrobe").setCurrentState(lockerState::open);
    run_.runtime.runSeconds(0.2);
    if (GetParam().barOpen) {
      ASSERT_EQ(run_.play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
    }
  }

  FlowRun run_;
};

TEST_P(HotelReach, NothingToTouchRestsUnderAScreenButtonAtAnyPan) {
  Camera& camera = *Camera::main(run_.runtime.scene());
  const Vec2 pixels = GetParam().pixels;
  const float halfWidth = camera.orthographicSize * pixels.x / pixels.y;
  const Rect band = MainScript::bgBounds;
  const UiSystem* ui = run_.runtime.scene().system<UiSystem>();
  ASSERT_NE(ui, nullptr);
  // Every pan a finger can reach, a quarter unit apart: the counter is wider than that.
  const float leftmost = band.x + halfWidth, rightmost = band.x + band.w - halfWidth;
  ASSERT_LT(leftmost, rightmost) << "the hotel is wider than the view";
  for (float x = leftmost; x < rightmost + 0.125f; x += 0.25f) {
    SCOPED_TRACE(::testing::Message() << "camera at x " << x);
    Vec3 at = camera.object().position();
    at.x = std::min(x, rightmost);
    camera.object().setPosition(at);
    ASSERT_EQ(run_.play(R"([{"frames": 1}])"), "");
    std::string hidden;
    for (SceneObject* root : run_.runtime.scene().roots())
      for (Collider2D* collider : root->getComponentsInChildren<Collider2D>()) {
        SceneObject& o = collider->object();
        const auto* prop = o.getComponent<Interactable>();
        const bool touchable = o.getComponent<TapComponent>() || o.getComponent<CoinGetScript>() ||
                               o.getComponent<LockScript>() || (prop && prop->isAllowToDrag);
        if (!collider->enabled() || !o.activeInHierarchy() || !touchable) continue;
        const Vec2 middle = o.worldMatrix().apply(collider->offset);
        const Vec3 screen = camera.worldToScreenPoint({middle.x, middle.y, 0});
        const UiHit hit = ui->hitTest(screen.xy());
        if (hit && hit.graphic->object().name() != "RewardedVideoButton")
          hidden += "\n  " + o.path() + " under " + hit.graphic->object().path();
      }
    EXPECT_TRUE(hidden.empty()) << hidden;
  }
}

INSTANTIATE_TEST_SUITE_P(Views, HotelReach,
                         ::testing::Values(HotelView{"wide16x9Shut", {1280, 720}, false},
                                           HotelView{"wide16x9BarOpen", {1280, 720}, true},
                                           HotelView{"tablet4x3Shut", {1024, 768}, false},
                                           HotelView{"tablet4x3BarOpen", {1024, 768}, true},
                                           HotelView{"phone21x9Shut", {1680, 720}, false},
                                           HotelView{"phone21x9BarOpen", {1680, 720}, true}),
                         [](const ::testing::TestParamInfo<HotelView>& info) {
                           return std::string(info.param.name);
                         });

// A toy or a character let go at the very bottom of the screen, on the panel button or beside it,
// stands on the floor's front edge above the button's top, at the same place across: never
// hidden under the button nor half off the screen.
TEST(HotelFront, WhatIsLetGoAtTheScreensBottomEdgeStandsAboveThePanelButton) {
  for (const Vec2 pixels : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1680, 720}}) {
    SCOPED_TRACE(::testing::Message() << pixels.x << "x" << pixels.y);
    FlowRun run;
    run.runtime.setScreenSize(pixels);
    ASSERT_TRUE(run.load(kHotel));
    run.runtime.runSeconds(1.5);
    Camera& camera = *Camera::main(run.runtime.scene());
    const Rect button = run.object("Canvas/CharacterPanelButton").getComponent<RectTransform>()->screenRect();
    const float buttonTop = camera.screenToWorldPoint({button.x, button.y + button.h, 0}).y;
    const float halfWidth = camera.orthographicSize * pixels.x / pixels.y;
    const float bottom = camera.object().position().y - camera.orthographicSize + 0.05f;
    // Leo is taken out of the open bar and let go low in the room, just above the bar: carried
    // under the finger, his feet go lower still.
    const float aboveTheBar = bottom + 1.2f;
    struct Drop {
      const char* what;  // a toy by its path, or a character from the bar
      float x;
      bool fromBar;
    };
    const Drop drops[] = {{"Luggage/TravelBag", 0, false},
                          {"Luggage/SuitcaseBlue", halfWidth * 0.6f, false},
                          {"Luggage/Umbrella", -halfWidth * 0.6f, false},
                          {"Main Camera/CharacterBar/Slot2/Leo/Figure/Body", 1.0f, true}};
    for (const Drop& d : drops) {
      SCOPED_TRACE(d.what);
      if (d.fromBar) {
        ASSERT_EQ(run.play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
      }
      SceneObject& moved = d.fromBar ? run.object("Main Camera/CharacterBar/Slot2/Leo") : run.object(d.what);
      const Vec2 to{d.x, d.fromBar ? aboveTheBar : bottom};
      ASSERT_EQ(run.play(testing::dragSteps(flat(run.object(d.what).position()), to)), "");
      if (d.fromBar) {
        ASSERT_EQ(moved.parent(), nullptr) << "Leo stands in the hotel";
        ASSERT_EQ(run.play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
      }
      EXPECT_NEAR(moved.position().x, d.x, 0.05f) << "where it was let go, not sent home";
      EXPECT_GT(moved.position().y, buttonTop);
    }
  }
}

}  // namespace
}  // namespace playtown
