/*
 * Plays loaded clips on SDL_mixer channels and tracks each sound as a voice. play picks a free
 * channel, notes how many ends that channel has had so far, and files the voice under a new id;
 * the voice is over once the count differs. The finish callback only raises the counts, while play
 * and update clear ended voices out and so free their channels. voices_ and channelVoice_ mirror
 * each other and must change together.
 */
#include "platform/sdl/mixer_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "platform/log.h"

namespace playtown {
namespace {

// SDL_mixer reports an ended channel from its audio thread. The callback only counts ends per
// channel; the game thread compares counts, so no lock is taken on either side. A voice is
// started only on a channel that is not playing, so no end of an older voice can land after
// the count is read for the new one.
std::array<std::atomic<std::uint32_t>, MixerAudioDevice::kMaxChannels> channelEnds{};
// Claimed by open and released by the destructor: SDL_mixer's state and the end counts are global,
// so two devices would disturb each other.
std::atomic<bool> deviceOpen{false};

// Runs for halted channels as well as for sounds that reach their end.
void onChannelFinished(int channel) {
  if (channel >= 0 && channel < MixerAudioDevice::kMaxChannels) {
    channelEnds[channel].fetch_add(1, std::memory_order_release);
  }
}

std::uint32_t endsOf(int channel) { return channelEnds[channel].load(std::memory_order_acquire); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open(std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
  };
  // This failure leaves the flag set, since it belongs to the device already open; the later
  // failures clear it.
  if (deviceOpen.exchange(true)) return fail("a sound device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    deviceOpen = false;
    return fail(std::string("no sound device: ") + SDL_GetError());
  }
  // Not fatal: WAV files load without this decoder.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    logWarning(std::string("OGG sounds will not load: ") + Mix_GetError());
  }
  // A buffer of 1024 frames at 44100 Hz adds about 23 ms of delay.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::string why = std::string("the sound device did not open: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
    return fail(why);
  }
  std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
  // Sized by what the mixer actually allocated, so each index is a real channel.
  device->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  Mix_ChannelFinished(onChannelFinished);
  return device;
}

// Channels halt before their clips are freed, and the flag clears last so that no new device can
// open during the teardown. The end counts are not reset, which is harmless because voices only
// compare them for change.
MixerAudioDevice::~MixerAudioDevice() {
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

ClipHandle MixerAudioDevice::loadClip(const std::filesystem::path& file, std::string* error) {
  // Normalising lets "a/./b.ogg" and "a/b.ogg" share one clip. Failed loads are not remembered, so
  // a later call tries again.
  std::string key = file.lexically_normal().string();
  if (auto found = byPath_.find(key); found != byPath_.end()) return found->second;
  Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    if (error)
      *error = "sound '" + file.string() +
               "' could not be loaded: " + (file.empty() ? "no file named" : Mix_GetError());
    return {};
  }
  clips_.push_back(chunk);
  ClipHandle handle{static_cast<std::uint32_t>(clips_.size())};
  byPath_.emplace(std::move(key), handle);
  return handle;
}

VoiceId MixerAudioDevice::play(ClipHandle clip, const PlayParams& params) {
  if (!clip.valid() || clip.id > clips_.size()) return 0;
  // Lets this call reuse channels whose sounds ended since the last update.
  retireEnded();
  int channel = freeChannel();
  if (channel < 0) {
    // Logged once per device, or a busy scene would flood the log.
    if (!channelsExhaustedLogged_) {
      channelsExhaustedLogged_ = true;
      logWarning("a sound was skipped: all " + std::to_string(kMaxChannels) + " sound channels are busy");
    }
    return 0;
  }
  // The end count must be read before playback starts: a very short clip could end before
  // Mix_PlayChannel returns, and a later reading would already include that end. The volume is
  // also set first, so the opening samples are at the right level.
  Voice voice{channel, endsOf(channel), false, params.volume, params.muted};
  applyVolume(voice);
  // -1 loops without end, 0 plays once. On failure nothing has been recorded yet, so the channel
  // stays free.
  if (Mix_PlayChannel(channel, clips_[clip.id - 1], params.loop ? -1 : 0) < 0) {
    logWarning(std::string("a sound could not be played: ") + Mix_GetError());
    return 0;
  }
  VoiceId id = nextVoice_++;
  voices_.emplace(id, voice);
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

MixerAudioDevice::Voice* MixerAudioDevice::find(VoiceId voice) {
  auto found = voices_.find(voice);
  return found == voices_.end() ? nullptr : &found->second;
}

const MixerAudioDevice::Voice* MixerAudioDevice::find(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found == voices_.end() ? nullptr : &found->second;
}

// Tests for a difference, not for a larger count, so a counter that wraps to 0 still works.
bool MixerAudioDevice::ended(const Voice& voice) { return endsOf(voice.channel) != voice.endsBefore; }

// A volume of 0.5 becomes 64 of the mixer's 128; NaN and infinity become silence. Muting leaves
// voice.volume alone, so unmuting brings the old level back.
void MixerAudioDevice::applyVolume(const Voice& voice) {
  float volume = std::isfinite(voice.volume) ? std::clamp(voice.volume, 0.0f, 1.0f) : 0.0f;
  Mix_Volume(voice.channel, voice.muted ? 0 : static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudioDevice::stop(VoiceId id) {
  Voice* voice = find(id);
  if (!voice) return;
  int channel = voice->channel;
  // The channel stays reserved for this voice until the next line, so the halt cannot cut off
  // another one.
  if (!ended(*voice)) Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
  voices_.erase(id);
}

void MixerAudioDevice::pause(VoiceId id) {
  Voice* voice = find(id);
  if (!voice || voice->paused) return;
  Mix_Pause(voice->channel);
  voice->paused = true;
}

void MixerAudioDevice::resume(VoiceId id) {
  Voice* voice = find(id);
  if (!voice || !voice->paused) return;
  Mix_Resume(voice->channel);
  voice->paused = false;
}

// Checks the end count too, so a finished voice reads as stopped even before retireEnded removes
// it.
bool MixerAudioDevice::isPlaying(VoiceId id) const {
  const Voice* voice = find(id);
  return voice && !voice->paused && !ended(*voice);
}

bool MixerAudioDevice::isPaused(VoiceId id) const {
  const Voice* voice = find(id);
  return voice && voice->paused && !ended(*voice);
}

void MixerAudioDevice::setVolume(VoiceId id, float volume) {
  if (Voice* voice = find(id)) {
    voice->volume = volume;
    applyVolume(*voice);
  }
}

void MixerAudioDevice::setMuted(VoiceId id, bool muted) {
  if (Voice* voice = find(id)) {
    voice->muted = muted;
    applyVolume(*voice);
  }
}

void MixerAudioDevice::stopAll() {
  Mix_HaltChannel(-1);
  voices_.clear();
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

void MixerAudioDevice::update(double) { retireEnded(); }

void MixerAudioDevice::retireEnded() {
  std::erase_if(voices_, [this](const auto& entry) {
    if (!ended(entry.second)) return false;
    channelVoice_[static_cast<std::size_t>(entry.second.channel)] = 0;
    return true;
  });
}

// Returns an idle channel, or grows the pool by doubling (32, 64, 128, 256) and returns the first
// new index, which is the old count. Gives -1 at the limit or if the mixer adds none.
int MixerAudioDevice::freeChannel() {
  int count = static_cast<int>(channelVoice_.size());
  for (int channel = 0; channel < count; ++channel) {
    if (channelVoice_[static_cast<std::size_t>(channel)] == 0 && !Mix_Playing(channel)) return channel;
  }
  if (count >= kMaxChannels) return -1;
  int grown = Mix_AllocateChannels(std::clamp(count * 2, kFirstChannels, kMaxChannels));
  channelVoice_.resize(static_cast<std::size_t>(grown), 0);
  return grown > count ? count : -1;
}

}  // namespace playtown
