/*
 * Loads scene files through a full Runtime and checks both what a good file builds and how a bad
 * one is refused. The good cases read the fixture scene "fields" and compare component fields,
 * references and template instances with the objects found by path. The bad cases are a parameter
 * table: each writes a small broken file, tries to load it over a running scene, and compares the
 * reported place and message. The remaining tests cover scene names and load each fixture scene in
 * turn.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/probes.h"

using namespace playtown;
using playtown::testing::FieldProbe;
using playtown::testing::journal;
using playtown::testing::LifecycleProbe;
using playtown::testing::Mood;

namespace {

TEST(SceneFile, SetsEveryKindOfFieldAndResolvesReferences) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("fields"));
  Scene& scene = runtime.scene();
  SceneObject* shelf = scene.find("Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->tag(), "Holder");
  EXPECT_EQ(shelf->layerName(), "InteractableObject");
  EXPECT_EQ(shelf->localEulerAngles(), Vec3(0, 0, 90));
  EXPECT_EQ(shelf->localScale(), Vec3(2, 2, 1));

  auto* f = shelf->getComponent<FieldProbe>();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->count, 7);
  EXPECT_FLOAT_EQ(f->speed, 0.25f);
  EXPECT_EQ(f->text, "hello");
  EXPECT_EQ(f->offset, Vec3(1, 2, 3));
  // The file's colour channel has 256 steps, so 128 becomes about 0.50196, not exactly one half.
  EXPECT_NEAR(f->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(f->mood, Mood::Sleepy);
  // References are compared by address: the field must hold the very object in this scene, not one
  // that merely looks equal.
  EXPECT_EQ(f->target.get(), scene.find("Lamp"));
  EXPECT_EQ(f->probe.get(), scene.find("Lamp")->getComponent<LifecycleProbe>());
  ASSERT_EQ(f->points.size(), 3u);
  // The index in a path counts same-named siblings from zero, so Point[1] is the second Point
  // under Shelf.
  EXPECT_EQ(f->points[1].get(), scene.find("Shelf/Point[1]"));
  // An empty entry keeps its slot: the list still has three elements, and this one converts to
  // false.
  EXPECT_FALSE(f->points[2]);
  ASSERT_TRUE(f->sprite);
  EXPECT_EQ(f->sprite->pixelSize, Vec2(64, 32));
  ASSERT_TRUE(f->sound);
  EXPECT_NEAR(f->sound->length, 0.5, 1e-9);

  // Drops whatever was journalled up to here, so that the comparison below sees only what the call
  // adds.
  journal().clear();
  // The call reports true when it ran, and the single journal entry shows that it reached Lamp
  // with its argument 2.
  EXPECT_TRUE(f->onPoke.call());
  EXPECT_EQ(journal(), std::vector<std::string>{"Lamp:Ping2"});
}

TEST(SceneFile, TemplatesAreWrittenOnceAndOverriddenPerInstance) {
  Runtime runtime(playtown::testing::fixtureOptions());
  ASSERT_TRUE(runtime.loadScene("fields"));
  Scene& scene = runtime.scene();
  SceneObject* ann = scene.find("Ann");
  SceneObject* bob = scene.find("Bob");
  // Both pointers are dereferenced below, so a missing instance has to end the test here.
  ASSERT_TRUE(ann && bob);
  EXPECT_EQ(ann->tag(), "Character");
  EXPECT_EQ(ann->localPosition(), Vec3(3, 0, 0));
  // References inside a template point into its own instance.
  EXPECT_EQ(ann->getComponent<FieldProbe>()->target.get(), scene.find("Ann/Hand"));
  EXPECT_EQ(bob->getComponent<FieldProbe>()->target.get(), scene.find("Bob/Hand"));
  // A template can also refer to its own root, which must become the instance itself.
  EXPECT_EQ(ann->getComponent<FieldProbe>()->points[0].get(), ann);
  // The hand's reference leads upwards, from a child to the root of the same instance.
  EXPECT_EQ(scene.find("Bob/Hand")->getComponent<FieldProbe>()->target.get(), bob);
  // The override changed Ann's hand only.
  EXPECT_EQ(scene.find("Ann/Hand")->localPosition(), Vec3(0.2f, 0.1f, 0));
  EXPECT_EQ(scene.find("Ann/Hand")->getComponent<FieldProbe>()->count, 5);
  // Bob's hand keeps the template's count of 1, while Ann's override above made hers 5. Writing an
  // override into the shared template would show up here.
  EXPECT_EQ(scene.find("Bob/Hand")->getComponent<FieldProbe>()->count, 1);
}

struct BadScene {
  // Also serves as the test's name, so it must be unique in the table and use only letters, digits
  // and underscores.
  const char* label;
  std::string body;  // the "objects" array, or a whole file when it does not start with '['
  // Compared exactly with the reported place; empty when the text does not parse, since there is
  // no object to point at yet.
  std::string where;
  // Needs to be only a part of the reported message, so the rest of the wording may change freely.
  std::string message;
};

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneFileErrors, NameTheFileAndThePlaceAndKeepTheCurrentScene) {
  const BadScene& c = GetParam();
  // The process id keeps test processes running side by side from sharing a folder. Cases within
  // one process reuse the same path one after another, which is why each removes it at the end.
  auto dir = std::filesystem::temp_directory_path() / ("playtown-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "broken.json";
  // The wrapper names the scene "broken" to match the file's name, since a different name is an
  // error of its own. The stream is a temporary, so it is flushed and closed at the end of this
  // statement, before the loader opens the file.
  std::ofstream(file) << (c.body[0] == '[' ? "{\"scene\": \"broken\", \"objects\": " + c.body + "}" : c.body);

  Runtime runtime(playtown::testing::fixtureOptions());
  // A good scene has to be running first, or there would be nothing for the failed load to leave
  // in place.
  ASSERT_TRUE(runtime.loadScene("lifecycle"));
  SceneLoadError error;
  // Goes through the loader with a path, because the broken file lies outside the fixture folder.
  EXPECT_FALSE(runtime.loader().loadFile(file, error));
  EXPECT_NE(error.file.find("broken.json"), std::string::npos) << error.describe();
  EXPECT_EQ(error.where, c.where) << error.describe();
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.describe();
  // The running scene is untouched.
  EXPECT_NE(runtime.scene().find("Room/Bed"), nullptr);
  std::filesystem::remove_all(dir);
}

// The place is a path from the top of the file: a bad count on the first component of A's first
// child reads objects[0].children[0].components[0].count. Numbers fail at different stages. 1e400
// exceeds a double, so the parser refuses it and the place is empty; 3e9 parses but exceeds
// 2147483647, so the field is named. Messages quote numbers without an exponent, even -3e19, which
// no 64-bit integer holds. An empty key in "overrides" means the instance's root. The function at
// the end takes each test's name from its label.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneFileErrors,
    ::testing::Values(
        BadScene{"invalid_json", "{\"scene\": \"broken\",\n \"objects\": [ {\"name\": } ] }", "",
                 "line 2, column"},
        BadScene{"wrong_scene_name", "{\"scene\": \"other\", \"objects\": []}", "scene", "\"broken\""},
        BadScene{"unknown_object_key", R"([{"name": "A", "colour": 1}])", "objects[0]",
                 "unknown key \"colour\""},
        BadScene{"unknown_component", R"([{"name": "A", "components": [{"type": "Teleporter"}]}])",
                 "objects[0].components[0].type", "unknown component type \"Teleporter\""},
        BadScene{"unknown_field", R"([{"name": "A", "components": [{"type": "FieldProbe", "colour": 1}]}])",
                 "objects[0].components[0].colour", "FieldProbe has no field \"colour\""},
        BadScene{
            "wrong_value_kind",
            R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "FieldProbe", "count": "seven"}]}]}])",
            "objects[0].children[0].components[0].count", "expected a number"},
        BadScene{"fractional_int", R"([{"name": "A", "components": [{"type": "FieldProbe", "count": 1.5}]}])",
                 "objects[0].components[0].count", "whole number"},
        BadScene{"unknown_enum_name",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "mood": "Grumpy"}]}])",
                 "objects[0].components[0].mood", "unknown value \"Grumpy\""},
        BadScene{"missing_asset",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "sprite": "nope.svg"}]}])",
                 "objects[0].components[0].sprite", "missing asset"},
        BadScene{
            "asset_outside_folder",
            R"([{"name": "A", "components": [{"type": "FieldProbe", "sprite": "../scenes/fields.json"}]}])",
            "objects[0].components[0].sprite", "relative path inside"},
        BadScene{"dangling_reference",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "target": "Nowhere/Thing"}]}])",
                 "objects[0].components[0].target", "no object \"Nowhere/Thing\""},
        BadScene{"reference_without_component",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "probe": "A"}]}])",
                 "objects[0].components[0].probe", "has no component"},
        BadScene{
            "unknown_operation",
            R"([{"name": "A", "components": [{"type": "FieldProbe", "onPoke": {"target": "A", "component": "FieldProbe", "operation": "Fly"}}]}])",
            "objects[0].components[0].onPoke", "no operation \"Fly\""},
        BadScene{"unknown_template", R"([{"template": "Dragon"}])", "objects[0].template",
                 "template \"Dragon\""},
        BadScene{"override_of_missing_child",
                 R"([{"template": "Buddy", "overrides": {"Foot": {"active": false}}}])",
                 "objects[0].overrides[\"Foot\"]", "no object \"Foot\" in the template"},
        BadScene{"number_too_large_for_json", R"([{"name": "A", "position": [1e400, 0]}])", "",
                 "invalid JSON"},
        BadScene{"int_out_of_range",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "count": 3e9}]}])",
                 "objects[0].components[0].count", "from -2147483648 to 2147483647"},
        BadScene{"int_far_out_of_range",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "count": 1000000000000}]}])",
                 "objects[0].components[0].count", "found 1000000000000"},
        BadScene{"fraction_as_written",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "count": 2.25}]}])",
                 "objects[0].components[0].count", "expected a whole number, found 2.25"},
        BadScene{"position_beyond_the_world",
                 R"([{"name": "A", "children": [{"name": "B", "position": [0, -3e19]}]}])",
                 "objects[0].children[0].position", "-30000000000000000000 lies beyond the world's edge"},
        BadScene{"instance_beyond_the_world", R"([{"template": "Buddy", "position": [2e19, 0]}])",
                 "objects[0].position", "lies beyond the world's edge"},
        BadScene{"override_beyond_the_world",
                 R"([{"template": "Buddy", "overrides": {"": {"position": [1e6, 0]}}}])",
                 "objects[0].overrides[\"\"].position", "1000000 lies beyond the world's edge"},
        BadScene{"collider_offset_beyond_the_world",
                 R"([{"name": "A", "components": [{"type": "BoxCollider2D", "offset": [3e19, 0]}]}])",
                 "objects[0].components[0]", "reaches beyond the world's edge"},
        BadScene{"collider_size_beyond_the_world",
                 R"([{"name": "A", "components": [{"type": "CircleCollider2D", "radius": 1e30}]}])",
                 "objects[0].components[0]", "reaches beyond the world's edge"},
        BadScene{"layer_out_of_range", R"([{"name": "A", "layer": 1e20}])", "objects[0].layer",
                 "unknown physics layer"},
        BadScene{"fractional_enum_number",
                 R"([{"name": "A", "components": [{"type": "FieldProbe", "mood": 1.5}]}])",
                 "objects[0].components[0].mood", "expected one of the names"},
        BadScene{"override_index_not_a_number",
                 R"([{"template": "Buddy", "overrides": {"": {"FieldProbe#one": {}}}}])",
                 "objects[0].overrides[\"\"].FieldProbe#one", "after '#'"},
        BadScene{"keep_alive_child", R"([{"name": "A", "children": [{"name": "B", "keepAlive": true}]}])",
                 "objects[0].children[0].keepAlive", "only a root"},
        // Which object keys go where: overrides only on a template instance, and an override
        // changes properties, not what the object is or holds.
        BadScene{"overrides_without_template", R"([{"name": "A", "overrides": {}}])", "objects[0]",
                 "unknown key \"overrides\""},
        BadScene{"unknown_instance_key", R"([{"template": "Buddy", "colour": 1}])", "objects[0]",
                 "unknown key \"colour\""},
        BadScene{"keep_alive_in_an_override",
                 R"([{"template": "Buddy", "overrides": {"": {"keepAlive": true}}}])",
                 "objects[0].overrides[\"\"].keepAlive", "has no component keepAlive"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SceneFile, UnknownSceneAndUnsafeNamesAreRefused) {
  Runtime runtime(playtown::testing::fixtureOptions());
  SceneLoadError error;
  // The name is well formed but no such scene exists, which gives a different message from the
  // malformed name below.
  EXPECT_FALSE(runtime.loadScene("NoSuchScene", &error));
  EXPECT_NE(error.message.find("no scene"), std::string::npos);
  // A name containing path parts is refused as a name, not reported as a scene that could not be
  // found.
  EXPECT_FALSE(runtime.loadScene("../../etc/passwd", &error));
  EXPECT_NE(error.message.find("not a scene name"), std::string::npos);
  // The runtime also keeps the last failure itself, for callers that pass no error object.
  ASSERT_TRUE(runtime.lastLoadError());
}

TEST(SceneFile, EveryFixtureSceneLoads) {
  Runtime runtime(playtown::testing::fixtureOptions());
  // One runtime loads the scenes in succession, so each also has to replace the one before it.
  // EXPECT rather than ASSERT lets the loop go on and report every scene that fails.
  for (auto& name : runtime.loader().sceneNames()) {
    SceneLoadError error;
    EXPECT_TRUE(runtime.loader().loadScene(name, error)) << error.describe();
  }
}

}  // namespace
