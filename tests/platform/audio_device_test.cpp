/*
 * Tests two sound devices behind one interface: a recording one, which logs plays and moves its
 * own clock by update, and a mixer one running on SDL's dummy driver. The sound files are built in
 * memory byte by byte and written to a folder of the test's own, so no assets are needed. From
 * there the path is the same for both: loadClip turns a file into a clip handle, play turns a clip
 * into a voice id, and later calls name the voice by that id.
 */
#include "platform/audio_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/recording_audio_device.h"
#include "platform/sdl/backend.h"

namespace playtown {
namespace {

// Writes the low bytes of value, least significant first, as WAV and Ogg headers need whatever the
// byte order of the machine. For example, 22050 is 0x5622, so four bytes of it come out as 22 56
// 00 00.
void putLe(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// The defaults let a test name just the fields it is about, as in {.rate = 44100, .channels = 2}.
struct WavFormat {
  int rate = 22050;
  int channels = 1;
  int bits = 16;
  bool listChunkFirst = false;  // an odd-sized chunk before the data, as some editors write
};

// Silence of the given length as a PCM WAV file.
std::string wav(double seconds, WavFormat f = {}) {
  // Bytes for one sample of every channel: 4 for 16-bit stereo, 1 for 8-bit mono.
  int blockAlign = f.channels * f.bits / 8;
  // The number of samples is cut to a whole number before it is multiplied, so the data never ends
  // inside a sample. Half a second at 22050 Hz is 11025 samples, or 22050 bytes in 16-bit mono.
  auto dataBytes = static_cast<std::uint32_t>(seconds * f.rate) * blockAlign;
  std::string body = "WAVE";
  body += "fmt ";
  // The chunk length 16 is the sum of the six fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes. The first
  // of them, 1, marks uncompressed PCM.
  putLe(body, 16, 4);
  putLe(body, 1, 2);
  putLe(body, f.channels, 2);
  putLe(body, f.rate, 4);
  putLe(body, f.rate * blockAlign, 4);
  putLe(body, blockAlign, 2);
  putLe(body, f.bits, 2);
  if (f.listChunkFirst) {
    body += "LIST";
    // RIFF chunks start at even offsets, so a padding byte follows the five that the length
    // counts. A reader that steps by the stored length alone lands on the padding and misses the
    // data chunk.
    putLe(body, 5, 4);
    body += std::string(5, 'x') + '\0';
  }
  body += "data";
  putLe(body, dataBytes, 4);
  body += std::string(dataBytes, '\0');
  std::string file = "RIFF";
  // The RIFF length counts everything after itself, the WAVE tag included, which is why body
  // starts with that tag and is finished before the length is written.
  putLe(file, body.size(), 4);
  return file + body;
}

// Builds an Ogg page with at most one packet. The packet's length must fit one entry of the
// segment table, so it has to stay below 255 bytes: an entry of 255 would mean that the packet
// goes on in the next entry.
std::string oggPage(std::uint8_t type, std::int64_t granule, const std::string& packet) {
  std::string page = "OggS";
  page.push_back('\0');
  page.push_back(static_cast<char>(type));
  putLe(page, static_cast<std::uint64_t>(granule), 8);
  putLe(page, 1, 4);  // stream serial
  putLe(page, 0, 4);  // page sequence
  putLe(page, 0, 4);  // checksum, which the length reader does not need
  page.push_back(packet.empty() ? '\0' : '\1');
  if (!packet.empty()) page.push_back(static_cast<char>(packet.size()));
  return page + packet;
}

// The first and last pages of an Ogg Vorbis stream: enough to tell its length.
std::string oggVorbis(int rate, std::int64_t samples) {
  // The identification header, which carries the sample rate. Its fields must keep this order and
  // width, since a reader finds the rate by its offset: 1 + 6 + 4 + 1 puts it at byte 12.
  std::string id;
  id.push_back('\1');
  id += "vorbis";
  putLe(id, 0, 4);
  id.push_back('\1');
  putLe(id, static_cast<std::uint64_t>(rate), 4);
  putLe(id, 0, 8);  // bitrates: maximum, nominal, minimum
  putLe(id, 0, 4);
  id.push_back('\xb8');
  id.push_back('\1');
  // Type 2 marks the first page of the stream and 4 the last. The last page's granule position is
  // the total number of samples, so the length is that divided by the rate: 72000 / 48000 is 1.5
  // seconds.
  return oggPage(2, 0, id) + oggPage(0, 1024, std::string(40, 'a')) + oggPage(4, samples, "");
}

// Gives each test a folder named after the process and the test, so tests running side by side do
// not overwrite each other's sounds.
class SoundFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("playtown-audio-" + std::to_string(::getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path write(const std::string& name, const std::string& content) {
    std::filesystem::path file = dir_ / name;
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before a caller loads it.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  // For files that should load. A bad clip is reported with EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value; the test then goes on with the invalid
  // handle.
  ClipHandle load(AudioDevice& device, const std::string& name, const std::string& content) {
    std::string error;
    ClipHandle clip = device.loadClip(write(name, content), &error);
    EXPECT_TRUE(clip.valid()) << error;
    return clip;
  }

  std::filesystem::path dir_;
};

using RecordingAudioDeviceTest = SoundFiles;

TEST_F(RecordingAudioDeviceTest, LogsEachPlayWithItsClipSourceVolumeAndTime) {
  RecordingAudioDevice device;
  ClipHandle door = load(device, "door_open.wav", wav(0.5));
  ClipHandle music = load(device, "garden.ogg", oggVorbis(44100, 44100 * 30));
  device.play(door, {.volume = 0.8f, .sourceName = "Door"});
  // The device's clock moves by what update is given, not by real time, so the second play is
  // logged at exactly 0.25.
  device.update(0.25);
  device.play(music, {.volume = 0.5f, .loop = true, .muted = true, .sourceName = "Music"});

  ASSERT_EQ(device.played().size(), 2u);
  const PlayedSound& first = device.played()[0];
  EXPECT_EQ(first.clip, "door_open");
  EXPECT_EQ(first.source, "Door");
  EXPECT_FLOAT_EQ(first.volume, 0.8f);
  EXPECT_FALSE(first.muted);
  EXPECT_FALSE(first.loop);
  EXPECT_DOUBLE_EQ(first.time, 0);
  const PlayedSound& second = device.played()[1];
  EXPECT_EQ(second.clip, "garden");
  EXPECT_EQ(second.source, "Music");
  EXPECT_TRUE(second.muted);
  EXPECT_TRUE(second.loop);
  EXPECT_DOUBLE_EQ(second.time, 0.25);

  device.clearLog();
  EXPECT_TRUE(device.played().empty());
}

TEST_F(RecordingAudioDeviceTest, ReadsClipLengthsFromTheirHeaders) {
  // The last three rows hold no length that can be read. They must still load, since load checks
  // the handle, and they get the fallback length instead of an error.
  struct Case {
    const char* name;
    std::string content;
    double seconds;
  };
  const Case cases[] = {
      {"mono.wav", wav(0.5), 0.5},
      {"stereo.wav", wav(0.25, {.rate = 44100, .channels = 2}), 0.25},
      {"bytes.wav", wav(2, {.rate = 8000, .bits = 8}), 2},
      {"tagged.wav", wav(0.75, {.listChunkFirst = true}), 0.75},
      {"song.ogg", oggVorbis(48000, 48000 * 3 / 2), 1.5},
      {"not really.wav", "RIFF....WAVEjunk", RecordingAudioDevice::kUnknownLengthSeconds},
      {"empty.ogg", "", RecordingAudioDevice::kUnknownLengthSeconds},
      {"noise.mp3", std::string(100, '\x7f'), RecordingAudioDevice::kUnknownLengthSeconds},
  };
  RecordingAudioDevice device;
  for (const Case& c : cases) {
    EXPECT_NEAR(device.clipSeconds(load(device, c.name, c.content)), c.seconds, 1e-4) << c.name;
  }
}

TEST_F(RecordingAudioDeviceTest, VoiceEndsWhenItsClipHasPlayedThrough) {
  RecordingAudioDevice device;
  ClipHandle clip = load(device, "pop.wav", wav(0.5));
  VoiceId voice = device.play(clip, {});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(device.isPlaying(voice));
  // 29 / 60 is about 0.483 seconds. Adding 1 / 60 thirty times need not give exactly 0.5 in
  // binary, yet the voice must have ended after the thirtieth step.
  for (int frame = 0; frame < 29; ++frame) device.update(1.0 / 60);
  EXPECT_TRUE(device.isPlaying(voice)) << "29 frames are less than half a second";
  device.update(1.0 / 60);
  EXPECT_FALSE(device.isPlaying(voice)) << "30 frames are half a second";
  EXPECT_FALSE(device.voice(voice));
  device.update(1);
  device.stop(voice);
  EXPECT_EQ(device.played().size(), 1u);
}

TEST_F(RecordingAudioDeviceTest, LoopsPlayUntilStopped) {
  RecordingAudioDevice device;
  ClipHandle clip = load(device, "hum.wav", wav(0.5));
  VoiceId loop = device.play(clip, {.loop = true});
  VoiceId once = device.play(clip, {});
  // 100 seconds is 200 times the clip's length: the loop must outlast any number of rounds, while
  // the single play is long over.
  device.update(100);
  EXPECT_TRUE(device.isPlaying(loop));
  EXPECT_FALSE(device.isPlaying(once));
  device.stop(loop);
  EXPECT_FALSE(device.isPlaying(loop));

  VoiceId a = device.play(clip, {.loop = true}), b = device.play(clip, {.loop = true});
  device.stopAll();
  EXPECT_FALSE(device.isPlaying(a));
  EXPECT_FALSE(device.isPlaying(b));
}

TEST_F(RecordingAudioDeviceTest, PausedVoicesHoldTheirPlaceUntilResumed) {
  RecordingAudioDevice device;
  ClipHandle clip = load(device, "song.wav", wav(0.5));
  VoiceId voice = device.play(clip, {});
  // Of the clip's 0.5 seconds, 0.3 are played here. The 10 seconds spent paused do not count, 0.15
  // more make 0.45 and the voice still plays, and the last 0.1 brings it to 0.55, past the end.
  device.update(0.3);
  device.pause(voice);
  EXPECT_FALSE(device.isPlaying(voice));
  EXPECT_TRUE(device.isPaused(voice));
  device.update(10);
  EXPECT_TRUE(device.isPaused(voice)) << "time passes, a paused voice does not";
  device.resume(voice);
  EXPECT_TRUE(device.isPlaying(voice));
  EXPECT_FALSE(device.isPaused(voice));
  device.update(0.15);
  EXPECT_TRUE(device.isPlaying(voice));
  device.update(0.1);
  EXPECT_FALSE(device.isPlaying(voice));
  EXPECT_FALSE(device.isPaused(voice));
}

TEST_F(RecordingAudioDeviceTest, VolumeAndMuteChangesShowOnTheVoiceNotInTheLog) {
  RecordingAudioDevice device;
  VoiceId voice = device.play(load(device, "tune.wav", wav(0.5)), {.volume = 0.4f, .sourceName = "Radio"});
  device.setVolume(voice, 0.9f);
  device.setMuted(voice, true);
  std::optional<PlayedSound> now = device.voice(voice);
  ASSERT_TRUE(now);
  EXPECT_FLOAT_EQ(now->volume, 0.9f);
  EXPECT_TRUE(now->muted);
  EXPECT_EQ(now->source, "Radio");
  // The log keeps the volume and mute state the sound started with, so later changes must not
  // reach back into it.
  EXPECT_FLOAT_EQ(device.played().back().volume, 0.4f);
  EXPECT_FALSE(device.played().back().muted);
}

TEST_F(RecordingAudioDeviceTest, MissingFilesAndStaleIdsAreHarmless) {
  RecordingAudioDevice device;
  std::filesystem::path missing = dir_ / "nothing here.wav";
  std::string error;
  ClipHandle clip = device.loadClip(missing, &error);
  EXPECT_FALSE(clip.valid());
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_FALSE(device.loadClip("", nullptr).valid());
  EXPECT_FALSE(device.loadClip(dir_, nullptr).valid()) << "a folder is not a sound";

  EXPECT_EQ(device.play(clip, {}), 0u);
  // The handle is not empty but was never given out by this device, so play has to look it up
  // rather than test it for zero. A refused play returns voice 0 and leaves no trace in the log.
  EXPECT_EQ(device.play(ClipHandle{77}, {}), 0u);
  EXPECT_TRUE(device.played().empty());
  // A caller may hold on to the 0 of a refused play or to the id of a voice long gone, so each of
  // these calls has to ignore an id it does not know.
  for (VoiceId stale : {VoiceId{0}, VoiceId{12345}}) {
    device.pause(stale);
    device.resume(stale);
    device.setVolume(stale, 1);
    device.setMuted(stale, true);
    device.stop(stale);
    EXPECT_FALSE(device.isPlaying(stale));
    EXPECT_FALSE(device.isPaused(stale));
  }
}

TEST_F(RecordingAudioDeviceTest, LoadingAPathAgainGivesTheSameClip) {
  RecordingAudioDevice device;
  std::filesystem::path file = write("click.wav", wav(0.1));
  ClipHandle first = device.loadClip(file, nullptr);
  // The same file spelled with an extra dot. Comparing paths as they are written would load it a
  // second time under another handle.
  EXPECT_EQ(device.loadClip(dir_ / "." / "click.wav", nullptr), first);
  EXPECT_NE(device.loadClip(write("clack.wav", wav(0.1)), nullptr), first);
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied at once, because the pointer getenv returns may no longer be good
    // after setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// SDL's dummy sound driver mixes in real time and plays nothing, so these tests only use what
// does not depend on how far playback has got: loops, pauses and stops.
class MixerAudioDeviceTest : public SoundFiles {
 protected:
  void SetUp() override {
    SoundFiles::SetUp();
    std::string error;
    device_ = createMixerAudioDevice(&error);
    ASSERT_NE(device_, nullptr) << error;
  }
  void TearDown() override {
    // The device goes before its files do, and before the next test opens one, since a second
    // mixer device is refused while the first is open.
    device_.reset();
    SoundFiles::TearDown();
  }

  // Set while the fixture is constructed, so it is in place before SetUp opens the device, and
  // restored after TearDown has closed it.
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  std::unique_ptr<AudioDevice> device_;
};

TEST_F(MixerAudioDeviceTest, PlaysPausesResumesAndStopsVoices) {
  ClipHandle clip = load(*device_, "hum.wav", wav(0.5, {.rate = 44100, .channels = 2}));
  VoiceId voice = device_->play(clip, {.volume = 0.5f, .loop = true});
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(device_->isPlaying(voice));
  device_->pause(voice);
  EXPECT_FALSE(device_->isPlaying(voice));
  EXPECT_TRUE(device_->isPaused(voice));
  device_->resume(voice);
  device_->update(1.0 / 60);
  EXPECT_TRUE(device_->isPlaying(voice));
  device_->setMuted(voice, true);
  // A volume above 1 and the second stop further down only have to be accepted; the test makes no
  // claim about how loud the voice gets.
  device_->setVolume(voice, 2);
  device_->stop(voice);
  EXPECT_FALSE(device_->isPlaying(voice));
  device_->stop(voice);
}

TEST_F(MixerAudioDeviceTest, AStoppedVoiceDoesNotEndTheNextOnItsChannel) {
  ClipHandle clip = load(*device_, "hum.wav", wav(0.5));
  // Enough rounds that channels must be used again. If word of a stopped voice's end arrives late,
  // it must not be taken for the end of the new voice on the same channel.
  for (int i = 0; i < 300; ++i) {
    VoiceId voice = device_->play(clip, {.loop = true});
    ASSERT_TRUE(device_->isPlaying(voice)) << "voice " << i;
    device_->stop(voice);
    device_->update(1.0 / 60);
  }
}

TEST_F(MixerAudioDeviceTest, MoreVoicesThanFirstChannelsAllPlay) {
  ClipHandle clip = load(*device_, "hum.wav", wav(0.5));
  std::vector<VoiceId> voices;
  // None of the forty loops is stopped before all have started, so no channel comes free in
  // between and the device must find room for them all.
  for (int i = 0; i < 40; ++i) voices.push_back(device_->play(clip, {.loop = true}));
  for (VoiceId v : voices) EXPECT_TRUE(device_->isPlaying(v));
  device_->stopAll();
  for (VoiceId v : voices) EXPECT_FALSE(device_->isPlaying(v));
}

TEST_F(MixerAudioDeviceTest, BadFilesAndASecondDeviceAreRefusedWithAReason) {
  std::filesystem::path missing = dir_ / "missing.ogg";
  std::string error;
  EXPECT_FALSE(device_->loadClip(missing, &error).valid());
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(device_->loadClip(write("broken.wav", "RIFF nonsense"), &error).valid());
  EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
  EXPECT_EQ(device_->play(ClipHandle{}, {}), 0u);

  // The fixture's device is still open at this point, which is what makes the second one fail.
  std::string second;
  EXPECT_EQ(createMixerAudioDevice(&second), nullptr);
  EXPECT_NE(second.find("already open"), std::string::npos) << second;
}

TEST(MixerAudioDevice, WithoutASoundDeviceGivesTheReason) {
  // Does not use the fixture, whose open device would be refused as a second one before the
  // driver's name mattered.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  std::string error;
  EXPECT_EQ(createMixerAudioDevice(&error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace playtown
