// The sound generator: the same recipe always gives the same bytes, every sound stays well
// below full scale, the shipped WAV files are exactly what the generator makes today, and the
// music loop joins without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../tools/soundgen/sounds.h"
#include "../../tools/soundgen/wav.h"
#include "platform/assets.h"

namespace playtown {
namespace {

using soundgen::Recipe;

const std::filesystem::path kSounds = std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "assets/sounds";
// -3 dBFS: the loudest any shipped sound may be.
const int kPeakLimit = static_cast<int>(32767 * std::pow(10.0, -3.0 / 20.0));

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& wav) {
  std::vector<std::int16_t> out;
  for (std::size_t at = 44; at + 1 < wav.size(); at += 2)
    out.push_back(static_cast<std::int16_t>(wav[at] | (wav[at + 1] << 8)));
  return out;
}

class SoundRecipeTest : public ::testing::TestWithParam<Recipe> {};

TEST_P(SoundRecipeTest, IsDeterministicPeakLimitedAndMatchesTheShippedFile) {
  const Recipe& recipe = GetParam();
  auto first = soundgen::encodeWav(recipe.make(), recipe.peakDb);
  auto second = soundgen::encodeWav(recipe.make(), recipe.peakDb);
  ASSERT_EQ(first, second) << recipe.file << " differs between two runs";

  ASSERT_GE(first.size(), 44u);
  EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "RIFF");
  auto samples = samplesOf(first);
  ASSERT_FALSE(samples.empty());
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_LE(peak, kPeakLimit) << recipe.file << " is louder than -3 dBFS";
  EXPECT_GT(peak, 32767 / 20) << recipe.file << " is almost silent";
  // A sound that starts or stops on a loud sample clicks.
  EXPECT_LT(std::abs(static_cast<int>(samples.front())), 2000) << recipe.file << " starts with a click";

  // The runtime reads the header the generator writes.
  AssetLibrary library(kSounds.parent_path());
  std::string error;
  auto clip = library.get<AudioClip>(std::string(recipe.file), &error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_NEAR(clip->length, static_cast<double>(samples.size()) / soundgen::kSampleRate, 1e-9);

  auto shipped = readBytes(kSounds / recipe.file);
  EXPECT_TRUE(shipped == first)
      << kSounds / recipe.file << " is not what playtown-soundgen makes; run playtown-soundgen assets/sounds";
}

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundRecipeTest, ::testing::ValuesIn(soundgen::recipes()),
                         [](const ::testing::TestParamInfo<Recipe>& info) {
                           std::string name(info.param.file.substr(0, info.param.file.find('.')));
                           return name;
                         });

TEST(SoundGenerator, EffectsFadeOutAndTheMusicLoopJoinsSmoothly) {
  for (const Recipe& recipe : soundgen::recipes()) {
    auto samples = samplesOf(soundgen::encodeWav(recipe.make(), recipe.peakDb));
    bool loop = recipe.file == "music_loop.wav";
    if (loop) {
      // Across the seam the wave moves no more than it does between any two neighbours inside.
      int largestStep = 0;
      for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
      EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << recipe.file;
    } else {
      EXPECT_LT(std::abs(static_cast<int>(samples.back())), 200) << recipe.file << " ends with a click";
    }
  }
}

// A child plays for twenty minutes: the loop is long enough not to be heard dozens of times.
TEST(SoundGenerator, MusicLoopIsBetweenOneMinuteAndAMinuteAndAHalf) {
  for (const Recipe& recipe : soundgen::recipes()) {
    if (recipe.file != "music_loop.wav") continue;
    double seconds = static_cast<double>(recipe.make().size()) / soundgen::kSampleRate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 90.0);
    return;
  }
  FAIL() << "no music loop among the recipes";
}

}  // namespace
}  // namespace playtown
