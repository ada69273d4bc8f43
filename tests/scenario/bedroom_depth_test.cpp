// What stands together on the bedroom floor draws the way the child put it there: a toy let go over
// a character is in front of her, a character let go onto another one stands in front of him,
// also after the ground's re-sort that every landing runs. Played on the shipped scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/host.h"
#include "core/draw_order.h"
#include "core/interactable.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr const char* kBar = "Main Camera/CharacterBar";

class BedroomDepth : public ::testing::Test {
 protected:
  void SetUp() override {
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}, {"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
  }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  SceneObject& byName(const std::string& name) {
    SceneObject* o = runtime_.scene().findByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Out of the bar by the body, let go with the finger at `finger`.
  std::string placeCharacter(const std::string& slotAndName, Vec2 finger) {
    return play(R"([{"drag": ")" + std::string(kBar) + "/" + slotAndName + R"(/Figure/Body", "to": )" +
                worldTarget(finger) + R"(, "seconds": 0.5}, {"wait": 1.0}])");
  }
  // Every sprite of `front` draws over every sprite of `back` (both on the place's layer).
  static void expectInFront(const SceneObject& front, const SceneObject& back) {
    EXPECT_GT(lowestSpriteOrder(front), highestSpriteOrder(back))
        << front.name() << " draws from " << lowestSpriteOrder(front) << ", " << back.name() << " up to "
        << highestSpriteOrder(back);
  }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 5;
    return o;
  }()};
};

// The ball dropped onto Leo's legs lands on the floor a little behind his feet: by height alone it
// would draw behind him and vanish.
TEST_F(BedroomDepth, AToyDroppedOverACharacterDrawsInFrontOfHer) {
  ASSERT_EQ(placeCharacter("Slot2/Leo", {-1.0f, -2.4f}), "");
  SceneObject& leo = byName("Leo");
  ASSERT_EQ(leo.parent(), nullptr);
  const Vec3 feet = leo.position();
  SceneObject& ball = byName("Ball");
  const Vec3 from = ball.position();
  ASSERT_EQ(
      play(R"([{"drag": )" + worldTarget({from.x, from.y + 0.45f}) + R"(, "to": )" +
           worldTarget({feet.x + 0.1f, feet.y + 0.25f + 0.45f}) + R"(, "seconds": 0.5}, {"wait": 1.0}])"),
      "");
  ASSERT_GT(ball.position().y, feet.y) << "the ball stands behind his feet";
  ASSERT_LT(ball.position().y, feet.y + 1.0f);
  expectInFront(ball, leo);
  // The next landing re-sorts the whole floor; the ball stays in front.
  ASSERT_EQ(placeCharacter("Slot1/Mia", {4.0f, -2.0f}), "");
  expectInFront(ball, leo);
}

// Let go high on the wall, a character and a toy both come down to the same line of the floor:
// at the same depth the toy at her feet draws in front of her, or it would vanish behind her and
// could not be taken back until she moved.
TEST_F(BedroomDepth, AToyComingDownAtACharactersFeetDrawsInFrontOfHer) {
  ASSERT_EQ(placeCharacter("Slot2/Leo", {-1.0f, 1.5f}), "");
  SceneObject& leo = byName("Leo");
  ASSERT_EQ(leo.parent(), nullptr);
  SceneObject& ball = byName("Ball");
  // A toy that lists no place on a character (as most of the hotel's do) comes down to the floor.
  ball.getComponent<Interactable>()->arrayOfAreasToCollideWith.clear();
  const Vec3 from = ball.position();
  ASSERT_EQ(play(R"([{"drag": )" + worldTarget({from.x, from.y + 0.45f}) + R"(, "to": )" +
                 worldTarget({leo.position().x + 0.2f, 1.5f}) + R"(, "seconds": 0.5}, {"wait": 1.5}])"),
            "");
  ASSERT_EQ(ball.parent(), nullptr) << "the ball is on the floor";
  ASSERT_NEAR(ball.position().y, leo.position().y, 1e-3f) << "both came down to the same line";
  expectInFront(ball, leo);
}

// Mia let go right onto Leo (within a tenth of a unit, a hair further back) stands in front of
// him, and stays so through the re-sort of the floor.
TEST_F(BedroomDepth, ACharacterLetGoOntoAnotherStandsInFrontOfHim) {
  ASSERT_EQ(placeCharacter("Slot2/Leo", {-1.0f, -2.4f}), "");
  SceneObject& leo = byName("Leo");
  const Vec3 feet = leo.position();
  SceneObject& mia = byName("Mia");
  // She is carried by her body: the finger is as far above her feet as her body is.
  const Vec3 grip = mia.findPath("Figure/Body")->position() - mia.position();
  ASSERT_EQ(placeCharacter("Slot1/Mia", {feet.x + 0.05f + grip.x, feet.y + 0.05f + grip.y}), "");
  ASSERT_EQ(mia.parent(), nullptr);
  ASSERT_GT(mia.position().y, feet.y);
  ASSERT_LT(distance(mia.position(), feet), 0.1f);
  expectInFront(mia, leo);
}

}  // namespace
}  // namespace playtown
