// The save files against a real peer: .NET's BinaryFormatter on Mono. The peer
// (tests/saving/peer/SavePeer.cs) is compiled at test time next to the test program; it reads a
// file the game wrote and dumps it field by field, and writes a file the game then reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "saving/level_data_codec.h"

using namespace playtown;
namespace fs = std::filesystem;

namespace {

bool onPath(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  char out[9];
  std::snprintf(out, sizeof out, "%08x", u);
  return out;
}

std::string text(const std::string& s) {
  std::string out = "s";
  char hex[3];
  for (unsigned char c : s) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    out += hex;
  }
  return out;
}

template <typename Range, typename Show>
void line(std::ostream& o, const char* name, const Range& values, Show show) {
  o << name << ' ' << values.size();
  for (const auto& v : values) o << ' ' << show(v);
  o << '\n';
}

// The peer's dump format (see SavePeer.cs).
std::string dump(const MyLevelData& d) {
  std::ostringstream o;
  const auto number = [](auto v) { return std::to_string(v); };
  const auto flag = [](bool b) { return b ? "1" : "0"; };
  line(o, "arrayOfPositionsX", d.arrayOfPositionsX, bits);
  line(o, "arrayOfPositionsY", d.arrayOfPositionsY, bits);
  line(o, "arrayOfPositionsZ", d.arrayOfPositionsZ, bits);
  line(o, "arrayOfLocalScaleX", d.arrayOfLocalScaleX, bits);
  line(o, "arrayOfBaseSortingOrder", d.arrayOfBaseSortingOrder, number);
  line(o, "arrayOfSortingLayerName", d.arrayOfSortingLayerName, text);
  line(o, "arrayOfIsAllowToDrag", d.arrayOfIsAllowToDrag, flag);
  line(o, "arrayOfActiveStatus", d.arrayOfActiveStatus, flag);
  line(o, "arrayOfGeneratorObjectUsed", d.arrayOfGeneratorObjectUsed, number);
  line(o, "arrayOfSwitcherObjectsUsed", d.arrayOfSwitcherObjectsUsed, flag);
  line(o, "arrayOfStateChangerObjectsUsed", d.arrayOfStateChangerObjectsUsed, number);
  line(o, "arrayOfStructure", d.arrayOfStructure, [](const serializationInfo& e) {
    return std::to_string(e.childIndex) + "," + std::to_string(e.parentIndex);
  });
  o << "CameraX " << bits(d.CameraX) << '\n';
  return o.str();
}

// A place of 200 props whose layer names repeat, with a hierarchy and empty state lists.
MyLevelData bigPlace() {
  MyLevelData d(200, 60, 0, 3, 0);
  const char* layers[] = {"Default", "Default_Layer", "", "Character_Layer", "Default_Layer"};
  for (std::size_t j = 0; j < 200; ++j) {
    const float f = static_cast<float>(j);
    d.arrayOfPositionsX[j] = -12.5f + 0.123f * f;
    d.arrayOfPositionsY[j] = 4.0f - 0.071f * f;
    d.arrayOfPositionsZ[j] = j % 3 == 0 ? -0.0f : 0.5f;
    d.arrayOfLocalScaleX[j] = 0.6f + static_cast<float>(j % 9) * 0.05f;
    d.arrayOfBaseSortingOrder[j] = static_cast<std::int32_t>(j * 7 % 311) - 40;
    d.arrayOfSortingLayerName[j] = layers[j % 5];
    d.arrayOfIsAllowToDrag[j] = j % 4 != 1;
    d.arrayOfActiveStatus[j] = j % 6 != 5;
  }
  for (std::int32_t i = 0; i < 60; ++i) d.arrayOfStructure[i] = {i, i % 4 == 0 ? -1 : i / 4 * 4};
  d.arrayOfSwitcherObjectsUsed = {true, false, true};
  d.CameraX = 7.25f;
  return d;
}

class DotNetPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("mono") || !onPath("mcs"))
      GTEST_SKIP()
          << "mono or mcs is not installed (Debian packages mono-runtime and mono-mcs); the .NET peer "
             "test does not run";
    // Its own folder per test process: ctest runs tests side by side. The file must be called
    // Playtown.exe: that is the library name the save files carry.
    folder_ = fs::canonical("/proc/self/exe").parent_path() / "saving-peer" / std::to_string(::getpid());
    fs::create_directories(folder_);
    const std::string compile = "mcs -nologo -out:" + (folder_ / "Playtown.exe").string() +
                                " " PLAYTOWN_SOURCE_DIR "/tests/saving/peer/SavePeer.cs >" +
                                (folder_ / "mcs.log").string() + " 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << readFile(folder_ / "mcs.log");
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }

  // Runs the peer with the arguments; its output, or the failure with its error output.
  ::testing::AssertionResult peer(const std::string& args, std::string* out) {
    const std::string command = "mono " + (folder_ / "Playtown.exe").string() + " " + args + " >" +
                                (folder_ / "out.txt").string() + " 2>" + (folder_ / "err.txt").string();
    if (std::system(command.c_str()) != 0)
      return ::testing::AssertionFailure() << "peer " << args << ": " << readFile(folder_ / "err.txt");
    *out = readFile(folder_ / "out.txt");
    return ::testing::AssertionSuccess();
  }

  fs::path folder_;
};

TEST_F(DotNetPeer, ReadsWhatTheGameWritesFieldByField) {
  for (const MyLevelData& d : {bigPlace(), MyLevelData(0, 0, 0, 0, 0)}) {
    const fs::path file = folder_ / "game.dat";
    std::ofstream(file, std::ios::binary) << encodeLevelData(d);
    std::string out;
    ASSERT_TRUE(peer("read " + file.string(), &out));
    EXPECT_EQ(out, dump(d));
  }
}

TEST_F(DotNetPeer, TheGameReadsWhatThePeerWrites) {
  // The small place of the golden file: the formatter writes it byte for byte as the game does.
  // (In larger places it numbers the hierarchy entries from another count; ids are each
  // writer's own choice.)
  MyLevelData small(2, 2, 1, 1, 0);
  small.arrayOfPositionsX = {1.5f, -2};
  small.arrayOfPositionsY = {0.25f, 3};
  small.arrayOfLocalScaleX = {1, 0.8f};
  small.arrayOfBaseSortingOrder = {12, 40};
  small.arrayOfSortingLayerName = {"Default_Layer", "Default_Layer"};
  small.arrayOfIsAllowToDrag = {true, false};
  small.arrayOfActiveStatus = {true, true};
  small.arrayOfGeneratorObjectUsed = {3};
  small.arrayOfStructure = {{0, -1}, {1, 0}};
  small.arrayOfSwitcherObjectsUsed = {false};
  small.CameraX = 2.5f;
  struct Case {
    const char* name;
    MyLevelData data;
    bool sameBytes;
  };
  for (const Case& c :
       {Case{"200 props", bigPlace(), false}, Case{"empty place", MyLevelData(0, 0, 0, 0, 0), true},
        Case{"golden place", small, true}}) {
    SCOPED_TRACE(c.name);
    const fs::path dumpFile = folder_ / "dump.txt";
    const fs::path file = folder_ / "peer.dat";
    std::ofstream(dumpFile) << dump(c.data);
    std::string out;
    ASSERT_TRUE(peer("write " + dumpFile.string() + " " + file.string(), &out));
    const std::string bytes = readFile(file);
    std::string error;
    const auto back = decodeLevelData(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, c.data);
    if (c.sameBytes) {
      EXPECT_EQ(bytes, encodeLevelData(c.data));
    }
  }
}

}  // namespace
