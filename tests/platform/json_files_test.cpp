// Every JSON file the game reads goes through the same reader: these cases put a hostile or
// misplaced file where each kind of file is looked for and check the message names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/assets.h"
#include "platform/json_value.h"
#include "platform/scene_loader.h"
#include "platform/script/script.h"

namespace playtown {
namespace {

namespace fs = std::filesystem;

// Well-formed arrays inside each other: nested(2) is "[[]]". Depth is the only reason a reader has
// to refuse it.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An asset folder of the test's own, with a scene that uses the template "Deep".
class JsonFiles : public ::testing::Test {
 protected:
  // The process id and test name keep runs in parallel out of each other's folders. It must stay
  // declared above assets, which is built from it.
  fs::path root =
      fs::temp_directory_path() / ("playtown-json-files-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  AssetLibrary assets{root};

  void SetUp() override {
    for (const char* folder : {"scenes", "templates", "animations", "sprites"})
      fs::create_directories(root / folder);
    // A real image, so that a failed sprite load in these tests comes from the settings file
    // beside it.
    write("sprites/dot.svg", "<svg width=\"10\" height=\"10\"></svg>");
    write("scenes/uses_template.json", R"({"scene": "uses_template", "objects": [{"template": "Deep"}]})");
  }
  void TearDown() override { fs::remove_all(root); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // reader opens the file. The folder must already exist.
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

  // Each reader, the file it reads, and its message when that file is refused.
  struct Reader {
    const char* kind;
    const char* file;
    std::function<std::string(JsonFiles&)> read;
  };
  // Each entry makes its reader fail and returns the message. The fixture is passed in because the
  // function is static and the lambdas capture nothing.
  static std::vector<Reader> readers() {
    return {
        {"scene", "scenes/deep.json",
         [](JsonFiles& t) {
           SceneLoader loader(t.assets);
           SceneLoadError error;
           EXPECT_FALSE(loader.loadScene("deep", error));
           return error.describe();
         }},
        {"template", "templates/Deep.json",
         [](JsonFiles& t) {
           SceneLoader loader(t.assets);
           SceneLoadError error;
           // The scene itself is valid, so the error has to come from the template it pulls in,
           // and must name that file.
           EXPECT_FALSE(loader.loadScene("uses_template", error));
           return error.describe();
         }},
        {"script", "deep_steps.json",
         [](JsonFiles& t) {
           std::string error;
           EXPECT_FALSE(readScriptFile(t.root / "deep_steps.json", &error));
           return error;
         }},
        {"animation clip", "animations/deep.json",
         [](JsonFiles& t) {
           std::string error;
           EXPECT_FALSE(t.assets.get<AnimationClip>("deep.json", &error));
           return error;
         }},
        {"sprite settings", "sprites/dot.svg.meta.json",
         [](JsonFiles& t) {
           std::string error;
           EXPECT_FALSE(t.assets.get<Sprite>("dot.svg", &error));
           return error;
         }},
    };
  }
};

TEST_F(JsonFiles, DeepNestingIsRefusedWithTheFileAndTheDepthInEveryReader) {
  // Far deeper than any stack holds when each level is a call.
  std::string objects;
  // These objects are never closed, so the depth limit has to stop the reader before it reaches
  // the missing end.
  for (int i = 0; i < 50000; ++i) objects += "{\"a\":";
  const std::string texts[] = {nested(50000), objects};
  for (const Reader& reader : readers()) {
    // Both texts go to the same path through the same asset library, so a second failed read must
    // report its error in full again.
    for (const std::string& text : texts) {
      SCOPED_TRACE(reader.kind);
      write(reader.file, text);
      const std::string message = reader.read(*this);
      EXPECT_NE(message.find((root / reader.file).string()), std::string::npos) << message;
      EXPECT_NE(message.find("nested more than 256 levels deep"), std::string::npos) << message;
    }
  }
}

TEST_F(JsonFiles, AFolderWhereAFileShouldBeIsCalledAFolder) {
  for (const Reader& reader : readers()) {
    SCOPED_TRACE(reader.kind);
    fs::create_directories(root / reader.file);
    const std::string message = reader.read(*this);
    EXPECT_NE(message.find((root / reader.file).string()), std::string::npos) << message;
    EXPECT_NE(message.find("a folder, not a file"), std::string::npos) << message;
    // A folder can be opened like a file on some systems and then reads as empty, which would give
    // a misleading parse error instead.
    EXPECT_EQ(message.find("invalid JSON"), std::string::npos) << message;
    fs::remove(root / reader.file);
  }
}

TEST(JsonText, NestingUpToTheLimitReadsAndBracketsInStringsDoNotCount) {
  std::string error;
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth), &error)) << error;
  EXPECT_FALSE(parseJson(nested(kMaxJsonDepth + 1), &error));
  // Columns count from 1. The first 256 brackets fill the permitted levels, and the one in column
  // 257 is refused.
  EXPECT_EQ(error, "line 1, column 257: nested more than 256 levels deep");

  const std::string brackets(1000, '[');
  // The second string begins with an escaped quote. A reader that took it for the end of the
  // string would count the 1000 brackets after it as nesting.
  auto quoted = parseJson("[\"" + brackets + "\", \"\\\"" + brackets + "\"]", &error);
  ASSERT_TRUE(quoted) << error;
  EXPECT_EQ(quoted->asArray()[1].asString(), "\"" + brackets);

  EXPECT_FALSE(parseJson("[1,\n [2,\n" + nested(kMaxJsonDepth), &error));
  EXPECT_EQ(error.rfind("line 3, column 255: ", 0), 0u) << error;
}

TEST(JsonText, BrokenUtf8IsEscapedInTheMessage) {
  std::string error;
  // The bytes 0xff and 0xfe never occur in valid UTF-8. The message must show them as the readable
  // text \xff and hold no raw byte, so that it stays printable itself.
  EXPECT_FALSE(parseJson("[\"ok\", \"\xff\xfe\"]", &error));
  EXPECT_NE(error.find("\\xff"), std::string::npos) << error;
  EXPECT_EQ(error.find('\xff'), std::string::npos) << error;
}

}  // namespace
}  // namespace playtown
