/*
 * Drives AudioSource through whole runtimes and compares three views of one sound: what the source
 * reports, which voices the device holds, and what the system's sound log wrote down. A source's
 * request goes to AudioSystem, which logs it and turns to the device for a voice; the spy notes
 * the id and hands the call on to a recorder. With an audio system present, loading the fixture
 * scene already plays Jingle, so the log and the list of started voices both hold it at index 0,
 * and the indices used in the tests count on from there.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/log.h"
#include "support/probes.h"

namespace playtown {
namespace {

// A recording device that also tells which voices were started and which files were loaded.
class SpyDevice final : public AudioDevice {
 public:
  // Does the real work of the device; the spy only counts and forwards, so tests can also ask the
  // recorder directly about a voice.
  RecordingAudioDevice recorder;
  std::vector<VoiceId> started;
  std::map<std::string, int> loads;  // by file name

  ClipHandle loadClip(const std::filesystem::path& file, std::string* error) override {
    // Counted before the load is tried, so a file that cannot be loaded counts too.
    ++loads[file.filename().string()];
    return recorder.loadClip(file, error);
  }
  VoiceId play(ClipHandle clip, const PlayParams& params) override {
    VoiceId id = recorder.play(clip, params);
    // An id of 0 means that no voice was started, so it is kept out of the list.
    if (id) started.push_back(id);
    return id;
  }
  void stop(VoiceId voice) override { recorder.stop(voice); }
  void pause(VoiceId voice) override { recorder.pause(voice); }
  void resume(VoiceId voice) override { recorder.resume(voice); }
  bool isPlaying(VoiceId voice) const override { return recorder.isPlaying(voice); }
  bool isPaused(VoiceId voice) const override { return recorder.isPaused(voice); }
  void setVolume(VoiceId voice, float volume) override { recorder.setVolume(voice, volume); }
  void setMuted(VoiceId voice, bool muted) override { recorder.setMuted(voice, muted); }
  void stopAll() override { recorder.stopAll(); }
  // Must be forwarded: the recorder learns of passing time here, and without it no clip would come
  // to its end.
  void update(double dtSeconds) override { recorder.update(dtSeconds); }
};

// The fixture scene audio_sources with a sound system on a spy device. Radio (looping, volume 0.5)
// and Shelf/Bell (muted, volume 0.8) wait to be played; Jingle plays when enabled, and so would
// Shelf/Drawer, which starts inactive.
struct AudioRun {
  Runtime runtime{playtown::testing::fixtureOptions()};
  // Borrowed: the audio system owns the device. Both pointers stay null when the run is built
  // without a system.
  SpyDevice* device = nullptr;
  AudioSystem* audio = nullptr;

  explicit AudioRun(bool withSystem = true) {
    if (withSystem) {
      auto spy = std::make_unique<SpyDevice>();
      // Taken before the move below, which leaves spy empty.
      device = spy.get();
      audio = &runtime.addSystem(std::make_unique<AudioSystem>(std::move(spy)));
    }
    // Comes after the system is added, because Jingle plays during the load and would otherwise
    // find nothing to play on.
    EXPECT_TRUE(runtime.loadScene("audio_sources"));
  }
  AudioSource& source(const char* path) {
    SceneObject* o = runtime.scene().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<AudioSource>();
  }
  // Gives 0 when nothing was started. Needs a run with an audio system, as device is dereferenced
  // unchecked.
  VoiceId lastVoice() const { return device->started.empty() ? 0 : device->started.back(); }
  // Empty once the voice has been stopped or has ended, which is how the tests tell a finished
  // voice from a paused or muted one.
  std::optional<PlayedSound> voice(VoiceId id) const { return device->recorder.voice(id); }
  std::shared_ptr<const AudioClip> clip(const char* name) { return runtime.assets().get<AudioClip>(name); }
};

TEST(AudioSource, PlaysPausesResumesAndStops) {
  AudioRun run;
  AudioSource& radio = run.source("Radio");
  EXPECT_FALSE(radio.isPlaying());

  radio.play();
  VoiceId first = run.lastVoice();
  EXPECT_TRUE(radio.isPlaying());
  // Play again restarts: the earlier voice is replaced, not doubled.
  radio.play();
  VoiceId voice = run.lastVoice();
  EXPECT_NE(voice, first);
  EXPECT_FALSE(run.voice(first));
  EXPECT_TRUE(run.device->isPlaying(voice));

  radio.pause();
  EXPECT_FALSE(radio.isPlaying());
  EXPECT_TRUE(run.device->isPaused(voice));
  // The listener's pause and resume leave a voice its source paused alone.
  run.audio->setPaused(true);
  run.audio->setPaused(false);
  EXPECT_TRUE(run.device->isPaused(voice));

  radio.unPause();
  EXPECT_TRUE(radio.isPlaying());
  // 120 frames are 2 s, four times the length of the 0.5 s blip, so a clip that did not loop would
  // be over.
  run.runtime.runFrames(120);  // it loops
  EXPECT_TRUE(radio.isPlaying());

  radio.stop();
  EXPECT_FALSE(radio.isPlaying());
  EXPECT_FALSE(run.voice(voice));
}

// Scene files reach these operations by name, so the spellings here are part of the scene format:
// renaming one breaks the scenes that bind to it.
TEST(AudioSource, OperationsAreRegisteredForSceneBindings) {
  AudioRun run;
  AudioSource& radio = run.source("Radio");
  EXPECT_TRUE(radio.call("Play"));
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_TRUE(radio.call("Pause"));
  EXPECT_FALSE(radio.isPlaying());
  EXPECT_TRUE(radio.call("UnPause"));
  EXPECT_TRUE(radio.isPlaying());
  EXPECT_TRUE(radio.call("Stop"));
  EXPECT_FALSE(radio.isPlaying());
}

TEST(AudioSource, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  AudioRun run;
  auto& log = run.audio->soundLog();
  ASSERT_EQ(log.size(), 1u);  // Jingle; the inactive Drawer waits
  EXPECT_EQ(log.back().source, "Jingle");
  AudioSource& jingle = run.source("Jingle");
  EXPECT_TRUE(jingle.isPlaying());

  // Switching the object off ends the voice, and switching it on makes a new request instead of
  // resuming: the log grows from one entry to two.
  jingle.object().setActive(false);
  EXPECT_FALSE(jingle.isPlaying());
  jingle.object().setActive(true);
  EXPECT_TRUE(jingle.isPlaying());
  ASSERT_EQ(log.size(), 2u);

  run.runtime.scene().find("Shelf/Drawer")->setActive(true);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log.back().source, "Shelf/Drawer");
}

TEST(AudioSource, SoundLogShowsEveryRequestForTheWholeRun) {
  AudioRun run;
  run.runtime.scene().time().setTimeScale(0.5f);
  run.runtime.runFrames(30);
  run.source("Shelf/Bell").play();
  run.source("Radio").play();

  auto& log = run.audio->soundLog();
  ASSERT_EQ(log.size(), 3u);
  const SoundLogEntry& bell = log[1];
  EXPECT_EQ(bell.clip, "audio_chime.wav");
  EXPECT_EQ(bell.source, "Shelf/Bell");
  EXPECT_FLOAT_EQ(bell.volume, 0.8f);
  EXPECT_TRUE(bell.muted);
  EXPECT_FALSE(bell.loop);
  // 30 frames at 1/60 s are 0.5 s of real time, and the time scale of 0.5 makes that 0.25 s.
  EXPECT_NEAR(bell.time, 0.25, 1e-4);  // game time, at half speed
  const SoundLogEntry& radio = log[2];
  EXPECT_EQ(radio.clip, "blip.wav");
  EXPECT_FLOAT_EQ(radio.volume, 0.5f);
  EXPECT_FALSE(radio.muted);
  EXPECT_TRUE(radio.loop);

  // A muted voice still runs, silently.
  EXPECT_TRUE(run.source("Shelf/Bell").isPlaying());
  EXPECT_TRUE(run.voice(run.device->started[1])->muted);

  // The log belongs to the audio system and not to the scene, so a reload keeps the three earlier
  // entries and adds Jingle's new one as the fourth.
  ASSERT_TRUE(run.runtime.loadScene("audio_sources"));
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1].source, "Shelf/Bell");
}

TEST(AudioSource, SoundLogKeepsTheNewestEntries) {
  AudioRun run;
  auto chime = run.clip("audio_chime.wav");
  // The bound is inclusive, so the loop makes capacity + 1 requests. With Jingle's that is two
  // more than the log holds, and the two oldest drop out.
  for (std::size_t i = 0; i <= AudioSystem::kSoundLogCapacity; ++i) {
    PlayParams params;
    params.sourceName = std::to_string(i);
    // Each voice is stopped at once, so only log entries pile up and not voices.
    run.audio->stop(run.audio->play(*chime, params, 0));
  }
  auto& log = run.audio->soundLog();
  ASSERT_EQ(log.size(), AudioSystem::kSoundLogCapacity);
  EXPECT_EQ(log.front().source, "1");  // Jingle and request 0 are gone
  EXPECT_EQ(log.back().source, std::to_string(AudioSystem::kSoundLogCapacity));
}

TEST(AudioSource, VolumeMuteAndListenerApplyToPlayingVoices) {
  AudioRun run;
  AudioSource& radio = run.source("Radio");
  radio.play();
  VoiceId main = run.lastVoice();
  radio.playOneShot(run.clip("audio_chime.wav"), 0.5f);
  VoiceId shot = run.lastVoice();
  // A one-shot plays at its own scale times the source's volume: 0.5 * 0.5 = 0.25. The scale stays
  // with the voice, so lowering the source to 0.2 below takes the one-shot to 0.1.
  EXPECT_FLOAT_EQ(run.voice(shot)->volume, 0.25f);

  radio.setVolume(0.2f);
  EXPECT_FLOAT_EQ(radio.volume(), 0.2f);
  EXPECT_FLOAT_EQ(run.voice(main)->volume, 0.2f);
  EXPECT_FLOAT_EQ(run.voice(shot)->volume, 0.1f);
  // Volumes above 1 are clamped to 1.
  radio.setVolume(3);
  EXPECT_FLOAT_EQ(radio.volume(), 1);

  radio.setMute(true);
  EXPECT_TRUE(run.voice(main)->muted);
  EXPECT_TRUE(run.voice(shot)->muted);

  // The listener scales what the device plays; the log keeps what the source asked.
  run.audio->setListenerVolume(0.5f);
  // The source is now at 1, so the listener's 0.5 gives 1 * 0.5 for the clip and 1 * 0.5 * 0.5 for
  // the one-shot.
  EXPECT_FLOAT_EQ(run.voice(main)->volume, 0.5f);
  EXPECT_FLOAT_EQ(run.voice(shot)->volume, 0.25f);
  run.source("Shelf/Bell").play();
  EXPECT_FLOAT_EQ(run.voice(run.lastVoice())->volume, 0.4f);
  EXPECT_FLOAT_EQ(run.audio->soundLog().back().volume, 0.8f);
}

TEST(AudioSource, StopsItsVoicesWhenDisabledOrDestroyed) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*end)(Scene&, AudioSource&);
  };
  const Case cases[] = {
      {"component disabled", [](Scene&, AudioSource& s) { s.setEnabled(false); }},
      {"parent deactivated", [](Scene&, AudioSource& s) { s.object().parent()->setActive(false); }},
      {"object destroyed", [](Scene& scene, AudioSource& s) { scene.destroy(s.object()); }},
      {"component destroyed", [](Scene& scene, AudioSource& s) { scene.destroy(s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AudioRun run;
    AudioSource& bell = run.source("Shelf/Bell");
    bell.play();
    VoiceId main = run.lastVoice();
    bell.playOneShot(run.clip("blip.wav"));
    VoiceId shot = run.lastVoice();
    c.end(run.runtime.scene(), bell);
    run.runtime.tick();
    // Checked by voice id, because in the destroy cases the bell reference must not be used any
    // more.
    EXPECT_FALSE(run.voice(main));
    EXPECT_FALSE(run.voice(shot));
  }
}

TEST(AudioSource, DisabledSourceDoesNotPlay) {
  AudioRun run;
  AudioSource& bell = run.source("Shelf/Bell");
  bell.setEnabled(false);
  bell.play();
  bell.playOneShot(run.clip("blip.wav"));
  EXPECT_FALSE(bell.isPlaying());
  // The one entry is Jingle's from the load: a disabled source's requests do not even reach the
  // log.
  EXPECT_EQ(run.audio->soundLog().size(), 1u);
}

TEST(AudioSource, ClipEndsAfterItsLengthInRealTime) {
  // A time scale of 0 stops game time, yet the clip must end just the same, since voices run on
  // real time.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    AudioRun run;  // Jingle's 0.5 s blip starts as the scene loads
    run.runtime.scene().time().setTimeScale(timeScale);
    AudioSource& jingle = run.source("Jingle");
    // 0.5 s is 30 frames. Looking after 29 and after 31 leaves one frame of slack on either side
    // for rounding.
    run.runtime.runFrames(29);
    EXPECT_TRUE(jingle.isPlaying());
    run.runtime.runFrames(2);
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_FALSE(run.audio->hasVoice(run.lastVoice()));
  }
}

TEST(AudioSource, ListenerPauseHoldsEveryVoice) {
  AudioRun run;
  AudioSource& jingle = run.source("Jingle");
  run.audio->setPaused(true);
  run.source("Shelf/Bell").play();  // starts held
  // A full second, twice the length of Jingle's clip: it would have ended here if the pause did
  // not hold its position.
  run.runtime.runFrames(60);
  EXPECT_FALSE(jingle.isPlaying());
  EXPECT_FALSE(run.source("Shelf/Bell").isPlaying());
  // A held voice does not count as playing but still exists, so isPlaying alone cannot tell held
  // from ended.
  EXPECT_TRUE(run.audio->hasVoice(run.lastVoice()));

  run.audio->setPaused(false);
  EXPECT_TRUE(jingle.isPlaying());
  EXPECT_TRUE(run.source("Shelf/Bell").isPlaying());
  run.runtime.runFrames(31);
  EXPECT_FALSE(jingle.isPlaying());
}

TEST(AudioSource, OneShotLeavesClipAloneAndOverlaps) {
  AudioRun run;
  AudioSource& radio = run.source("Radio");
  auto blip = radio.clip;
  radio.play();
  radio.playOneShot(run.clip("audio_chime.wav"));
  radio.playOneShot(run.clip("audio_chime.wav"), 0.5f);
  radio.play();  // restarts the clip, the one-shots go on
  EXPECT_EQ(radio.clip, blip);

  auto& log = run.audio->soundLog();
  // In order: Jingle from the load, Radio, the two one-shots, and Radio's restart. The started
  // voices have the same indices.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2].clip, "audio_chime.wav");
  // The one-shot does not take over Radio's looping.
  EXPECT_FALSE(log[2].loop);
  EXPECT_FLOAT_EQ(log[3].volume, 0.25f);
  EXPECT_EQ(log[4].clip, "blip.wav");
  // The recorder names a clip without its extension, while the log keeps the file name.
  EXPECT_EQ(run.device->recorder.voice(run.device->started[2])->clip, "audio_chime");
  EXPECT_TRUE(run.voice(run.device->started[3]));

  // The 0.25 s one-shots end on their own while the looping clip goes on.
  run.runtime.runFrames(16);
  EXPECT_FALSE(run.voice(run.device->started[2]));
  EXPECT_TRUE(radio.isPlaying());
  radio.stop();
  EXPECT_FALSE(radio.isPlaying());
}

TEST(AudioSource, EachClipFileIsLoadedOnceAndAMissingOneIsReported) {
  AudioRun run;
  run.source("Radio").play();
  run.source("Jingle").play();
  run.source("Radio").playOneShot(run.clip("blip.wav"));
  // Four requests by now, counting Jingle's during the load, share one loaded clip.
  EXPECT_EQ(run.device->loads["blip.wav"], 1);

  auto gone = std::make_shared<AudioClip>(AudioClip{"gone.wav", "/nonexistent/gone.wav", 0});
  // The sink is shared, so earlier lines are cleared before the warnings are counted.
  logSink().clear();
  AudioSource& bell = run.source("Shelf/Bell");
  bell.playOneShot(gone);
  bell.playOneShot(gone);
  EXPECT_FALSE(bell.isPlaying());
  // The failure is remembered: the second request neither tries the file again nor adds a second
  // warning.
  EXPECT_EQ(run.device->loads["gone.wav"], 1);
  EXPECT_EQ(run.audio->soundLog().back().clip,
            "gone.wav");  // the request is still written down
  int warnings = 0;
  for (auto& line : logSink().lines())
    if (line.level == LogLevel::Warning && line.text.find("gone.wav") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST(AudioSource, AllFindsTheSourcesOfTheScene) {
  AudioRun run;
  Scene& scene = run.runtime.scene();
  // Radio, Shelf/Bell and Jingle are active; passing true also brings in the inactive
  // Shelf/Drawer.
  EXPECT_EQ(AudioSource::all(scene).size(), 3u);
  EXPECT_EQ(AudioSource::all(scene, true).size(), 4u);
  // What the sound manager does when the sound is turned off.
  for (AudioSource* s : AudioSource::all(scene, true)) s->setVolume(0);
  // The last voice is Jingle's, so the new volume reached a sound that was already playing.
  EXPECT_FLOAT_EQ(run.voice(run.lastVoice())->volume, 0);
}

TEST(AudioSource, WithoutAnAudioSystemEverythingIsSilent) {
  AudioRun run(false);  // Jingle's play on enable found no system
  AudioSource& radio = run.source("Radio");
  radio.play();
  radio.playOneShot(radio.clip, 0.5f);
  radio.pause();
  radio.unPause();
  radio.setVolume(0.3f);
  radio.setMute(true);
  EXPECT_FALSE(radio.isPlaying());
  // Volume and mute are kept by the source itself, so they read back even with no voice to apply
  // them to.
  EXPECT_FLOAT_EQ(radio.volume(), 0.3f);
  EXPECT_TRUE(radio.muted());
  radio.stop();
  run.runtime.scene().destroy(radio.object());
  run.runtime.runFrames(2);
  // Asks Jingle because the radio reference is dead after the destroy.
  EXPECT_FALSE(run.source("Jingle").isPlaying());
}

}  // namespace
}  // namespace playtown
