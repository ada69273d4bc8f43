// The shipped animation clips and effects of the moving props: each loads, and each event of a
// clip names an operation of the component that plays along with it, so no event is lost to a
// typo at play time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/animation_clip.h"
#include "platform/assets.h"
#include "platform/runtime.h"
#include "platform/scene_loader.h"
#include "platform/type_registry.h"

namespace playtown {
namespace {

// Checks animation clips against the registered component types, mostly on the shipped assets. An
// operation counts as known if the type or a type it derives from has it, so the search climbs the
// base chain and a null type simply gives false. The tests go from named clip and component pairs,
// to every shipped clip against all types, to small clips written to a temporary folder for the
// loader's error messages, and last to two effect templates.
bool hasOperation(const TypeInfo* type, const std::string& operation) {
  for (; type; type = type->base)
    if (type->findOperation(operation)) return true;
  return false;
}

TEST(MotionClips, EveryEventOfAPropClipIsAnOperationOfItsComponent) {
  AssetLibrary assets(defaultAssetRoot());
  struct Case {
    const char* clip;
    const char* component;
  } cases[] = {
      {"curtain_open.json", "CurtainScript"},     {"curtain_close.json", "CurtainScript"},
      {"car_drive.json", "AnimatorScript"},       {"helicopter_fly.json", "SingleAnimationScript"},
      {"horse_cart_ride.json", "HorseCartSound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    std::string error;
    auto clip = assets.get<AnimationClip>(c.clip, &error);
    ASSERT_NE(clip, nullptr) << error;
    const TypeInfo* type = TypeRegistry::instance().find(c.component);
    ASSERT_NE(type, nullptr);
    for (const AnimationEvent& event : clip->events)
      EXPECT_TRUE(hasOperation(type, event.operation)) << event.operation;
  }
}

// Weaker than the pairs above, but it covers new clips without an edit here: an event passes if at
// least one registered type has its operation.
TEST(MotionClips, EveryShippedClipLoadsAndItsEventsReachSomeComponent) {
  AssetLibrary assets(defaultAssetRoot());
  int clips = 0;
  const auto folder = defaultAssetRoot() / "animations";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    // The library takes names relative to the animations folder, so a clip in a subfolder becomes
    // "sub/clip.json", with forward slashes on every platform.
    const std::string name = entry.path().lexically_relative(folder).generic_string();
    SCOPED_TRACE(name);
    std::string error;
    auto clip = assets.get<AnimationClip>(name, &error);
    ASSERT_NE(clip, nullptr) << error;
    ++clips;
    for (const AnimationEvent& event : clip->events) {
      bool known = false;
      for (const TypeInfo* type : TypeRegistry::instance().all())
        known = known || hasOperation(type, event.operation);
      EXPECT_TRUE(known) << "no component has the operation " << event.operation;
    }
  }
  // Without a lower bound an empty folder would pass, since the loop would check nothing.
  EXPECT_GE(clips, 8);
}

TEST(MotionClips, AnEnabledCurveNamesTheComponentItSwitches) {
  const auto root = std::filesystem::temp_directory_path() / "playtown-motion-clips";
  std::filesystem::create_directories(root / "animations");
  // Each rejected curve breaks one rule: the component is left out, the value is a number where a
  // boolean belongs, or a component is named on a scale curve.
  struct Case {
    const char* curve;
    const char* error;  // "" when the clip loads
  } cases[] = {
      {R"({"property": "enabled", "component": "AnimationScript", "keyframes": [{"t": 0, "v": false}]})", ""},
      {R"({"property": "enabled", "keyframes": [{"t": 0, "v": false}]})", "curves[0].component"},
      {R"({"property": "enabled", "component": "AnimationScript", "keyframes": [{"t": 0, "v": 1}]})",
       "expected true or false"},
      {R"({"property": "scale", "component": "AnimationScript", "keyframes": [{"t": 0, "v": 1}]})",
       "only an enabled curve"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curve);
    const std::string name = "enabled" + std::to_string(n++) + ".json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the library reads it.
    std::ofstream(root / "animations" / name) << R"({"length": 1, "curves": [)" << c.curve << "]}";
    AssetLibrary assets(root);
    std::string error;
    auto clip = assets.get<AnimationClip>(name, &error);
    if (*c.error == 0) {
      ASSERT_NE(clip, nullptr) << error;
      // The at() call throws if the curve gave no track, so a clip that loads but drops its curve
      // fails too.
      EXPECT_EQ(clip->tracks.at(0).component, "AnimationScript");
    } else {
      EXPECT_EQ(clip, nullptr);
      // Only a fragment is compared, which leaves the rest of the message free to change.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(MotionClips, TheSparkleAndSmokeEffectsLoad) {
  AssetLibrary assets(defaultAssetRoot());
  SceneLoader loader(assets);
  for (const char* effect : {"DoorSparkles", "VehicleSmoke"}) {
    SceneLoadError error;
    EXPECT_TRUE(loader.loadTemplate(effect, error)) << error.describe();
  }
}

}  // namespace
}  // namespace playtown
