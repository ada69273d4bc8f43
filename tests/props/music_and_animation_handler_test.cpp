// The musician on props_music: each of the four instruments put into her hands sets her playing
// and makes its music audible with its notes rising; taken away, she goes back to her first clip
// and the instrument falls silent. Anything else in her hands changes nothing.
#include "props/music_and_animation_handler.h"

#include <filesystem>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/render/particle_system.h"
#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

constexpr Vec2 kHands{0.35f, -2.45f};

class MusicAndAnimationHandlerTest : public PlayPropsTest {
 protected:
  MusicAndAnimationHandlerTest() { load("props_music"); }
  Animator& musician() { return component<Animator>("Musician"); }
  MusicAndAnimationHandler& handler() { return component<MusicAndAnimationHandler>("Musician/Hands"); }
  float volume(SceneObject& instrument) { return instrument.child(1)->getComponent<AudioSource>()->volume(); }
  bool notes(SceneObject& instrument) {
    return instrument.child(0)->getComponent<ParticleSystem>()->isEmitting();
  }
  // Carries a prop by its foot into the musician's hands (its foot 0.4 below the finger).
  void putIntoHands(SceneObject& prop) {
    drag(prop.position().xy() + Vec2{0, 0.4f}, kHands + Vec2{0, 0.4f}, 0.35);
    ASSERT_EQ(prop.parent(), &at("Musician/Hands/Grip")) << prop.name() << " did not reach her hands";
  }
};

TEST_F(MusicAndAnimationHandlerTest, InstrumentInHerHandsPlaysUntilItIsTakenAway) {
  struct Case {
    const char* instrument;
    const char* state;
    bool grows;  // to its full size on the point
  };
  const Case cases[] = {
      {"accordion", "AccordionAnim", false},
      {"Cello", "AccordionAnim", false},
      {"Saxophone", "SaxophoneAnimation", true},
      {"Guitar", "SaxophoneAnimation", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instrument);
    load("props_music");
    SceneObject& instrument = at(c.instrument);
    EXPECT_EQ(volume(instrument), 0) << "silent at the start";
    putIntoHands(instrument);
    EXPECT_EQ(logCount("indeerrrr hai 1"), 1);
    EXPECT_EQ(musician().currentState(), c.state);
    EXPECT_EQ(volume(instrument), 1);
    EXPECT_TRUE(notes(instrument));
    EXPECT_TRUE(handler().check);
    EXPECT_EQ(handler().tempObject.get(), &instrument);
    if (c.grows) {
      EXPECT_LT(instrument.localScale().x, 0.99f) << "still growing";
    }
    run(0.25);
    EXPECT_NEAR(instrument.localScale().x, 1, kNear) << (c.grows ? "grown to its full size" : "its own size");
    run(1);
    EXPECT_EQ(musician().currentState(), c.state) << "she plays on";

    drag(instrument.transformPoint({0, 0.4f}), {-2, -2.3f}, 0.1);  // it leans in her hands
    EXPECT_EQ(musician().currentState(), "Idle");
    EXPECT_EQ(volume(instrument), 0);
    EXPECT_FALSE(notes(instrument));
    EXPECT_FALSE(handler().check);
  }
}

TEST_F(MusicAndAnimationHandlerTest, SomethingElseInHerHandsChangesNothing) {
  putIntoHands(at("Pear"));
  EXPECT_EQ(logCount("indeerrrr hai 1"), 1);
  EXPECT_EQ(musician().currentState(), "Idle");
  EXPECT_FALSE(handler().check);
  for (const char* name : {"accordion", "Cello", "Saxophone", "Guitar"})
    EXPECT_EQ(volume(at(name)), 0) << name;
}

// The game's characters play these when an instrument is put into their hands.
TEST(MusicAnimations, ShippedClipsNameTheStatesTheMusicPointPlays) {
  AssetLibrary library(std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "assets");
  for (auto [file, state] : {std::pair{"music_accordion.json", "AccordionAnim"},
                             std::pair{"music_saxophone.json", "SaxophoneAnimation"}}) {
    std::string error;
    auto clip = library.get<AnimationClip>(file, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->stateName, state);
    EXPECT_TRUE(clip->loop) << file;
  }
}

}  // namespace
}  // namespace playtown::testing
