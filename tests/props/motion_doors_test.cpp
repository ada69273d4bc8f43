// Doors, door bells and curtains on the fixture place motion_doors, played through taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "props/motion_place.h"
#include "props/state_changer_object.h"

namespace playtown {
namespace {

// Drives the doors, bell and curtains of a fixture place by touch and checks what each touch
// changes at once and what only changes later. Press and lift are used apart where the state under
// a resting finger matters, and tap where only the outcome does. Waits are chosen to land on
// either side of a delay or a running animation, so changing one means redoing the sums of its
// test. The last test feeds the loader faulty curtains instead.
class Doors : public testing::MotionPlace {
 protected:
  Doors() : MotionPlace("motion_doors") {}

  BoxCollider2D& box(const std::string& path) { return component<BoxCollider2D>(path); }
  // Taps on the way through the open door, which counts them as it steps its looks.
  int wayTaps() { return component<StateChangerObject>("Door/Way").touchCount; }
};

TEST_F(Doors, ADoorOpensAndClosesWithItsPicturesColliderSparklesAndSounds) {
  EXPECT_EQ(box("Door").size, (Vec2{1.4f, 2}));  // closed when the place starts
  // The open box is narrower and shifted: with width 0.8 and offset -0.2 it spans -0.6 to 0.2,
  // against -0.7 to 0.7 when closed. The third step shows that closing leaves the door able to
  // open again.
  struct Step {
    bool open;
    Vec2 size, offset;
    const char* sound;
  } steps[] = {{true, {0.8f, 2}, {-0.2f, 0}, "blip.wav"},
               {false, {1.4f, 2}, {0, 0}, "audio_chime.wav"},
               {true, {0.8f, 2}, {-0.2f, 0}, "blip.wav"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.open ? "open" : "close");
    // Read before the press so that the list holds exactly this step's sound, whether it comes on
    // the press or on the lift.
    const double start = now();
    press("Door");
    EXPECT_TRUE(CameraController::stop);
    lift();
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(object("Door/Open").activeSelf(), s.open);
    EXPECT_EQ(object("Door/Closed").activeSelf(), !s.open);
    EXPECT_EQ(object("Door/Way").activeSelf(), s.open);
    EXPECT_EQ(component<ParticleSystem>("Door/Sparkles").isEmitting(), s.open);
    EXPECT_EQ(box("Door").size, s.size);
    EXPECT_EQ(box("Door").offset, s.offset);
    EXPECT_EQ(soundsSince(start, "SoundManager/Effects"), std::vector<std::string>{s.sound});
    wait(1);
  }
}

TEST_F(Doors, TheWayThroughAnOpenDoorTakesTouchesOnlyHalfASecondAfterItOpened) {
  press("Door");
  lift();
  // Makes sure the way is already showing, so that the ignored tap below is not put down to a
  // hidden object.
  ASSERT_TRUE(object("Door/Way").activeInHierarchy());
  // The way is shown at once but takes no tap in the first half second.
  wait(0.3);
  // An empty result only says that the tap was played, not that something took it, so the count
  // has to show that.
  ASSERT_EQ(tap("Door/Way"), "");
  EXPECT_EQ(wayTaps(), 0);
  // The two waits add up to the half second.
  wait(0.2);
  ASSERT_EQ(tap("Door/Way"), "");
  EXPECT_EQ(wayTaps(), 1);
}

TEST_F(Doors, ADoorClosedWithinTheHalfSecondOpensAgainWithItsWayStillWaiting) {
  ASSERT_EQ(tap("Door"), "");
  wait(0.2);
  ASSERT_EQ(tap("Door"), "");  // closed again before the way woke
  // Passes the 0.5 second mark of the first opening, at about 0.7, while the door is closed; a
  // call left over from that opening must not wake the way.
  wait(0.5);
  EXPECT_FALSE(box("Door/Way").enabled());
  ASSERT_EQ(tap("Door"), "");
  wait(0.1);
  EXPECT_FALSE(box("Door/Way").enabled()) << "the first opening's call armed the way early";
  // Now about 0.6 seconds after the second opening, so its own delay has run out.
  wait(0.5);
  EXPECT_TRUE(box("Door/Way").enabled());
}

TEST_F(Doors, ABellRingsAndSwingsWhileTheFingerStaysOnIt) {
  auto& swing = component<Animator>("Bell");
  const double start = now();
  press("Bell");
  EXPECT_TRUE(CameraController::stop);
  EXPECT_TRUE(swing.enabled());
  wait(0.05);
  EXPECT_GT(object("Bell").localEulerAngles().z, 1);  // swinging
  EXPECT_EQ(soundsSince(start, "SoundManager/Effects"), std::vector<std::string>{"blip.wav"});
  lift();
  EXPECT_FALSE(CameraController::stop);
  EXPECT_FALSE(swing.enabled());
  EXPECT_FLOAT_EQ(object("Bell").localEulerAngles().z, 0);  // hangs still again
  // Still zero half a second later: nothing goes on moving the bell once it is let go.
  wait(0.5);
  EXPECT_FLOAT_EQ(object("Bell").localEulerAngles().z, 0);
}

TEST_F(Doors, CurtainsOpenAndCloseAndTakeNoTapWhileTheyMove) {
  // The left curtain's position tells the state, and the lambda reads it afresh at each call.
  auto isOpen = [&] { return object("Curtains/Left").localPosition().x < -1.4f; };
  const double start = now();
  ASSERT_EQ(tap("Curtains/Right"), "");
  EXPECT_FALSE(box("Curtains/Left").enabled());
  EXPECT_FALSE(box("Curtains/Right").enabled());
  // The boxes take their open shape as soon as the move starts, though they are switched off until
  // it ends.
  EXPECT_EQ(box("Curtains/Left").size, (Vec2{0.6f, 3}));
  EXPECT_EQ(box("Curtains/Right").offset, (Vec2{0.1f, 0}));
  EXPECT_EQ(soundsSince(start, "SoundManager/Effects"), std::vector<std::string>{"blip.wav"});

  wait(0.4);
  ASSERT_EQ(tap("Curtains/Left"), "");  // half way: nothing there to tap
  // Brings the total to 1.1 seconds, past the end of the opening. Had the tap at 0.4 been taken,
  // the curtains would not stand open here.
  wait(0.7);
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(box("Curtains/Left").enabled());
  EXPECT_TRUE(box("Curtains/Right").enabled());

  // The first tap was on the right curtain and this one is on the left: either of them moves the
  // pair.
  ASSERT_EQ(tap("Curtains/Left"), "");
  EXPECT_EQ(box("Curtains/Left").size, (Vec2{1.5f, 3}));
  wait(1.1);
  EXPECT_FALSE(isOpen());
  EXPECT_TRUE(box("Curtains/Right").enabled());
  EXPECT_EQ(component<Animator>("Curtains").currentState(), "Close");
}

// Curtains switch their colliders off while they move, so a missing clip or end event must be
// refused when the scene loads.
TEST_F(Doors, CurtainsThatCouldNeverBeTappedAgainAreALoadError) {
  struct Case {
    const char* what;
    const char* clips;
    const char* error;
  } cases[] = {
      {"one clip", R"(["motion_curtain_open.json"])", "two clips"},
      {"a clip without the end event", R"(["motion_curtain_open.json", "motion_spin.json"])", "no event"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both cases overwrite the same file, which is closed again before the loader opens it.
    const auto file = std::filesystem::temp_directory_path() / "motion_broken.json";
    std::ofstream(file) << R"({"scene": "motion_broken", "objects": [{"name": "C", "components": [
      {"type": "CurtainScript", "leftCurtain": "C/L", "rightCurtain": "C/R", "curtainClip": )"
                        << c.clips << R"(},
      {"type": "Animator", "controller": ["motion_curtain_open.json", "motion_spin.json"]}],
      "children": [{"name": "L", "components": [{"type": "BoxCollider2D"}]}, {"name": "R", "components": [{"type": "BoxCollider2D"}]}]}]})";
    SceneLoadError error;
    EXPECT_FALSE(runtime_.loader().loadFile(file, error));
    EXPECT_NE(error.describe().find(c.error), std::string::npos) << error.describe();
  }
}

}  // namespace
}  // namespace playtown
