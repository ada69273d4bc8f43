// The glasses under the tap on props_pouring (a step of 0.3 up to 0.9): filling step by step,
// stopping part-way, the later start of a glass whose liquid is not tagged, and the empty glass
// at every opening of the place.
#include "props/fill_glass_script.h"

#include "props/play_props_harness.h"
#include "support/script_play.h"

namespace playtown::testing {
namespace {

// Plays the tap's glasses on a freshly loaded place and reads back the height of the liquid, the
// gurgling sound, the drag permission and the stored preferences. Each test starts or stops a
// glass by sending its component an operation as a scripted step, then lets time run and looks at
// the level. The place is loaded in the constructor, so no test inherits a level from another.
class FillGlassTest : public PlayPropsTest {
 protected:
  FillGlassTest() { load("props_pouring"); }
  float height(const std::string& glass) {
    return component<SpriteRenderer>(glass + "/Juice" + glass).size.y;
  }
  // As a control of the scene does it.
  void call(const std::string& glass, const std::string& operation) {
    // An empty string means the steps played without an error. A failed assertion here leaves only
    // this helper, and the test that called it goes on.
    ASSERT_EQ(
        playSteps(runtime, R"([{"call": ")" + glass + R"(", "component": "FillGlassScript", "operation": ")" +
                               operation + R"("}])"),
        "");
  }
  bool gurgles(const std::string& glass) { return component<AudioSource>(glass).isPlaying(); }
  Preferences& preferences() { return runtime.preferences(); }
};

TEST_F(FillGlassTest, GlassFillsStepByStepAndIsDraggableWhenFull) {
  auto& glass = component<FillGlassScript>("GlassTap");
  auto& prop = component<Interactable>("GlassTap");
  EXPECT_EQ(height("GlassTap"), 0);
  EXPECT_FALSE(prop.isAllowToDrag);

  call("GlassTap", "FillGlassWithLiquid");
  EXPECT_TRUE(glass.hasLiquid);
  EXPECT_TRUE(gurgles("GlassTap"));
  EXPECT_NEAR(height("GlassTap"), 0.3f, kNear) << "a tagged liquid starts at once";
  // A tenth of a second is enough for one more step: 0.3 at the call, 0.6 after this run and 0.9,
  // the full mark, after the next.
  run(0.1);
  EXPECT_NEAR(height("GlassTap"), 0.6f, kNear);
  EXPECT_FALSE(glass.isGlassFull);
  run(0.1);
  EXPECT_NEAR(height("GlassTap"), 0.9f, kNear);
  EXPECT_TRUE(glass.isGlassFull);
  EXPECT_TRUE(prop.isAllowToDrag);
  EXPECT_FALSE(gurgles("GlassTap"));
  EXPECT_NEAR(preferences().getFloat("JuiceGlassTap"), 0.9f, kNear);
  run(0.5);
  EXPECT_NEAR(height("GlassTap"), 0.9f, kNear) << "it never overflows";
}

TEST_F(FillGlassTest, GlassStoppedPartWayKeepsItsLevelUntilThePlaceOpensAgain) {
  auto& glass = component<FillGlassScript>("GlassTap");
  call("GlassTap", "FillGlassWithLiquid");
  run(0.1);
  call("GlassTap", "DonotFillGlassWithLiquid");
  // Long enough for several more steps if the stop had not taken hold.
  run(0.5);
  EXPECT_NEAR(height("GlassTap"), 0.6f, kNear);
  EXPECT_NEAR(preferences().getFloat("JuiceGlassTap"), 0.6f, kNear);
  EXPECT_FALSE(glass.isGlassFull);
  EXPECT_FALSE(component<Interactable>("GlassTap").isAllowToDrag);
  EXPECT_FALSE(gurgles("GlassTap"));

  load("props_pouring");
  EXPECT_EQ(height("GlassTap"), 0);
  // The default of -1 tells a stored 0 from a key that is absent, so opening the place must really
  // write the zeros.
  EXPECT_EQ(preferences().getFloat("JuiceGlassTap", -1), 0);
  EXPECT_EQ(preferences().getInt("GlassTap", -1), 0);
  EXPECT_FALSE(component<FillGlassScript>("GlassTap").hasLiquid);
}

TEST_F(FillGlassTest, GlassWhoseLiquidIsNotTaggedStartsLater) {
  call("GlassLate", "FillGlassWithLiquid");
  EXPECT_TRUE(component<FillGlassScript>("GlassLate").hasLiquid);
  // The first step must fall between 0.75 and 0.85 seconds after the call, although hasLiquid is
  // set at once.
  run(0.75);
  EXPECT_EQ(height("GlassLate"), 0);
  EXPECT_FALSE(gurgles("GlassLate"));
  run(0.1);
  EXPECT_NEAR(height("GlassLate"), 0.3f, kNear);
  EXPECT_TRUE(gurgles("GlassLate"));
}

}  // namespace
}  // namespace playtown::testing
