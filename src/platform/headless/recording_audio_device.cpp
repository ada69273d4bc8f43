/*
 * Works out how long a sound file lasts from its header bytes, then simulates playback as a
 * countdown on a clock that moves only in update(). loadClip() stores a name and a length per
 * path, and play() turns that clip into a log entry plus a live voice holding the seconds left.
 * update() takes the frame time off the running voices and erases those that finish, so a voice
 * that ended and one that was stopped look the same: absent from the map.
 */
#include "platform/headless/recording_audio_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

namespace playtown {
namespace {

// Enough of an Ogg file's end to hold its last page header.
constexpr std::streamoff kOggTail = 64 * 1024;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of p
// matters.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

std::uint64_t le64(const unsigned char* p) {
  return std::uint64_t{le32(p)} | std::uint64_t{le32(p + 4)} << 32;
}

// A short read returns false and leaves the stream in a failed state; a caller that wants to go on
// must clear it first.
bool readExactly(std::istream& in, unsigned char* out, std::size_t n) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<std::size_t>(in.gcount()) == n;
}

// RIFF chunks: the data chunk's size over the byte rate from the fmt chunk.
std::optional<double> wavSeconds(std::istream& in) {
  std::array<unsigned char, 12> riff{};
  if (!readExactly(in, riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  // Stays 0 until a fmt chunk is read, which is how a data chunk that comes first is detected and
  // rejected.
  std::uint32_t byteRate = 0;
  std::array<unsigned char, 8> chunk{};
  while (readExactly(in, chunk.data(), chunk.size())) {
    std::uint32_t size = le32(chunk.data() + 4);
    // Chunks are padded to an even length, so an odd size skips one byte more: 5 becomes 6.
    // Widening before the addition keeps the largest 32-bit size from wrapping to 0.
    std::streamoff skip = static_cast<std::streamoff>(size) + (size & 1);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && size >= 16) {
      std::array<unsigned char, 16> fmt{};
      if (!readExactly(in, fmt.data(), fmt.size())) return std::nullopt;
      byteRate = le32(fmt.data() + 8);
      // The 16 bytes just read are already behind the stream; what is left is the extension of a
      // longer fmt chunk, plus padding.
      skip -= 16;
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      // For example, 176400 data bytes at 88200 bytes per second give 2.0 seconds.
      return static_cast<double>(size) / byteRate;
    }
    in.seekg(skip, std::ios::cur);
  }
  return std::nullopt;
}

// The sample rate from the Vorbis identification header on the first page, and the sample
// count from the granule position of the last page.
std::optional<double> oggVorbisSeconds(std::istream& in) {
  // Room for the fixed page header, the largest segment table and the 16 bytes needed from the
  // first packet. A small file may fill less, so the count read is checked instead of requiring
  // all of it.
  std::array<unsigned char, 27 + 255 + 16> head{};
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  std::size_t got = static_cast<std::size_t>(in.gcount());
  if (got < 27 || std::memcmp(head.data(), "OggS", 4) != 0) return std::nullopt;
  // Byte 26 counts the segment table entries, and the packet follows that table: with one entry it
  // starts at 28.
  std::size_t packet = 27 + std::size_t{head[26]};
  if (got < packet + 16 || head[packet] != 1 || std::memcmp(head.data() + packet + 1, "vorbis", 6) != 0) {
    return std::nullopt;
  }
  std::uint32_t rate = le32(head.data() + packet + 12);
  if (rate == 0) return std::nullopt;

  // A file shorter than the head buffer has set the fail bit, and seeking would do nothing until
  // it is cleared.
  in.clear();
  in.seekg(0, std::ios::end);
  std::streamoff length = in.tellg();
  std::streamoff start = std::max<std::streamoff>(0, length - kOggTail);
  in.seekg(start);
  std::vector<unsigned char> tail(static_cast<std::size_t>(length - start));
  if (!readExactly(in, tail.data(), tail.size())) return std::nullopt;
  // Searches backwards so the first match is the last page. Starting below size - 14 keeps the 8
  // granule bytes at offset 6 inside the buffer; a tail under 14 bytes skips the loop.
  for (std::size_t at = tail.size() >= 14 ? tail.size() - 14 : 0; at-- > 0;) {
    if (std::memcmp(tail.data() + at, "OggS", 4) == 0) {
      auto granule = static_cast<std::int64_t>(le64(tail.data() + at + 6));
      // A granule position of -1 marks a page on which no packet ends, so it gives no length.
      if (granule <= 0) return std::nullopt;
      return static_cast<double>(granule) / rate;
    }
  }
  return std::nullopt;
}

double clipLength(const std::filesystem::path& file) {
  for (auto reader : {wavSeconds, oggVorbisSeconds}) {
    // Each reader gets a fresh stream, since the one before may have moved or failed it.
    std::ifstream in(file, std::ios::binary);
    if (std::optional<double> seconds = reader(in); seconds && std::isfinite(*seconds)) return *seconds;
  }
  return RecordingAudioDevice::kUnknownLengthSeconds;
}

}  // namespace

ClipHandle RecordingAudioDevice::loadClip(const std::filesystem::path& file, std::string* error) {
  // Normalising lets spellings such as "a/./b.wav" and "a/b.wav" share one handle. A failed load
  // is not remembered, so a later call looks at the disk again.
  std::string key = file.lexically_normal().string();
  if (auto found = byPath_.find(key); found != byPath_.end()) return found->second;
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "sound '" + file.string() + "' could not be loaded: no such file";
    return {};
  }
  clips_.push_back({file.stem().string(), clipLength(file)});
  // Taken after the push, so ids are the index plus one: the first clip gets 1.
  ClipHandle handle{static_cast<std::uint32_t>(clips_.size())};
  byPath_.emplace(std::move(key), handle);
  return handle;
}

double RecordingAudioDevice::clipSeconds(ClipHandle clip) const {
  return clip.valid() && clip.id <= clips_.size() ? clips_[clip.id - 1].seconds : 0;
}

VoiceId RecordingAudioDevice::play(ClipHandle clip, const PlayParams& params) {
  if (!clip.valid() || clip.id > clips_.size()) return 0;
  const Clip& c = clips_[clip.id - 1];
  // The log and the voice each get their own copy. Later setVolume() and setMuted() calls change
  // the voice alone, and the log keeps the values the sound started with.
  PlayedSound sound{c.name, params.sourceName, params.volume, params.muted, params.loop, time_};
  if (played_.size() == kLogCapacity) played_.pop_front();
  played_.push_back(sound);
  // Ids count up from 1 and are not reused, so 0 can mean that nothing was started and an old id
  // cannot reach a newer voice.
  VoiceId id = nextVoice_++;
  voices_.emplace(id, Voice{std::move(sound), c.seconds, false});
  return id;
}

std::optional<PlayedSound> RecordingAudioDevice::voice(VoiceId voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return std::nullopt;
  return found->second.state;
}

void RecordingAudioDevice::stop(VoiceId voice) { voices_.erase(voice); }

void RecordingAudioDevice::pause(VoiceId voice) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.paused = true;
}

void RecordingAudioDevice::resume(VoiceId voice) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.paused = false;
}

bool RecordingAudioDevice::isPlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && !found->second.paused;
}

bool RecordingAudioDevice::isPaused(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && found->second.paused;
}

void RecordingAudioDevice::setVolume(VoiceId voice, float volume) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.state.volume = volume;
}

void RecordingAudioDevice::setMuted(VoiceId voice, bool muted) {
  if (auto found = voices_.find(voice); found != voices_.end()) found->second.state.muted = muted;
}

void RecordingAudioDevice::stopAll() { voices_.clear(); }

void RecordingAudioDevice::update(double dtSeconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative steps.
  if (!(dtSeconds > 0) || !std::isfinite(dtSeconds)) return;
  time_ += dtSeconds;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // Paused and looping voices keep their remaining time. A 0.5 second clip updated twice by 0.25
    // is erased in the second call, unless it was paused in between.
    if (!v.paused && !v.state.loop) v.remaining -= dtSeconds;
    // Frame times add up with rounding; a voice within a nanosecond of its end has ended.
    it = !v.state.loop && v.remaining <= 1e-9 ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace playtown
