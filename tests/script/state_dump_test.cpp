/*
 * Checks the Value tree that stateDump() builds from a Runtime: the scene's objects with their
 * components and fields, the preferences and the logs. The tests on the ScriptTest fixture put
 * runtime_ into a known state, take a dump and look values up by key, using objectAt() to reach an
 * object by path and componentOf() to reach a component by type. One of them goes through a
 * script's dump step and reads the written file back. The last test works on the registered log
 * sections, which belong to no single Runtime and so must be taken out again.
 */
#include "platform/script/state_dump.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "script/script_fixture.h"

using namespace playtown;
using playtown::testing::ScriptTest;

namespace {

// Returns null when no object has the path. The result points into the dump, so the caller keeps
// the dump in a variable for as long as it uses the pointer.
const Value* objectAt(const Value& dump, const std::string& path) {
  for (const Value& o : dump.find("objects")->asArray())
    if (o.find("path")->asString() == path) return &o;
  return nullptr;
}

// Gives the first component of the type, so a second one of the same type on the object is not
// reachable this way.
const Value* componentOf(const Value& object, const std::string& type) {
  for (const Value& c : object.find("components")->asArray())
    if (c.find("type")->asString() == type) return &c;
  return nullptr;
}

// Starts from an empty Value::Array so that asArray() has a list to append to; the result compares
// directly with a dumped vector or colour.
Value array(std::initializer_list<double> numbers) {
  Value out = Value::Array{};
  for (double n : numbers) out.asArray().emplace_back(n);
  return out;
}

using StateDump = ScriptTest;

TEST_F(StateDump, SceneTreeWithTransformsSpritesAndFields) {
  runtime_.runFrames(3);
  const Value dump = stateDump(runtime_);
  EXPECT_EQ(*dump.find("scene"), Value("script_play"));
  EXPECT_EQ(*dump.find("frame"), Value(3));
  EXPECT_EQ(*dump.find("timeScale"), Value(1));
  // Three frames of 1/60 s make 0.05 s; the tolerance allows for rounding in the summed time.
  EXPECT_NEAR(dump.find("time")->asNumber(), 3.0 / 60, 1e-6);

  // Pre-order, with same-named siblings told apart.
  std::vector<std::string> paths;
  for (const Value& o : dump.find("objects")->asArray()) paths.push_back(o.find("path")->asString());
  // Only the second Toy carries an index; the first keeps its bare path.
  EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Probe", "Room", "Room/Toy", "Room/Toy[1]",
                                             "Canvas", "Canvas/Play", "Canvas/Locked"}));

  const Value* toy = objectAt(dump, "Room/Toy");
  ASSERT_NE(toy, nullptr);
  EXPECT_EQ(*toy->find("name"), Value("Toy"));
  EXPECT_EQ(*toy->find("tag"), Value("Balloon"));
  EXPECT_EQ(*toy->find("layer"), Value("InteractableObject"));
  EXPECT_EQ(*toy->find("parent"), Value("Room"));
  EXPECT_EQ(*toy->find("active"), Value(true));
  EXPECT_EQ(*toy->find("localPosition"), array({0.5, 0, 0}));
  const auto& world = toy->find("position")->asArray();
  EXPECT_NEAR(world[0].asNumber(), 1, 1e-6);
  EXPECT_NEAR(world[1].asNumber(), 0, 1e-6);
  EXPECT_EQ(*toy->find("localRotation"), array({0, 0, 0}));
  // The toy's own rotation is 0 and its own scale 1, so the 90 degrees and the factor 2 here come
  // from its parent.
  EXPECT_EQ(*toy->find("rotation"), array({0, 0, 90}));
  EXPECT_EQ(*toy->find("localScale"), array({1, 1, 1}));
  EXPECT_EQ(*toy->find("scale"), array({2, 2, 1}));

  const auto& sprites = toy->find("sprites")->asArray();
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(*sprites[0].find("layer"), Value("Character_Layer"));
  EXPECT_EQ(*sprites[0].find("order"), Value(7));
  // These fractions are exact in binary floating point, so the colour can be compared without a
  // tolerance.
  EXPECT_EQ(*sprites[0].find("color"), array({1, 0.5, 0.25, 0.75}));
  EXPECT_EQ(*sprites[0].find("sprite"), Value("dot.svg"));

  const Value* hidden = objectAt(dump, "Room/Toy[1]");
  EXPECT_EQ(*hidden->find("active"), Value(false));
  EXPECT_EQ(*hidden->find("activeInHierarchy"), Value(false));
  // A root object still has the "parent" key, holding an empty Value.
  EXPECT_EQ(*objectAt(dump, "Room")->find("parent"), Value());

  // Every registered field, references as paths, the base's fields included.
  const Value* watcher = componentOf(*objectAt(dump, "Probe"), "TouchProbe");
  ASSERT_NE(watcher, nullptr);
  const Value& fields = *watcher->find("fields");
  EXPECT_EQ(*fields.find("buddy"), Value("Room/Toy"));
  EXPECT_EQ(*fields.find("label"), Value("watcher"));
  EXPECT_EQ(*fields.find("count"), Value(0));
  // An unset reference is dumped as an empty Value under its key, not left out.
  EXPECT_EQ(*componentOf(*toy, "TouchProbe")->find("fields")->find("buddy"), Value());

  const Value* button = componentOf(*objectAt(dump, "Canvas/Play"), "Button");
  const auto& onClick = button->find("fields")->find("onClick")->asArray();
  ASSERT_EQ(onClick.size(), 1u);
  EXPECT_EQ(*onClick[0].find("target"), Value("Probe"));
  EXPECT_EQ(*onClick[0].find("operation"), Value("Add"));
  const Value* image = componentOf(*objectAt(dump, "Canvas/Play"), "Image");
  EXPECT_EQ(*image->find("fields")->find("raycastTarget"), Value(true));
}

TEST_F(StateDump, PreferencesAndLogs) {
  runtime_.preferences().setInt("Coins", 12);
  runtime_.preferences().setString("Place", "Bedroom");
  runtime_.analytics().sendCustomEvent("GamePlay", {{"GameScene", Value("3-LobbyScene")}});
  logInfo("dump test line");
  auto& source = runtime_.scene().find("Probe")->addComponent<AudioSource>();
  source.clip = runtime_.assets().get<AudioClip>("blip.wav");
  source.play();

  const Value dump = stateDump(runtime_);
  const Value& prefs = *dump.find("preferences");
  // Each preference is an object with its type beside its value, so an int can be told from other
  // kinds of number.
  EXPECT_EQ(*prefs.find("Coins")->find("type"), Value("int"));
  EXPECT_EQ(*prefs.find("Coins")->find("value"), Value(12));
  EXPECT_EQ(*prefs.find("Place")->find("value"), Value("Bedroom"));

  const Value& logs = *dump.find("logs");
  const auto& analytics = logs.find("analytics")->asArray();
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(*analytics[0].find("name"), Value("GamePlay"));
  EXPECT_EQ(*analytics[0].find("params")->find("GameScene"), Value("3-LobbyScene"));

  const auto& sounds = logs.find("sounds")->asArray();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(*sounds[0].find("clip"), Value("blip.wav"));
  EXPECT_EQ(*sounds[0].find("source"), Value("Probe"));

  // With nothing registered for it, "ads" is an empty list and not a missing key.
  EXPECT_EQ(*logs.find("ads"), Value(Value::Array{}));
  // Other code may log too, so the line is searched for among the debug entries instead of being
  // counted.
  bool found = false;
  for (const Value& line : logs.find("debug")->asArray())
    found = found || *line.find("text") == Value("dump test line");
  EXPECT_TRUE(found);
}

TEST_F(StateDump, DumpStepWritesJsonThatReadsBack) {
  const auto file = std::filesystem::temp_directory_path() / "playtown-dump-step" / "nested" / "state.json";
  // Two parents up from state.json is playtown-dump-step; removing it means the dump step has to
  // create both folders itself.
  std::filesystem::remove_all(file.parent_path().parent_path());
  ASSERT_EQ(play(R"([{"frames": 2}, {"call": "Probe", "operation": "Add", "argument": 4}, {"dump": ")" +
                 file.string() + R"("}])"),
            "");
  std::string error;
  auto read = readJsonFile(file, &error);
  ASSERT_TRUE(read) << error;
  // Neither the call nor the dump step advances a frame, so the count is still that of the first
  // step.
  EXPECT_EQ(*read->find("frame"), Value(2));
  const Value* watcher = componentOf(*objectAt(*read, "Probe"), "TouchProbe");
  EXPECT_EQ(*watcher->find("fields")->find("count"), Value(4));
}

TEST(StateDumpSections, TheDumpsOwnSectionsCannotBeReplaced) {
  // A refused name returns false, and the streamed name tells which of the three failed.
  for (const char* own : {"debug", "sounds", "analytics"})
    EXPECT_FALSE(registerDumpSection(own, [](Runtime&) { return Value(); })) << own;
  // Registered before any Runtime exists; the callback gets the dumped Runtime as its argument.
  EXPECT_TRUE(registerDumpSection("ads", [](Runtime&) { return Value(Value::Array{Value("ShowBanner")}); }));
  Runtime runtime(playtown::testing::fixtureOptions());
  EXPECT_EQ(*stateDump(runtime).find("logs")->find("ads"), Value(Value::Array{Value("ShowBanner")}));
  // Without this the section would stay for later tests in the same process, and
  // PreferencesAndLogs expects an empty "ads" list.
  unregisterDumpSection("ads");
  EXPECT_EQ(*stateDump(runtime).find("logs")->find("ads"), Value(Value::Array{}));
}

}  // namespace
