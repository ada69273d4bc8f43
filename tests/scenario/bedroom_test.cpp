// The bedroom as a child plays it: the shipped scene "2-BedRoomScene", driven through scripted
// gestures at the fixed frame time and seed, checked on the objects the gestures moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/host.h"
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "core/interactable.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kBedroom = "2-BedRoomScene";
constexpr const char* kBar = "Main Camera/CharacterBar";
constexpr const char* kPanelButton = "Canvas/CharacterPanelButton";
// The camera's x range: half the 24-unit background less half the 16:9 view of 5.12 * 16 / 9.
constexpr float kCameraLimit = 12.0f - 5.12f * 1280.0f / 720.0f;
// World units per screen pixel at 1280 x 720 with the camera's half-height of 5.12.
constexpr float kUnitsPerPixel = 10.24f / 720.0f;

class Bedroom : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    loadBedroom();
  }

  // A fresh bedroom, as a child finds it: the place starts with the character bar closing, and
  // this lets it arrive.
  void loadBedroom() {
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene(kBedroom, &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
  }

  // Plays the steps (a JSON list) to their end; the runner's error, "" when every step ran.
  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }

  // A finger down at `from` (world), moved to `to` over half a second, lifted, then `settle`
  // seconds for the landing.
  std::string drag(Vec2 from, Vec2 to, double settle = 0.6) {
    return play("[{\"drag\": " + worldTarget(from) + ", \"to\": " + worldTarget(to) +
                ", \"seconds\": 0.5}, {\"wait\": " + std::to_string(settle) + "}]");
  }

  std::string openBar() {
    return play(std::string(R"([{"tap": ")") + kPanelButton + R"("}, {"wait": 1.0}])");
  }

  // A missing object ends the test with its path (GoogleTest reports the exception).
  SceneObject& object(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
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
  const SpriteRenderer& spriteOf(const std::string& path) {
    return *object(path).getComponent<SpriteRenderer>();
  }
  CharacterBarController& bar() { return *object(kBar).getComponent<CharacterBarController>(); }
  Vec3 cameraPosition() { return object("Main Camera").position(); }

  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 7;
    return o;
  }

  // The clips asked to play since `since` game seconds, in order.
  std::vector<std::string> soundsSince(double since) const {
    std::vector<std::string> clips;
    for (const SoundLogEntry& entry : audio_->soundLog())
      if (entry.time >= since) clips.push_back(entry.clip);
    return clips;
  }
  double now() { return runtime_.scene().time().time(); }

  Runtime runtime_{options()};
  AudioSystem* audio_ = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The music loops from the start; a toy whooshes when it is picked up and the place it lands on
// answers with its own sound.
TEST_F(Bedroom, TheRoomSoundsAsItIsPlayed) {
  bool music = false;
  for (const SoundLogEntry& entry : audio_->soundLog())
    if (entry.clip == "music_loop.wav") music = entry.loop && entry.source == "Music";
  EXPECT_TRUE(music) << "the music loop plays from the start";

  struct Case {
    const char* what;
    Vec2 drop;
    std::vector<std::string> sounds;
  } cases[] = {
      {"onto the shelf", {4.0f, 1.9f}, {"whoosh.wav", "pop.wav"}},
      {"into the bin", {-4.3f, -0.5f}, {"whoosh.wav", "bin_boing.wav"}},
      {"onto the toy box", {8.9f, -0.8f}, {"whoosh.wav", "toy_box.wav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadBedroom();
    const double start = now();
    const Vec2 ball = at("Toys/Ball");
    ASSERT_EQ(drag({ball.x, ball.y + 0.3f}, c.drop), "");
    std::vector<std::string> heard = soundsSince(start);
    // The shelf picks one of its two pops at random.
    for (std::string& clip : heard)
      if (clip == "pop_high.wav") clip = "pop.wav";
    EXPECT_EQ(heard, c.sounds);
  }
}

TEST_F(Bedroom, TheValidatorPassesOnTheScene) {
  std::ostringstream out, err;
  EXPECT_EQ(validateScenes(runtime_, {kBedroom}, out, err), 0) << err.str();
  EXPECT_EQ(out.str().find(std::string("ok   ") + kBedroom), 0u) << out.str();
}

// The desk's points 0 and 2 hold the lamp and the cup; 1 and 3 are free, 0.9 apart so that
// neighbouring props' hit areas do not overlap.
TEST_F(Bedroom, AToyDraggedOntoTheDeskSitsOnItsNearestFreePoint) {
  struct Case {
    const char* what;
    float dropX;
    const char* point;
  } cases[] = {
      {"left of the middle", 3.8f, "Room/Desk/Point[1]"},
      {"near the right end", 5.6f, "Room/Desk/Point[3]"},
      {"over the cup, nearer the right end than the free point left of it", 5.0f, "Room/Desk/Point[3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadBedroom();
    // Picked up 0.3 above its foot, so the foot is released 0.3 below the finger.
    const Vec2 ball = at("Toys/Ball");
    ASSERT_EQ(drag({ball.x, ball.y + 0.3f}, {c.dropX, 0.1f}), "");
    EXPECT_EQ(parentPath(c.point + std::string("/Ball")), c.point);
    expectNear(at(c.point + std::string("/Ball")), at(c.point));
    const SpriteRenderer& sprite = spriteOf(c.point + std::string("/Ball"));
    EXPECT_EQ(sprite.sortingLayerName, "Default");
    EXPECT_EQ(sprite.sortingOrder(), spriteOf("Room/Desk").sortingOrder() + 1) << "just above the desk";
    EXPECT_FALSE(object(c.point + std::string("/Ball")).getComponent<Interactable>()->isOnGround);
  }
}

TEST_F(Bedroom, ACupPutIntoACharactersHandStaysThereWhenTheCharacterIsMoved) {
  ASSERT_EQ(openBar(), "");
  const std::string leo = "Leo";
  ASSERT_EQ(play(R"([{"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
                 worldTarget({-1.0f, -2.4f}) + R"(, "seconds": 0.5}, {"wait": 0.6}])"),
            "");
  ASSERT_EQ(parentPath(leo), "") << "Leo stands in the room";
  const std::string hand = "Leo/Figure/Body/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point";
  const Vec2 cup = at("Room/Desk/Point[2]/Cup");
  const Vec2 palm = at(hand);
  ASSERT_EQ(drag({cup.x, cup.y + 0.25f}, {palm.x, palm.y + 0.25f}), "");
  const std::string held = hand + "/Cup";
  ASSERT_EQ(parentPath(held), hand) << "the cup is in Leo's hand";
  EXPECT_EQ(spriteOf(held).sortingLayerName, spriteOf("Leo/Figure/Body/Torso").sortingLayerName)
      << "the cup draws with Leo, not behind him";

  const Vec2 leoAt = at(leo);
  ASSERT_EQ(drag({leoAt.x, leoAt.y + 1.0f}, {3.0f, -2.8f}, 1.0), "");
  EXPECT_EQ(parentPath(held), hand) << "the cup went along";
  // Carried a unit under the finger, his feet would be below the floor's front edge: he stands on it.
  expectNear(at(leo), {3.0f, -3.7f}, 1e-2f);
  expectNear(at(held), at(hand));
  EXPECT_EQ(spriteOf(held).sortingLayerName, spriteOf("Leo/Figure/Body/Torso").sortingLayerName);
}

// A child drops toys on a character roughly: on her tummy, a little above her hand, on her face.
// Each lands where the child meant, never on the floor behind her or in the bin behind her.
TEST_F(Bedroom, DropsOnACharacterDoWhatTheChildMeant) {
  const std::string leo = "Leo/Figure/Body";
  const std::string hand = leo + "/LeftArm_1/LeftArm_2/LeftArm_3/LeftHand/Point";
  struct Case {
    const char* what;
    const char* prop;
    Vec2 standAt;        // where Leo is put down first
    std::string target;  // the object whose point the drop picks (its position is the aim)
    Vec2 aimOffset;
    std::string endsUnder;
  } cases[] = {
      {"the ball on his tummy",
       "Toys/Ball",
       {-1.0f, -2.4f},
       leo + "/Balley",
       {0, -0.2f},
       leo + "/Balley/Point"},
      {"the ball a little above his hand", "Toys/Ball", {-1.0f, -2.4f}, hand, {0, 0.45f}, hand},
      {"the cup on his face, in front of the bin",
       "Room/Desk/Point[2]/Cup",
       {-4.3f, -2.6f},
       leo + "/Head/Face",
       {0, 0},
       leo + "/Head/Face/Point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadBedroom();
    ASSERT_EQ(openBar(), "");
    ASSERT_EQ(play(R"([{"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
                   worldTarget(c.standAt) + R"(, "seconds": 0.5}, {"wait": 0.8}])"),
              "");
    ASSERT_EQ(parentPath("Leo"), "") << "Leo stands in the room";
    const std::string name = object(c.prop).name();
    const Vec2 from = at(c.prop);
    const Vec2 aim = at(c.target) + c.aimOffset;
    // Picked up 0.3 above its foot, so the foot is released 0.3 below the finger.
    ASSERT_EQ(drag({from.x, from.y + 0.3f}, {aim.x, aim.y + 0.3f}), "");
    EXPECT_EQ(parentPath(c.endsUnder + "/" + name), c.endsUnder);
  }
}

// A toy hugged on a character's lap is what a finger on it picks up, not the character.
TEST_F(Bedroom, AToyOnACharactersLapIsPickedBeforeTheCharacter) {
  ASSERT_EQ(openBar(), "");
  ASSERT_EQ(play(R"([{"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": )" +
                 worldTarget({-1.0f, -2.4f}) + R"(, "seconds": 0.5}, {"wait": 0.8}])"),
            "");
  const std::string lap = "Leo/Figure/Body/Balley/Point";
  const Vec2 ball = at("Toys/Ball");
  const Vec2 aim = at("Leo/Figure/Body/Balley");
  ASSERT_EQ(drag({ball.x, ball.y + 0.3f}, {aim.x, aim.y + 0.1f}), "");
  ASSERT_EQ(parentPath(lap + "/Ball"), lap);
  const Vec2 hugged = at(lap + "/Ball");
  ASSERT_EQ(drag({hugged.x, hugged.y + 0.3f}, {-4.0f, -3.5f}), "");
  EXPECT_EQ(parentPath("Ball"), "") << "the ball came off the lap onto the floor";
  EXPECT_EQ(parentPath("Leo"), "") << "Leo stayed where he stood";
}

TEST_F(Bedroom, APropDroppedWhereNothingTakesItGoesHome) {
  struct Case {
    const char* what;
    const char* prop;
    Vec2 grab;  // above the prop's foot
    Vec2 drop;
    bool barOpen;
    const char* homeParent;
  } cases[] = {
      {"the balloon on its string, let go in mid-air",
       "Balloons/RedBalloon",
       {0, 0.6f},
       {-3.5f, 0.2f},
       false,
       "Balloons"},
      {"a book from the shelf, let go over the open bar",
       "Room/Shelf/Point/RedBook",
       {0, 0.4f},
       {0.5f, -6.8f},
       true,
       "Room/Shelf/Point"},
      {"the ball from the floor, let go over the open bar",
       "Toys/Ball",
       {0, 0.3f},
       {-4.0f, -7.2f},
       true,
       "Toys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadBedroom();
    if (c.barOpen) {
      ASSERT_EQ(openBar(), "");
    }
    const std::string name = object(c.prop).name();
    const Vec2 home = at(c.prop);
    ASSERT_EQ(drag(home + c.grab, c.drop), "");
    const std::string back = std::string(c.homeParent) + "/" + name;
    ASSERT_NE(runtime_.scene().find(back), nullptr) << "back under " << c.homeParent;
    expectNear(at(back), home);
  }
}

TEST_F(Bedroom, TheFreeBalloonFloatsUpToTheCeiling) {
  const Vec2 start = at("Balloons/YellowBalloon");
  const float ceiling = at("Room/Ceiling").y;
  ASSERT_EQ(drag({start.x, start.y + 0.6f}, {start.x - 1.0f, -0.4f}, 0.1), "");
  // Picked up, it left its parent; it floats where it was let go.
  const std::string balloon = "YellowBalloon";
  const Vec2 released = at(balloon);
  EXPECT_LT(released.y, 0.5f) << "still low just after the release";
  ASSERT_EQ(play(R"([{"wait": 0.6}])"), "");
  expectNear(at(balloon), {released.x, ceiling});
  EXPECT_EQ(spriteOf(balloon).sortingOrder(), 50);
}

TEST_F(Bedroom, TheBarOpensACharacterComesOutOntoTheFloorAndGoesBack) {
  EXPECT_FALSE(object(kBar).activeSelf()) << "the place starts with the bar closed";
  ASSERT_EQ(openBar(), "");
  EXPECT_TRUE(bar().isCharacterPanelOpen);
  EXPECT_NEAR(cameraPosition().y, -bar().barHeight(), 1e-3f) << "the view moved down onto the bar";

  const std::string sam = "Main Camera/CharacterBar/Slot4/Sam";
  ASSERT_EQ(play(std::string(R"([{"drag": ")") + sam + R"(/Figure/Body", "to": )" +
                 worldTarget({5.5f, -2.0f}) + R"(, "seconds": 0.5}, {"wait": 0.8}])"),
            "");
  ASSERT_NE(runtime_.scene().find("Sam"), nullptr) << "Sam left the bar";
  auto& character = *object("Sam").getComponent<CharacterManager>();
  EXPECT_TRUE(character.isOnGround);
  EXPECT_FALSE(character.isInCharacterBar);
  EXPECT_EQ(spriteOf("Sam/Figure/Body/Torso").sortingLayerName, "Default_Layer");
  const float floorTop = -1.68f;
  EXPECT_LT(at("Sam").y, floorTop) << "standing on the floor";

  // Back over the bar, nearer the slot Sam left than the spare one at the end.
  const Vec2 samAt = at("Sam");
  ASSERT_EQ(drag({samAt.x, samAt.y + 1.0f}, {5.6f, -6.4f}), "");
  const std::string back = "Main Camera/CharacterBar/Slot4/Sam";
  ASSERT_NE(runtime_.scene().find(back), nullptr) << "Sam stands in a slot again";
  EXPECT_TRUE(object(back).getComponent<CharacterManager>()->isInCharacterBar);
  EXPECT_EQ(spriteOf(back + "/Figure/Body/Torso").sortingLayerName, "Character_Layer");
  expectNear(at(back), at("Main Camera/CharacterBar/Slot4"));

  ASSERT_EQ(play(std::string(R"([{"tap": ")") + kPanelButton + R"("}, {"wait": 1.0}])"), "");
  EXPECT_FALSE(object(kBar).activeSelf());
  EXPECT_NEAR(cameraPosition().y, 0.0f, 1e-3f);
}

int lowestOrder(SceneObject& root) {
  int lowest = std::numeric_limits<int>::max();
  for (SpriteRenderer* s : root.getComponentsInChildren<SpriteRenderer>(true))
    lowest = std::min(lowest, s->sortingOrder());
  return lowest;
}
int highestOrder(SceneObject& root) {
  int highest = std::numeric_limits<int>::min();
  for (SpriteRenderer* s : root.getComponentsInChildren<SpriteRenderer>(true))
    highest = std::max(highest, s->sortingOrder());
  return highest;
}

// Whatever stands lower on the floor draws wholly in front, and a character re-numbered by the
// ground sorting is still drawn from its shadow up to its hat.
TEST_F(Bedroom, CharactersAndToysOnTheFloorDrawFrontToBack) {
  ASSERT_EQ(openBar(), "");
  ASSERT_EQ(drag(at(std::string(kBar) + "/Slot1/Mia/Figure/Body"), {-4.8f, -2.0f}), "");
  ASSERT_EQ(drag(at(std::string(kBar) + "/Slot2/Leo/Figure/Body"), {-2.0f, -2.4f}, 1.2), "");
  ASSERT_EQ(drag(at("Leo/Figure/Body"), {-4.5f, -2.5f}), "") << "Leo in front of Mia, half over her";
  const Vec2 ball = at("Toys/Ball");
  ASSERT_EQ(drag({ball.x, ball.y + 0.3f}, {-4.3f, -3.5f}), "") << "the ball in front of Leo";

  SceneObject& mia = object("Mia");
  SceneObject& leo = object("Leo");
  ASSERT_GT(at("Mia").y, at("Leo").y);
  ASSERT_GT(at("Leo").y, at("Ball").y) << "picked up, the ball left the toys; it lies where it was let go";
  EXPECT_GT(lowestOrder(leo), highestOrder(mia));
  EXPECT_GT(lowestOrder(object("Ball")), highestOrder(leo));
  for (const char* path : {"Mia/Figure/Body/Torso", "Leo/Figure/Body/Torso", "Ball"})
    EXPECT_EQ(spriteOf(path).sortingLayerName, "Default_Layer") << path;

  const char* backToFront[] = {"Figure/Shadow",
                               "Figure/Body/Legs",
                               "Figure/Body/Torso",
                               "Figure/Body/LeftArm_1",
                               "Figure/Body/Head",
                               "Figure/Body/Head/Eyes",
                               "Figure/Body/Head/Eyelids",
                               "Figure/Body/Head/Hair",
                               "HatChain/Hips/Neck/Crown/HatBone/Hat/Look"};
  for (std::size_t i = 1; i < std::size(backToFront); ++i)
    EXPECT_LT(spriteOf(std::string("Leo/") + backToFront[i - 1]).sortingOrder(),
              spriteOf(std::string("Leo/") + backToFront[i]).sortingOrder())
        << backToFront[i - 1] << " behind " << backToFront[i];
}

// The round button at a character's feet puts on the next outfit, round and round; the
// character is not picked up by the tap.
TEST_F(Bedroom, TheDressButtonPutsOnTheNextOutfit) {
  ASSERT_EQ(openBar(), "");
  ASSERT_EQ(drag(at(std::string(kBar) + "/Slot1/Mia/Figure/Body"), {-4.8f, -2.0f}), "");
  const Vec2 standing = at("Mia");
  const char* outfits[] = {"dress_pink", "dress_yellow", "dress_teal"};
  auto shown = [&] {
    std::vector<std::string> on;
    for (const char* outfit : outfits)
      if (object(std::string("Mia/Figure/Body/Outfits/") + outfit).activeSelf()) on.push_back(outfit);
    return on;
  };
  ASSERT_EQ(shown(), std::vector<std::string>{"dress_pink"});
  for (const char* next : {"dress_yellow", "dress_teal", "dress_pink"}) {
    SCOPED_TRACE(next);
    const double start = now();
    ASSERT_EQ(play(R"([{"tap": "Mia/DressButton"}, {"wait": 0.2}])"), "");
    EXPECT_EQ(shown(), std::vector<std::string>{next});
    // The new outfit twinkles and sparkles, over Mia's body where it was put on.
    EXPECT_EQ(soundsSince(start), (std::vector<std::string>{"button_tap.wav", "select_sparkle.wav"}));
    const ParticleSystem& sparkle = *object("Mia/DressButton/Sparkle").getComponent<ParticleSystem>();
    EXPECT_GT(sparkle.particleCount(), 0);
    expectNear(at("Mia/DressButton/Sparkle"), at("Mia/Figure/Body/Outfits"), 0.05f);  // she sways on
  }
  expectNear(at("Mia"), standing);
}

// Standing in the bar the characters breathe; the first time one is picked up it starts its idle
// sway and its hat hops off the head and lands back on it, upright, on the crown bone.
TEST_F(Bedroom, AHatHopsBackOntoItsCharactersHeadTheFirstTimeTheCharacterIsPickedUp) {
  struct Case {
    const char* name;
    int slot;
  } cases[] = {{"Mia", 1}, {"Leo", 2}, {"Sam", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadBedroom();
    ASSERT_EQ(openBar(), "");
    const std::string inBar = std::string(kBar) + "/Slot" + std::to_string(c.slot) + "/" + c.name;
    EXPECT_EQ(object(inBar).getComponent<Animator>()->currentState(), "Breathe");
    const float restingHatHeight = at(inBar + "/HatLift/HatHop/Hat").y - at(inBar).y;

    // Straight up out of the bar, so the others keep their slots.
    const Vec2 body = at(inBar + "/Figure/Body");
    ASSERT_EQ(play(R"([{"drag": )" + worldTarget(body) + R"(, "to": )" + worldTarget({body.x, -2.4f}) +
                   R"(, "seconds": 0.3}, {"wait": 0.2}])"),
              "");
    const std::string name = c.name;
    EXPECT_EQ(object(name).getComponent<Animator>()->currentState(), "Idle");
    EXPECT_GT(at(name + "/HatLift/HatHop/Hat").y - at(name).y, restingHatHeight + 0.3f)
        << "the hat is in the air above the head";

    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
    const std::string bone = name + "/HatChain/Hips/Neck/Crown/HatBone";
    const std::string hat = bone + "/Hat";
    ASSERT_NE(runtime_.scene().find(hat), nullptr) << "the hat sits on the crown bone";
    expectNear(at(hat), at(bone), 2e-3f);
    const float upright = std::fmod(object(hat + "/Look").eulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(std::min(upright, 360.0f - upright), 0.0f, 0.1f);
  }
}

TEST_F(Bedroom, TheCameraPansWithADragOnTheWallAndStopsAtTheEdges) {
  struct Case {
    const char* what;
    float fromX, toX;  // screen pixels, along the wall above the furniture, clear of the curtains
    float cameraX;
  } cases[] = {
      {"a short drag to the left moves the view right as far", 1000, 900, 100 * kUnitsPerPixel},
      {"a long drag to the left stops at the right edge", 1000, 200, kCameraLimit},
      {"a long drag to the right stops at the left edge", 200, 1000, -kCameraLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    loadBedroom();
    char steps[160];
    std::snprintf(steps, sizeof steps,
                  R"([{"drag": {"screen": [%.0f, 600]}, "to": {"screen": [%.0f, 600]}, "seconds": 0.5}])",
                  c.fromX, c.toX);
    ASSERT_EQ(play(steps), "");
    EXPECT_NEAR(cameraPosition().x, c.cameraX, 1e-3f);
    EXPECT_FLOAT_EQ(cameraPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(cameraPosition().z, -10.0f);
  }
}

}  // namespace
}  // namespace playtown
