/*
 * Checks how SoundManager routes sounds to its effect, button and loop sources, by asking a
 * recording device which voices sound. SoundRun installs the device, loads the scene and runs one
 * tick before it reads the published manager. The tests then call the manager directly or send it
 * messages with sound names, and compare sounding() with the exact set of voices they expect.
 */
#include "core/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "support/probes.h"

namespace playtown {
namespace {

// The fixture scene core_sounds: a SoundManager with its effect, button (volume 0.7) and loop
// sources, on a recording sound device. The loop source is not marked as looping in the scene
// file: PlayLoop loops whatever it plays.
struct SoundRun {
  Runtime runtime{playtown::testing::fixtureOptions()};
  RecordingAudioDevice* device = nullptr;
  SoundManager* manager = nullptr;

  SoundRun() {
    // The raw pointer has to be taken before the move: the unique_ptr is null afterwards, and the
    // audio system owns the recorder from then on.
    auto recorder = std::make_unique<RecordingAudioDevice>();
    device = recorder.get();
    runtime.addSystem(std::make_unique<AudioSystem>(std::move(recorder)));
    EXPECT_TRUE(runtime.loadScene("core_sounds"));
    runtime.tick();
    manager = SoundManager::instance.get();
  }
  std::shared_ptr<const AudioClip> clip(const std::string& name) {
    return runtime.assets().get<AudioClip>(name);
  }
  AudioSource& source(const std::string& path) {
    return *runtime.scene().find("SoundManager/" + path)->getComponent<AudioSource>();
  }
  // "clip@source" for every voice sounding now (voice ids count up from 1).
  std::multiset<std::string> sounding() const {
    // A multiset keeps duplicates, so the same clip started twice on one source shows up as two
    // entries. A voice the device no longer reports is skipped.
    std::multiset<std::string> out;
    for (VoiceId id = 1; id <= device->played().size(); ++id)
      if (auto v = device->voice(id)) out.insert(v->clip + "@" + v->source);
    return out;
  }
};

TEST(SoundManager, PublishesItselfWhenCreated) {
  SoundRun run;
  ASSERT_NE(run.manager, nullptr);
  EXPECT_EQ(&run.manager->object(), run.runtime.scene().find("SoundManager"));
}

TEST(SoundManager, EffectsOverlapAndButtonTapsUseTheirOwnSource) {
  SoundRun run;
  run.manager->PlayEffect(run.clip("blip.wav"));
  run.manager->PlayEffect(run.clip("audio_chime.wav"));
  run.manager->ButtonTap(run.manager->buttonClick);
  // No frame runs between the three calls, so all of them must sound together. The blip appears
  // twice and only the source after "@" tells its two voices apart.
  EXPECT_EQ(run.sounding(),
            (std::multiset<std::string>{"blip@SoundManager/Effects", "audio_chime@SoundManager/Effects",
                                        "blip@SoundManager/Buttons"}));
}

TEST(SoundManager, PlayLoopReplacesTheLoopAndStopLoopEndsIt) {
  SoundRun run;
  AudioSource& loop = run.source("Loop");
  run.manager->PlayLoop(run.clip("blip.wav"));
  run.runtime.runSeconds(2);  // four times the clip: it loops
  // One entry exactly: the loop neither ended nor left a second voice behind.
  EXPECT_EQ(run.sounding(), (std::multiset<std::string>{"blip@SoundManager/Loop"}));

  run.manager->PlayLoop(run.clip("audio_chime.wav"));
  EXPECT_EQ(run.sounding(), (std::multiset<std::string>{"audio_chime@SoundManager/Loop"}));
  // The clip's own name keeps the file extension, which the voice names in sounding() lack.
  EXPECT_EQ(loop.clip->name, "audio_chime.wav");

  run.manager->StopLoop();
  EXPECT_TRUE(run.sounding().empty());
  EXPECT_EQ(loop.clip, nullptr);
  run.manager->StopLoop();  // nothing loops: nothing happens
  EXPECT_TRUE(run.sounding().empty());
}

TEST(SoundManager, ChangeVolumeLeavesTheButtonSourceAlone) {
  SoundRun run;
  run.manager->ChangeVolume(0.5f);
  EXPECT_FLOAT_EQ(run.source("Effects").volume(), 0.5f);
  EXPECT_FLOAT_EQ(run.source("Loop").volume(), 0.5f);
  EXPECT_FLOAT_EQ(run.source("Buttons").volume(), 0.7f);
}

TEST(SoundManager, SceneFilesPlaySoundsByNameAndAMissingSoundIsReported) {
  SoundRun run;
  SceneObject& object = run.manager->object();
  EXPECT_TRUE(object.sendMessage("PlayLoop", Value("blip.wav")));
  EXPECT_TRUE(object.sendMessage("ButtonTap", Value("audio_chime.wav")));
  EXPECT_EQ(run.sounding(),
            (std::multiset<std::string>{"blip@SoundManager/Loop", "audio_chime@SoundManager/Buttons"}));

  logSink().clear();
  // The message counts as handled although no such sound exists, so the failure shows in the log
  // and not in the result.
  EXPECT_TRUE(object.sendMessage("PlayEffect", Value("no-such-sound.wav")));
  ASSERT_FALSE(logSink().lines().empty());
  EXPECT_NE(
      logSink().lines().back().text.find("SoundManager: SoundManager.PlayEffect(\"no-such-sound.wav\")"),
      std::string::npos);
  EXPECT_EQ(run.sounding().size(), 2u);
}

}  // namespace
}  // namespace playtown
