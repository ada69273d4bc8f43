// A musician whose instrument comes back into her hands with a saved arrangement plays it again:
// the restore re-parents it there without a placing event, and the band point starts what it
// holds as if the child had just put it there. saving_band: the musician of props_music with
// the guitar, the accordion and a pear, and a saver listing the three.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "props/music_and_animation_handler.h"
#include "saving/state_saver_and_loader.h"
#include "support/probes.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

class SaverBand : public ::testing::Test {
 protected:
  SaverBand() {
    char pattern[] = "/tmp/playtown-band-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    RuntimeOptions options = testing::fixtureOptions();
    options.dataDir = dir_;
    runtime_ = std::make_unique<Runtime>(options);
  }
  ~SaverBand() override { fs::remove_all(dir_); }

  void visit() {
    ASSERT_TRUE(runtime_->loadScene("saving_band"));
    runtime_->tick();
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = runtime_->scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : runtime_->scene().createObject("Missing");
  }
  Animator& musician() { return *at("Musician").getComponent<Animator>(); }
  MusicAndAnimationHandler& band() { return *at("Musician/Hands").getComponent<MusicAndAnimationHandler>(); }
  static float volume(SceneObject& held) { return held.child(1)->getComponent<AudioSource>()->volume(); }
  static bool notes(SceneObject& held) { return held.child(0)->getComponent<ParticleSystem>()->isEmitting(); }

  fs::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(SaverBand, AnInstrumentRestoredIntoHerHandsPlaysAsIfJustPutThere) {
  struct Case {
    const char* prop;
    const char* state;  // what she plays after the restore
    bool music;
  };
  const Case cases[] = {
      {"Guitar", "SaxophoneAnimation", true},
      {"accordion", "AccordionAnim", true},
      {"Pear", "Idle", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prop);
    fs::remove_all(dir_ / "saving_band.dat");
    visit();
    SceneObject& prop = at(c.prop);
    prop.setParent(&at("Musician/Hands/Grip"));
    prop.setLocalPosition({0, 0, 0});
    StateSaverAndLoader::instance->SaveTheState();

    visit();
    ASSERT_EQ(at(c.prop).parent(), nullptr) << "the scene file's arrangement for the first second";
    runtime_->runSeconds(1.1);
    SceneObject& held = at("Musician/Hands/Grip/" + std::string(c.prop));
    EXPECT_EQ(musician().currentState(), c.state);
    EXPECT_EQ(band().check, c.music);
    if (!c.music) continue;
    EXPECT_EQ(band().tempObject.get(), &held);
    EXPECT_EQ(volume(held), 1);
    EXPECT_TRUE(notes(held));

    // Taken away again, it falls silent as one put there by the child does.
    held.setParent(nullptr);
    runtime_->tick();
    EXPECT_EQ(musician().currentState(), "Idle");
    EXPECT_EQ(volume(held), 0);
    EXPECT_FALSE(notes(held));
  }
}

}  // namespace
}  // namespace playtown
