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
#include "platform/ui/button.h"
#include "props/cloud_animation.h"
#include "support/shared_game_state.h"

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

// The bar's tab rests with the bar itself; a popup's own buttons (every popup's name ends in
// "PopUp") and the grown-ups' gate's are what the child answers with.
bool restsByItself(const std::string& path) {
  return path == "Canvas/CharacterPanelButton" || path.find("PopUp/") != std::string::npos ||
         path.rfind("GrownUpsGate/", 0) == 0;
}

// Every screen button a child sees in a place (the more-games, settings and video buttons, the
// kitchen's water buttons) is in the buttons list too: one left out stays pressable over a popup,
// and the settings opened over the video question gave the place back under the open question.
TEST(InteractiveItemsLists, EveryScreenButtonOfAPlaceRestsUnderItsPopups) {
  testing::SharedGameState keep;  // the menu starts the advertising
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  Runtime runtime(options);
  addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  for (const auto& name : runtime.loader().sceneNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(runtime.loadScene(name, nullptr));
    runtime.runFrames(3);
    const auto switches = runtime.scene().findComponents<EnableDisableItems>(true);
    if (switches.empty()) continue;  // not a place: the menu and the selection screen
    std::vector<const SceneObject*> listed;
    for (const EnableDisableItems* items : switches)
      for (const Ref<SceneObject>& button : items->buttons) listed.push_back(button.get());
    std::string missing;
    // Hidden ones too: the video button shows only once a video is ready.
    for (const Button* button : runtime.scene().findComponents<Button>(true)) {
      const SceneObject& object = button->object();
      if (restsByItself(object.path())) continue;
      if (std::find(listed.begin(), listed.end(), &object) == listed.end()) missing += "\n  " + object.path();
    }
    EXPECT_TRUE(missing.empty()) << "screen buttons that stay pressable over a popup:" << missing;
  }
}

}  // namespace
}  // namespace playtown
