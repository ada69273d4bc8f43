// A popup switches a place's interactive items off through the lists of its EnableDisableItems;
// whatever answers a tap and is missing there goes on answering under the popup (a bed bouncing
// behind the unlock card). Every tappable of every shipped place must be listed: its collider in
// tapObject, a storage locker in lockers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/enable_disable_items.h"
#include "core/tap_component.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "props/cloud_animation.h"

namespace playtown {
namespace {

bool listed(const std::vector<Ref<SceneObject>>& list, const SceneObject& o) {
  return std::any_of(list.begin(), list.end(),
                     [&](const Ref<SceneObject>& entry) { return entry.get() == &o; });
}

// A spawner's hidden template is never tapped itself; its copies drive through in a few seconds
// and cannot be listed in the scene file.
bool isSpawnTemplate(Scene& scene, const SceneObject& o) {
  for (const CloudAnimation* spawner : scene.findComponents<CloudAnimation>(true))
    if (listed(spawner->cloudsToInstantiate, o)) return true;
  return false;
}

// The tappables of the loaded place that its switch leaves out, by path.
std::vector<std::string> unlistedTappables(Scene& scene, const EnableDisableItems& items) {
  std::vector<std::string> missing;
  for (SceneObject* root : scene.roots())
    for (TapComponent* tap : root->getComponentsInChildren<TapComponent>(true)) {
      const SceneObject& o = tap->object();
      if (isSpawnTemplate(scene, o)) continue;
      const bool isLocker = tap->tapKind() == TapKind::LockerObject;
      if (listed(items.tapObject, o) || (isLocker && listed(items.lockers, o))) continue;
      if (std::find(missing.begin(), missing.end(), o.path()) == missing.end()) missing.push_back(o.path());
    }
  return missing;
}

TEST(InteractiveItemsLists, EveryTappableOfEveryShippedPlaceIsSwitchedOffUnderAPopup) {
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  Runtime runtime(options);
  addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  int places = 0;
  for (const auto& name : runtime.loader().sceneNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(runtime.loadScene(name, nullptr));
    runtime.runFrames(1);
    std::vector<EnableDisableItems*> switches;
    for (SceneObject* root : runtime.scene().roots())
      for (EnableDisableItems* s : root->getComponentsInChildren<EnableDisableItems>(true))
        switches.push_back(s);
    if (switches.empty()) continue;  // the menus and the loading screen have no popup over play
    ++places;
    ASSERT_EQ(switches.size(), 1u) << "one interactive-items switch per place";
    std::string report;
    for (const std::string& path : unlistedTappables(runtime.scene(), *switches.front()))
      report += "\n  " + path;
    EXPECT_TRUE(report.empty()) << "tappables missing from EnableDisableItems:" << report;
  }
  EXPECT_GT(places, 0);
}

// The check itself: a place with a bell left out of tapObject, and a locker listed only among
// the lockers, which switches it through its locker component.
TEST(InteractiveItemsLists, ATappableLeftOutIsReportedAndALockerCountsAmongTheLockers) {
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  Runtime runtime(options);
  addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  ASSERT_TRUE(runtime.loadScene("2-BedRoomScene", nullptr));
  runtime.runFrames(1);
  EnableDisableItems& items = *EnableDisableItems::instance;
  EXPECT_TRUE(unlistedTappables(runtime.scene(), items).empty());
  SceneObject* bell = runtime.scene().find("Bell");
  ASSERT_NE(bell, nullptr);
  std::erase_if(items.tapObject, [&](const Ref<SceneObject>& o) { return o.get() == bell; });
  EXPECT_EQ(unlistedTappables(runtime.scene(), items), std::vector<std::string>{"Bell"});
  SceneObject* wardrobe = runtime.scene().find("Wardrobe");
  ASSERT_NE(wardrobe, nullptr);
  ASSERT_TRUE(listed(items.lockers, *wardrobe));
  EXPECT_FALSE(listed(items.tapObject, *wardrobe));
}

}  // namespace
}  // namespace playtown
