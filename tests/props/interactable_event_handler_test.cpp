// The salt shaker on props_food: it tips over and pours grains with a looping sound while the
// finger holds it, and straightens up, silent, when it is let go.
#include "props/interactable_event_handler.h"

#include "platform/render/particle_system.h"
#include "props/play_props_harness.h"

namespace playtown::testing {
namespace {

class InteractableEventHandlerTest : public PlayPropsTest {
 protected:
  InteractableEventHandlerTest() { load("props_food"); }
};

TEST_F(InteractableEventHandlerTest, ShakerTiltsAndPoursWhileHeldAndStraightensWhenLetGo) {
  SceneObject& shaker = at("SaltShaker");
  auto& grains = component<ParticleSystem>("SaltShaker/Grains");
  EXPECT_FLOAT_EQ(component<InteractableEventHandler>("SaltShaker").initialAngle, 10);
  EXPECT_FALSE(grains.isEmitting());

  press({-3.5f, -2.5f});
  carry({-2, 0});
  run(0.5);
  EXPECT_NEAR(shaker.eulerAngles().z, 135, 0.01f);
  EXPECT_TRUE(grains.isEmitting());
  EXPECT_TRUE(loopPlays("shaker_loop.wav"));

  lift();
  run(0.3);
  EXPECT_NEAR(shaker.eulerAngles().z, 10, 0.01f);
  EXPECT_FALSE(grains.isEmitting());
  EXPECT_FALSE(at("SoundManager/Loop").getComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace playtown::testing
