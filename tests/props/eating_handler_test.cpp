// The friend's mouth on props_food: food put to it is eaten and put away; a full glass is drunk
// and goes home empty; a glass that is not full is not drunk.
#include "props/eating_handler.h"

#include "core/placing_object_data.h"
#include "props/fill_glass_script.h"
#include "props/play_props_harness.h"
#include "support/script_play.h"

namespace playtown::testing {
namespace {

// Drags add to this point the same height at which the prop was grabbed. A glass taken 0.4 above
// its position and released 0.4 above the mouth therefore ends with its position on the mouth.
constexpr Vec2 kMouth{-0.5f, -1.92f};

class EatingHandlerTest : public PlayPropsTest {
 protected:
  EatingHandlerTest() { load("props_food"); }
  // Looks at both pictures, so showing both or neither counts as neither open nor closed.
  bool mouthOpen() { return at("Friend/MouthOpen").activeSelf() && !at("Friend/MouthClosed").activeSelf(); }
  bool mouthClosed() { return !at("Friend/MouthOpen").activeSelf() && at("Friend/MouthClosed").activeSelf(); }
  // Starts the filling, lets the given time pass and stops it again. playSteps returns an empty
  // text on success, and a failed ASSERT leaves only this helper, not the calling test.
  void fill(const std::string& glass, double seconds) {
    ASSERT_EQ(
        playSteps(runtime, R"([{"call": ")" + glass +
                               R"(", "component": "FillGlassScript", "operation": "FillGlassWithLiquid"}])"),
        "");
    run(seconds);
    ASSERT_EQ(
        playSteps(runtime,
                  R"([{"call": ")" + glass +
                      R"(", "component": "FillGlassScript", "operation": "DonotFillGlassWithLiquid"}])"),
        "");
  }
};

TEST_F(EatingHandlerTest, FoodPutToTheMouthIsEatenAndDoesNotComeBack) {
  tap({-6.5f, -2.8f});  // the basket hands out the apple
  run(0.6);
  SceneObject& apple = *scene.find("Apple");
  drag({-4.6f, -2.3f}, kMouth + Vec2{0, 0.3f}, 0.35);
  ASSERT_EQ(apple.parent(), &at("Friend/Mouth/Bite"));
  EXPECT_TRUE(mouthOpen());
  EXPECT_EQ(playedClips().back(), "eat_crunch@SoundManager/Effects");
  // Checked midway: the apple has shrunk but is still active, and 0.3 seconds later it is gone.
  run(0.25);
  EXPECT_LT(apple.localScale().x, 0.7f) << "shrinking away";
  EXPECT_TRUE(apple.activeSelf());
  run(0.3);
  EXPECT_TRUE(mouthClosed());
  EXPECT_FALSE(apple.activeSelf());
  EXPECT_EQ(apple.parent(), nullptr);
  // The place at the mouth must be released too, or it would still count as taken for the next
  // prop.
  EXPECT_TRUE(PlacingObjectData::isPointFree(at("Friend/Mouth/Bite")));
  run(2);
  EXPECT_FALSE(apple.activeSelf()) << "eaten food stays away until the basket hands it out again";
}

TEST_F(EatingHandlerTest, FullGlassIsDrunkAndGoesHomeButAGlassNotFullIsNot) {
  struct Case {
    const char* name;
    const char* glass;
    // Decides the case: 0.3 seconds fill the glass, 0.05 do not.
    double filling;  // seconds under the tap
    bool drunk;
  };
  const Case cases[] = {
      {"a full glass", "FullGlass", 0.3, true},
      {"a half-full glass", "HalfGlass", 0.05, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a fresh scene. The references below are fetched after it because they
    // belong to the newly loaded objects.
    load("props_food");
    fill(c.glass, c.filling);
    SceneObject& glass = at(c.glass);
    auto& script = *glass.getComponent<FillGlassScript>();
    auto& juice = *glass.child(0)->getComponent<SpriteRenderer>();
    // Taken after filling and before the drag, as the state to compare with at the end.
    const Vec3 home = glass.position();
    const float level = juice.size.y;
    // Forgets the sounds of filling, so only those of the drag and the mouth are examined.
    sounds->clearLog();
    drag(home.xy() + Vec2{0, 0.4f}, kMouth + Vec2{0, 0.4f}, 0.35);
    ASSERT_EQ(glass.parent(), &at("Friend/Mouth/Bite"));
    EXPECT_TRUE(mouthOpen());
    run(0.6);
    if (c.drunk) {
      EXPECT_EQ(playedClips().back(), "drink_gulp@SoundManager/Effects");
      EXPECT_TRUE(mouthClosed());
      EXPECT_EQ(juice.size.y, 0);
      EXPECT_FALSE(script.isGlassFull);
      EXPECT_EQ(glass.position(), home);
      EXPECT_EQ(glass.localScale(), (Vec3{1, 1, 1}));
    } else {
      // Searches the whole log, since another clip may have played last.
      for (const std::string& clip : playedClips()) EXPECT_NE(clip, "drink_gulp@SoundManager/Effects");
      EXPECT_TRUE(mouthOpen()) << "the mouth waits open";
      EXPECT_EQ(glass.parent(), &at("Friend/Mouth/Bite"));
      EXPECT_EQ(glass.localScale(), (Vec3{1, 1, 1}));
      // The unchanged level shows that nothing was drunk, even though the glass stays at the
      // mouth.
      EXPECT_EQ(juice.size.y, level);
    }
  }
}

}  // namespace
}  // namespace playtown::testing
