// A save killed at any moment leaves a whole arrangement: the old one or a new one, never a mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/random.h"
#include "saving/save_file.h"

using namespace playtown;
namespace fs = std::filesystem;

namespace {

// Forks children that overwrite one save file in a loop, kills each after a random delay, then
// reads the file back in the parent. The camera value tells which save survived, and rebuilding
// that arrangement from its number gives the exact data to compare with, so fields from two saves
// cannot pass as one.
constexpr const char* kFile = "2-BedRoomScene.dat";

// Save number i: every array and the camera tell which save it was.
MyLevelData arrangement(int i) {
  MyLevelData d(120, 30, 2, 1, 0);
  for (std::size_t j = 0; j < 120; ++j) {
    // The fraction stays below 1 (119/128 at most) and is exact in binary, so the numbers used
    // here survive as floats and can be compared for equality.
    d.arrayOfPositionsX[j] = static_cast<float>(i) + static_cast<float>(j) / 128;
    d.arrayOfPositionsY[j] = static_cast<float>(-i);
    d.arrayOfLocalScaleX[j] = 1;
    d.arrayOfBaseSortingOrder[j] = i + static_cast<int>(j);
    d.arrayOfSortingLayerName[j] = (i + j) % 2 ? "Default" : "Default_Layer";
    d.arrayOfIsAllowToDrag[j] = (i + j) % 3 == 0;
    d.arrayOfActiveStatus[j] = true;
  }
  for (std::int32_t k = 0; k < 30; ++k) d.arrayOfStructure[k] = {k, (k + i) % 30 - 1};
  d.arrayOfGeneratorObjectUsed = {i, i + 1};
  d.CameraX = static_cast<float>(i);
  return d;
}

int temporaries(const fs::path& folder) {
  int n = 0;
  // Counts the entries whose name starts with a dot; the save file's own name does not.
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string().front() == '.';
  return n;
}

TEST(SaveDurability, ASaveKilledAtAnyMomentLeavesOneWholeArrangement) {
  char pattern[] = "/tmp/playtown-durability-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  DataFolder folder(root);
  ASSERT_TRUE(writeSaveFile(folder, kFile, arrangement(0)));

  Random random(20261225);
  constexpr int kRounds = 30;
  constexpr int kSaves = 1000;
  int killed = 0;
  int advanced = 0;  // rounds whose child got at least one save through before the kill
  for (int round = 0; round < kRounds; ++round) {
    // Each round owns a separate block of numbers: round 2 writes 2001 to 3000.
    const int first = 1 + round * kSaves;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DataFolder own(root);
      // `_exit` ends the child without running the test program's exit handlers or flushing stdio
      // buffers copied by the fork.
      for (int i = 0; i < kSaves; ++i) writeSaveFile(own, kFile, arrangement(first + i));
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(random.range(0, 40'000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that finished all its saves first exits normally and is not counted.
    killed += WIFSIGNALED(status);

    std::string error;
    const auto saved = readSaveFile(folder, kFile, &error);
    ASSERT_TRUE(saved) << "round " << round << ": " << error;
    const int which = static_cast<int>(saved->CameraX);
    // An older number is valid too, since the child may die before its first save completes.
    ASSERT_TRUE(which == 0 || (which >= 1 && which < first + kSaves))
        << "round " << round << ": save " << which;
    ASSERT_EQ(*saved, arrangement(which)) << "round " << round << ": save " << which << " is mixed";
    // Only this round's child writes numbers from `first` upwards.
    advanced += which >= first;
  }
  EXPECT_GT(killed, kRounds / 2) << "the children finished before the kill; the test proves little";
  EXPECT_GT(advanced, kRounds / 2) << "the children were killed before they saved; the test proves little";
  std::printf("%d of %d children killed while saving, %d after a save of their own\n", killed, kRounds,
              advanced);

  // The next save sweeps away what the killed ones left behind.
  ASSERT_TRUE(writeSaveFile(folder, kFile, arrangement(-1)));
  EXPECT_EQ(temporaries(root), 0);
  fs::remove_all(root);
}

}  // namespace
