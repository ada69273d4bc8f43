// The bedroom's furniture stands on the floor among the toys and the children: whatever stands
// behind a piece's feet draws behind the piece, whatever stands in front of them in front, and a
// toy let go so far behind a piece that it would be lost steps out in front of it. Played on the
// shipped scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/host.h"
#include "core/draw_order.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"

namespace playtown {
namespace {

using testing::worldTarget;

class BedroomFurnitureDepth : public ::testing::Test {
 protected:
  void SetUp() override {
    audio_ = &addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    ASSERT_TRUE(runtime_.loadScene("2-BedRoomScene", &error)) << error.describe();
    ASSERT_EQ(play(R"([{"wait": 1.2}])"), "");
  }

  std::string play(const std::string& steps) { return testing::playSteps(runtime_, steps); }
  SceneObject& at(const std::string& path) {
    SceneObject* o = runtime_.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Picked up by its middle and let go with its feet at `feet`.
  std::string moveToy(SceneObject& toy, Vec2 feet) {
    const Vec3 from = toy.position();
    return play(R"([{"drag": )" + worldTarget({from.x, from.y + 0.3f}) + R"(, "to": )" +
                worldTarget({feet.x, feet.y + 0.3f}) + R"(, "seconds": 0.5}, {"wait": 1.0}])");
  }
  // Every sprite of `o` draws behind the piece of furniture: on its layer, below its orders.
  static void expectBehind(const SceneObject& o, const SceneObject& furniture) {
    const auto* piece = furniture.getComponent<SpriteRenderer>();
    for (const SpriteRenderer* s : o.getComponentsInChildren<SpriteRenderer>(true)) {
      EXPECT_EQ(s->sortingLayerName, piece->sortingLayerName) << s->object().path();
      EXPECT_LT(s->sortingOrder(), piece->sortingOrder()) << s->object().path();
    }
  }
  // Every sprite of `o` draws on the place's layer, over all the furniture.
  static void expectInFrontOfFurniture(const SceneObject& o) {
    for (const SpriteRenderer* s : o.getComponentsInChildren<SpriteRenderer>(true))
      EXPECT_EQ(s->sortingLayerName, "Default_Layer") << s->object().path();
  }

  Runtime runtime_{[] {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    o.seed = 5;
    return o;
  }()};
  AudioSystem* audio_ = nullptr;
};

// The ball let go just behind the desk's left foot, where the desk covers a quarter of it, stays
// there behind the desk; carried round to the front of the feet it draws in front again, and
// back behind it is behind again.
TEST_F(BedroomFurnitureDepth, AToyBehindTheFeetOfAPieceDrawsBehindItAndInFrontOfThem) {
  SceneObject& ball = at("Toys/Ball");
  SceneObject& desk = at("Room/Desk");
  struct Step {
    const char* where;
    Vec2 feet;
    bool behind;
  };
  const Step steps[] = {
      {"behind the desk's left foot", {2.75f, -1.85f}, true},
      {"in front of its feet", {2.75f, -2.4f}, false},
      {"behind it once more", {2.75f, -1.8f}, true},
      {"out on the rug", {1.2f, -3.3f}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.where);
    ASSERT_EQ(moveToy(ball, step.feet), "");
    EXPECT_NEAR(ball.position().y, step.feet.y, 0.05f) << "it stays where it was let go";
    if (step.behind)
      expectBehind(ball, desk);
    else
      expectInFrontOfFurniture(ball);
  }
  // Behind the desk the ball stands furthest back of all, where the floor's numbering starts when
  // the next toy lands: the toys in front still draw over the padlocks, numbered on from where
  // the ball stood among them and not from its orders behind the desk.
  SceneObject& car = at("Toys/ToyCar");
  ASSERT_EQ(moveToy(ball, {2.75f, -1.85f}), "");
  expectBehind(ball, desk);
  ASSERT_EQ(moveToy(car, {1.5f, -3.0f}), "");
  expectBehind(ball, desk);
  EXPECT_GT(lowestSpriteOrder(car), highestSpriteOrder(at("BedroomXylophoneLock")));
}

// A block let go on the floor right behind the toy box would vanish behind it: it steps out in
// front of the box's feet, drawn in front of it, and can be picked up again where it stands.
TEST_F(BedroomFurnitureDepth, AToyLetGoWhereAPieceWouldHideItStepsOutInFrontOfIt) {
  SceneObject& block = at("Toys/BlockB");
  SceneObject& box = at("Room/ToyBox");
  const Vec2 behind{box.position().x, box.position().y + 0.05f};
  ASSERT_EQ(moveToy(block, behind), "");
  ASSERT_EQ(block.parent(), nullptr) << "on the floor";
  EXPECT_NEAR(block.position().y, box.position().y - 0.05f, 0.01f);
  EXPECT_NEAR(block.position().x, behind.x, 0.01f);
  expectInFrontOfFurniture(block);
  ASSERT_EQ(moveToy(block, {1.0f, -3.0f}), "");
  EXPECT_NEAR(block.position().x, 1.0f, 0.05f) << "picked up again from in front of the box";
}

// Let go over the front of the bin or the toy box, where the child sees the piece, a toy goes
// into it (the bin bounces it back home, the box takes it onto its lid), never onto the floor
// behind it.
TEST_F(BedroomFurnitureDepth, AToyLetGoOverThePiecesFrontGoesIntoIt) {
  struct Case {
    const char* piece;
    const char* sound;
  };
  const Case cases[] = {{"Room/Bin", "bin_boing.wav"}, {"Room/ToyBox", "toy_box.wav"}};
  SceneObject& ball = at("Toys/Ball");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    SceneObject& piece = at(c.piece);
    const double since = runtime_.scene().time().time();
    ASSERT_EQ(moveToy(ball, {piece.position().x + 0.1f, piece.position().y + 0.3f}), "");
    bool heard = false;
    for (const SoundLogEntry& entry : audio_->soundLog())
      heard |= entry.time >= since && entry.clip == c.sound;
    EXPECT_TRUE(heard);
    EXPECT_FALSE(ball.parent() == nullptr && ball.position().y > piece.position().y) << "not behind it";
  }
}

// Leo let go behind the toy box stands there, drawn behind it, his head and shoulders above it.
TEST_F(BedroomFurnitureDepth, ACharacterBehindAPieceDrawsBehindIt) {
  ASSERT_EQ(play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0},
      {"drag": "Main Camera/CharacterBar/Slot2/Leo/Figure/Body", "to": {"world": [7.9, -1.3]}, "seconds": 0.5},
      {"wait": 1.0}])"),
            "");
  SceneObject* leo = runtime_.scene().findByName("Leo");
  ASSERT_NE(leo, nullptr);
  ASSERT_EQ(leo->parent(), nullptr) << "on the floor";
  SceneObject& box = at("Room/ToyBox");
  ASSERT_GT(leo->position().y, box.position().y) << "his feet behind the toy box's";
  expectBehind(*leo, box);
  EXPECT_GT(lowestSpriteOrder(*leo), 0) << "still in front of the wall";
}

// The bed is as tall as a child: let go over its front, she sits on it; with every place on it
// taken she steps out in front of its feet rather than vanish behind it.
TEST_F(BedroomFurnitureDepth, ACharacterLetGoOverTheBedSitsOnItOrStandsInFrontOfIt) {
  ASSERT_EQ(play(R"([{"press": "Canvas/CharacterPanelButton"}, {"wait": 1.0}])"), "");
  SceneObject& bed = at("Room/Bed");
  struct Case {
    const char* who;
    bool seated;
  };
  const Case cases[] = {{"Slot1/Mia", true}, {"Slot2/Leo", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_EQ(play(std::string(R"([{"drag": "Main Camera/CharacterBar/)") + c.who +
                   R"(/Figure/Body", "to": {"world": [-6.9, -1.25]}, "seconds": 0.5}, {"wait": 1.0}])"),
              "");
    SceneObject* child = runtime_.scene().findByName(std::string(c.who).substr(6));
    ASSERT_NE(child, nullptr);
    if (c.seated) {
      ASSERT_NE(child->parent(), nullptr);
      EXPECT_EQ(child->parent()->parent(), &bed) << "on the bed's last free place";
    } else {
      EXPECT_EQ(child->parent(), nullptr);
      EXPECT_LT(child->position().y, bed.position().y) << "in front of the bed's feet";
      expectInFrontOfFurniture(*child);
    }
  }
}

}  // namespace
}  // namespace playtown
