/*
 * Runs the headless host from end to end: an option string is parsed, goes to runHeadless with the
 * SDL backend, and is judged by the exit code, the text on the error stream and the JSON and PNG
 * files it leaves. The fixture gives each test an emptied temporary folder, and file() hands out
 * paths in it for input and output alike. Since run() clears the error text first, that text
 * belongs to the latest run. The last test skips the command line and calls listScenes and
 * validateScenes on Runtimes of its own.
 */
#include "app/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/host.h"
#include "platform/json_value.h"
#include "platform/sdl/backend.h"
#include "support/probes.h"

using namespace playtown;

namespace {

// One test below changes the working directory before it runs the host, so this path must not
// depend on that directory.
const std::string kFixtures = std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/assets";

class HeadlessHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // For a parameterized test the name contains a slash, as in
    // "ExitsNonZeroWithTheReason/UnknownScene", which makes a folder inside a folder.
    // create_directories below therefore has to make the parents too.
    dir_ =
        std::filesystem::temp_directory_path() /
        ("playtown-headless-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers of an earlier run go first, so a dump or picture found later was written by this
    // test. Nothing is removed afterwards, which leaves the files there to look at.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }

  // Without text no file is made and only the path comes back, which is how output files are
  // named. With text, the temporary stream closes at the end of its statement, so the file is
  // complete before the host reads it. The path becomes part of a line that run() splits at
  // whitespace, so it must contain none.
  std::string file(const std::string& name, const std::string& text = "") {
    auto path = dir_ / name;
    if (!text.empty()) std::ofstream(path) << text;
    return path.string();
  }

  // Runs the host on the command line (the fixture assets unless it names others).
  int run(const std::string& args) {
    std::vector<std::string> words{"--headless"};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    // The fixture folder is added only when the line does not name one, so a test can bring its
    // own assets.
    if (args.find("--assets") == std::string::npos) words.insert(words.end(), {"--assets", kFixtures});
    std::string error;
    auto cl = parseCommandLine(words, &error);
    EXPECT_TRUE(cl) << error;
    // -1 differs from the 0 and 1 that the tests expect of the host, so a line that does not parse
    // cannot pass for an expected failure.
    if (!cl) return -1;
    err_.str("");
    return runHeadless(*cl, sdlBackend(), err_);
  }

  std::filesystem::path dir_;
  std::ostringstream err_;
};

TEST_F(HeadlessHost, RunsFramesOrSecondsOfAScene) {
  EXPECT_EQ(run("--scene script_play --frames 5 --dump " + file("a.json")), 0) << err_.str();
  auto dump = readJsonFile(dir_ / "a.json", nullptr);
  ASSERT_TRUE(dump);
  EXPECT_EQ(*dump->find("frame"), Value(5));
  EXPECT_EQ(run("--scene script_play --seconds 0.5 --frame-time 0.05 --dump " + file("b.json")), 0)
      << err_.str();
  dump = readJsonFile(dir_ / "b.json", nullptr);
  // 0.5 s at 0.05 s a frame is 10 frames.
  EXPECT_EQ(*dump->find("frame"), Value(10));
}

TEST_F(HeadlessHost, PlaysAScriptThenWritesTheDumpAndTheScreenshot) {
  const std::string shot = file("mid.png");
  // The raw string stops inside the quotes of the screenshot value and resumes after them, so that
  // the path lands between them.
  const std::string script =
      file("steps.json", R"([{"tap": "Canvas/Play"}, {"frames": 1}, {"screenshot": ")" + shot +
                             R"("}, {"call": "Probe", "operation": "Count"}])");
  ASSERT_EQ(run("--scene script_play --script " + script + " --dump " + file("end.json") + " --screenshot " +
                file("end.png") + " --size 320x180"),
            0)
      << err_.str();
  for (const char* png : {"mid.png", "end.png"}) {
    std::ifstream in(dir_ / png, std::ios::binary);
    // Zeroed first, so that a missing or short file fails the comparison instead of comparing
    // leftover memory.
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with a byte outside ASCII, and the letters "PNG" follow at offset 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << png;
  }
  auto dump = readJsonFile(dir_ / "end.json", nullptr);
  ASSERT_TRUE(dump);
  EXPECT_EQ(*dump->find("screen"), Value(Value::Array{Value(320), Value(180)}));
  // The tap takes two frames, one down and one up, and the frames step adds one. The screenshot
  // and the call take none.
  EXPECT_EQ(*dump->find("frame"), Value(3));
  EXPECT_FALSE(dump->find("drawOrder")->asArray().empty());
  for (const Value& o : dump->find("objects")->asArray()) {
    if (o.find("path")->asString() == "Probe") {
      // The tapped button adds 10 through its binding and the Count step adds 1.
      EXPECT_EQ(*o.find("components")->asArray()[0].find("fields")->find("count"), Value(11));
    }
  }
}

// The example of docs/scripting.md, as it stands there.
TEST_F(HeadlessHost, TheDocumentedExampleDoesWhatItSays) {
  const std::string script = file("steps.json", R"([
    { "frames": 1 },
    { "drag": "Room/Toy", "to": { "world": [1, 0.5] }, "seconds": 0.25 },
    { "wait": 0.5 },
    { "tap": "Canvas/Play" },
    { "call": "Radio", "component": "AudioSource", "operation": "Play" },
    { "screenshot": "out/played.png" }
  ])");
  // The example writes to relative paths, so it has to run from inside the test folder. The old
  // directory is restored before the first assertion, because a failing ASSERT leaves the function
  // at once and later tests would inherit the wrong directory.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const int code =
      run("--scene script_example --script steps.json --dump "
          "out/state.json --screenshot out/end.png --size 640x360");
  std::filesystem::current_path(cwd);
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "out/played.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "out/end.png"));
  auto dump = readJsonFile(dir_ / "out/state.json", nullptr);
  ASSERT_TRUE(dump);
  EXPECT_EQ(*dump->find("scene"), Value("script_example"));
  // At 1/60 s a frame: 1 for the first step, 17 for the drag (down, 15 moves, up), 30 for the wait
  // and 2 for the tap make 50.
  EXPECT_EQ(*dump->find("frame"), Value(50));
  const auto& sounds = dump->find("logs")->find("sounds")->asArray();
  ASSERT_EQ(sounds.size(), 2u);
  for (const Value& s : sounds) {
    EXPECT_EQ(*s.find("clip"), Value("blip.wav"));
    EXPECT_EQ(*s.find("source"), Value("Radio"));
  }
  const auto& draws = dump->find("drawOrder")->asArray();
  // The size has to be right before the two entries are indexed. The toy comes first in the order
  // and the canvas after it.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(*draws[0].find("path"), Value("Room/Toy"));
  EXPECT_EQ(*draws[1].find("path"), Value("Canvas"));
}

struct FailureCase {
  const char* name;
  const char* args;  // SCRIPT stands for the script file, ASSETS for a broken
                     // assets folder
  const char* script;
  const char* error;  // a part of the message
};

// HeadlessHost is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class HeadlessHostFails : public HeadlessHost, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HeadlessHostFails, ExitsNonZeroWithTheReason) {
  const FailureCase& c = GetParam();
  std::string args = c.args;
  // Both placeholders are six letters long, hence the 6. The search is case-sensitive and so
  // passes over the options --script and --assets themselves.
  if (auto at = args.find("SCRIPT"); at != std::string::npos) args.replace(at, 6, file("s.json", c.script));
  if (auto at = args.find("ASSETS"); at != std::string::npos) {
    // Makes two bad scenes: one whose rotation is a string, and a directory that bears the name of
    // a scene file. The ScriptIsAFolder case uses the same folder only as something that is not a
    // file.
    std::filesystem::create_directories(dir_ / "assets/scenes");
    std::ofstream(dir_ / "assets/scenes/broken.json")
        << R"({"scene": "broken", "objects": [{"name": "A", "rotation": "x"}]})";
    std::filesystem::create_directories(dir_ / "assets/scenes/folder.json");
    args.replace(at, 6, (dir_ / "assets").string());
  }
  // Each of these lines has to parse, as run() would return -1 otherwise; the failure must come
  // from the host.
  EXPECT_EQ(run(args), 1);
  EXPECT_NE(err_.str().find(c.error), std::string::npos) << err_.str();
}

// Steps are counted from 0, so "step 1" is the second in the list. The last row passes two bytes
// that can never occur in UTF-8 and expects them escaped as \xff\xfe in the message.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessHostFails,
    ::testing::Values(FailureCase{"UnknownScene", "--scene nowhere --frames 1", "",
                                  "unknown scene \"nowhere\""},
                      FailureCase{"DefaultSceneNotShipped", "--frames 1", "",
                                  "the default scene \"MainMenu\" is not shipped yet"},
                      FailureCase{"BadSceneFile", "--scene broken --frames 1 --assets ASSETS", "",
                                  "broken.json: objects[0].rotation"},
                      FailureCase{"BadScript", "--scene script_play --script SCRIPT",
                                  R"([{"wait": 1}, {"jump": 2}])", "s.json: step 1"},
                      FailureCase{"FailingStep", "--scene script_play --script SCRIPT",
                                  R"([{"frames": 1}, {"press": "Canvas/Nope"}])",
                                  "s.json: step 1 (\"press\"): no object \"Canvas/Nope\""},
                      FailureCase{"SceneIsAFolder", "--scene folder --frames 1 --assets ASSETS", "",
                                  "scenes/folder.json: a folder, not a scene file"},
                      FailureCase{"ScriptIsAFolder", "--scene script_play --script ASSETS", "",
                                  "assets: a folder, not a file"},
                      FailureCase{"BrokenUtf8SceneName", "--scene \xff\xfe --frames 1", "",
                                  "\"\\xff\\xfe\" is not a scene name"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(HeadlessHost, ListsAndValidatesScenes) {
  RuntimeOptions options = playtown::testing::fixtureOptions();
  Runtime fixtures(options);
  std::ostringstream out, err;
  EXPECT_EQ(listScenes(fixtures, out), 0);
  EXPECT_NE(out.str().find("script_play\n"), std::string::npos);
  EXPECT_EQ(validateScenes(fixtures, {"script_play", "script_example"}, out, err), 0) << err.str();

  std::filesystem::create_directories(dir_ / "scenes");
  std::ofstream(dir_ / "scenes/good.json") << R"({"scene": "good", "objects": []})";
  std::ofstream(dir_ / "scenes/bad.json")
      << R"({"scene": "bad", "objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})";
  options.assetRoot = dir_;
  Runtime mixed(options);
  // Both streams are emptied so that the checks below cannot match text from the fixture scenes.
  err.str("");
  out.str("");
  // With no names given, the scenes under the asset root are checked. One bad scene makes the
  // result 1, yet the good one is still reported.
  EXPECT_EQ(validateScenes(mixed, {}, out, err), 1);
  EXPECT_NE(out.str().find("ok   good"), std::string::npos);
  EXPECT_NE(err.str().find("bad.json: objects[0].components[0]"), std::string::npos) << err.str();

  // This folder is never created, so there is no scene to check.
  options.assetRoot = dir_ / "empty";
  Runtime empty(options);
  EXPECT_EQ(validateScenes(empty, {}, out, err), 1) << "nothing checked is not a pass";
}

}  // namespace
