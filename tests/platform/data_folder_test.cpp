/*
 * Checks a data folder that keeps files under plain names in a single directory: replacing whole
 * files, appending lines, reading back and refusing names that could lead elsewhere. Each test has
 * a sandbox of its own and puts the data folder one level below it, so a file written beside the
 * folder instead of in it shows up in sandboxContents. The data folder does not exist at first;
 * the first write creates it.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/sdl/backend.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

// The process id keeps test processes apart and the counter keeps calls within one process apart.
// An old folder of the same name is emptied, since process ids come round again.
fs::path freshSandbox() {
  static int counter = 0;
  const fs::path path = fs::temp_directory_path() / ("playtown-data-folder-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(counter++));
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(sandbox_); }

  // Everything below the sandbox, relative to it, so a stray file anywhere shows up.
  std::vector<std::string> sandboxContents() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(sandbox_))
      found.push_back(fs::relative(entry.path(), sandbox_).string());
    // A directory is listed in no fixed order, so the names are sorted to compare with a
    // written-out list.
    std::sort(found.begin(), found.end());
    return found;
  }

  // Must stay above folder_: members are initialised in the order they are declared, and folder_
  // is built from this path.
  const fs::path sandbox_ = freshSandbox();
  DataFolder folder_{sandbox_ / "data"};
};

TEST_F(DataFolderTest, ReplaceCreatesTheFolderAndReadsBack) {
  // The length is given because the text holds a zero byte, where a C string would end. The zero,
  // the newline and 0xff would each show a copy that treats the bytes as text.
  const std::string bytes("scene\0data\n\xff", 12);
  std::string error;
  EXPECT_FALSE(folder_.exists("2-BedRoomScene.dat"));
  ASSERT_TRUE(folder_.replace("2-BedRoomScene.dat", bytes, &error)) << error;
  EXPECT_TRUE(folder_.exists("2-BedRoomScene.dat"));
  EXPECT_EQ(folder_.read("2-BedRoomScene.dat", &error), bytes) << error;
  EXPECT_EQ(folder_.pathOf("2-BedRoomScene.dat"), sandbox_ / "data" / "2-BedRoomScene.dat");
}

TEST_F(DataFolderTest, ReplaceOverwritesWholeFileAndLeavesNoTemporary) {
  ASSERT_TRUE(folder_.replace("save.dat", std::string(10'000, 'a')));
  // Five bytes replace 10,000. Writing over the old file without cutting it would leave 9,995 old
  // bytes behind.
  ASSERT_TRUE(folder_.replace("save.dat", "short"));
  EXPECT_EQ(folder_.read("save.dat"), "short");
  ASSERT_TRUE(folder_.replace("save.dat", ""));
  EXPECT_EQ(folder_.read("save.dat"), "");
  EXPECT_EQ(sandboxContents(), (std::vector<std::string>{"data", "data/save.dat"}));
}

TEST_F(DataFolderTest, AppendLineAddsLinesAfterExistingBytes) {
  std::string error;
  ASSERT_TRUE(folder_.appendLine("analytics.jsonl", R"({"event":"start"})", &error)) << error;
  ASSERT_TRUE(folder_.appendLine("analytics.jsonl", R"({"event":"tap"})", &error)) << error;
  EXPECT_EQ(folder_.read("analytics.jsonl"), "{\"event\":\"start\"}\n{\"event\":\"tap\"}\n");

  ASSERT_TRUE(folder_.replace("notes.txt", "kept\n"));
  ASSERT_TRUE(folder_.appendLine("notes.txt", ""));
  EXPECT_EQ(folder_.read("notes.txt"), "kept\n\n");

  // A line break inside the text would turn one record into two, so the call is refused as a whole
  // and the file keeps its bytes.
  EXPECT_FALSE(folder_.appendLine("notes.txt", "two\nrecords", &error));
  EXPECT_NE(error.find("notes.txt"), std::string::npos) << error;
  EXPECT_EQ(folder_.read("notes.txt"), "kept\n\n");
}

// A crash in the middle of an append leaves a record without its newline; the next record
// starts on its own line instead of running into it.
TEST_F(DataFolderTest, AppendAfterATornRecordStartsOnAFreshLine) {
  ASSERT_TRUE(folder_.replace("analytics.jsonl", "{\"event\":\"start\"}\n{\"eve"));
  ASSERT_TRUE(folder_.appendLine("analytics.jsonl", R"({"event":"tap"})"));
  EXPECT_EQ(folder_.read("analytics.jsonl"), "{\"event\":\"start\"}\n{\"eve\n{\"event\":\"tap\"}\n");
}

TEST_F(DataFolderTest, ReadOfAMissingFileNamesIt) {
  std::string error;
  EXPECT_EQ(folder_.read("missing.dat", &error), std::nullopt);
  EXPECT_NE(error.find(folder_.pathOf("missing.dat").string()), std::string::npos) << error;
  EXPECT_FALSE(folder_.exists("missing.dat"));
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRejected) {
  const std::string outside = (sandbox_ / "outside.txt").string();
  // Leading dots are refused even in harmless names such as ..hidden, while the next test allows
  // dots further in. The last name holds a zero byte, at which C file functions would stop and
  // open a file called a.
  const std::string names[] = {
      "../x", "a/b",      outside, "/etc/passwd", "",    "..",
      ".",    "..hidden", ".x",    "a\\b",        "c:x", std::string("a\0b", 3),
  };
  // Makes the data folder exist first. Without it, a write to ../x could fail just because the
  // folder is missing, and the refusal would prove nothing.
  ASSERT_TRUE(folder_.replace("fine.txt", "inside"));
  for (const std::string& name : names) {
    std::string error;
    EXPECT_FALSE(DataFolder::isValidName(name)) << name;
    EXPECT_TRUE(folder_.pathOf(name).empty()) << name;
    EXPECT_FALSE(folder_.exists(name)) << name;
    EXPECT_EQ(folder_.read(name, &error), std::nullopt) << name;
    EXPECT_FALSE(error.empty()) << name;
    if (name == "/etc/passwd") continue;  // never aim a write at a real system file, even to test a refusal
    error.clear();
    EXPECT_FALSE(folder_.replace(name, "escaped", &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    error.clear();
    EXPECT_FALSE(folder_.appendLine(name, "escaped", &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  EXPECT_EQ(sandboxContents(), (std::vector<std::string>{"data", "data/fine.txt"}));
}

TEST_F(DataFolderTest, PlainNamesAreAccepted) {
  for (const char* name : {"2-BedRoomScene.dat", "analytics.jsonl", "a..b", "trailing.", "with space"})
    EXPECT_TRUE(DataFolder::isValidName(name)) << name;
}

TEST_F(DataFolderTest, DefaultDirectoryIsSdlsPreferencePath) {
  const char* previous = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, after which the pointer from getenv may no longer be good.
  const std::string saved = previous ? previous : "";
  ::setenv("XDG_DATA_HOME", sandbox_.c_str(), 1);
  const fs::path directory = defaultDataDirectory();
  if (previous)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");

  // SDL builds the path from an organisation and an application name below XDG_DATA_HOME and
  // creates the folders itself, so the directory exists without any write.
  EXPECT_EQ(directory, sandbox_ / "Playtown" / "playtown");
  EXPECT_TRUE(fs::is_directory(directory));
}

}  // namespace
}  // namespace playtown
