// The drifting video button of a place stands over nothing a child plays with: wherever it drifts
// in its rectangle and wherever the camera has been panned, it covers no collider but the ground
// and the ceiling, it keeps out of the ad banner's strip at the top edge and off the screen's other
// buttons, and it is big enough for small fingers. While the character bar is out it waits
// hidden, since the open bar lifts the place under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/host.h"
#include "characters/character_bar_controller.h"
#include "core/camera_controller.h"
#include "economy/rewarded_video_script.h"
#include "platform/ads/house_ads_backend.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "support/shared_game_state.h"

namespace playtown {
namespace {

constexpr float kMinimumTarget = 0.9f;
constexpr float kReferenceHeight = 720;  // the canvases' layout height

struct Box {
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  void include(Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  bool overlaps(const Box& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
  }
};

Box worldBox(const Collider2D& collider) {
  std::vector<LocalShape> shapes;
  collider.localShapes(shapes);
  Affine2 toWorld = collider.object().worldMatrix();
  Vec3 scale = collider.object().lossyScale();
  Box box;
  for (const LocalShape& shape : shapes) {
    if (shape.kind == LocalShape::Kind::Circle) {
      Vec2 c = toWorld.apply(shape.center);
      float r = shape.radius * std::max(std::abs(scale.x), std::abs(scale.y));
      box.include({c.x - r, c.y - r});
      box.include({c.x + r, c.y + r});
    } else {
      for (Vec2 p : shape.points) box.include(toWorld.apply(p));
    }
  }
  return box;
}

bool isBackdrop(const SceneObject& object) {
  return object.tag() == "Ground" || object.tag() == "Ceiling" || object.layerName() == "Ground";
}

class VideoButtonTest : public ::testing::TestWithParam<const char*> {
 protected:
  VideoButtonTest() {
    RuntimeOptions options;
    options.assetRoot = defaultAssetRoot();
    runtime_.emplace(options);
    addHostSystems(*runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
    EXPECT_TRUE(runtime_->loadScene(GetParam(), nullptr));
    runtime_->runFrames(3);
    auto scripts = runtime_->scene().findComponents<RewardedVideoScript>(true);
    video_ = scripts.empty() ? nullptr : scripts.front();
  }

  testing::SharedGameState keep_;
  std::optional<Runtime> runtime_;
  RewardedVideoScript* video_ = nullptr;
};

TEST_P(VideoButtonTest, DriftsOverNothingToPlayWithAndOutOfTheBannerStrip) {
  ASSERT_NE(video_, nullptr);
  SceneObject& button = *video_->videoAdButton;
  Vec2 size = button.getComponent<RectTransform>()->sizeDelta;
  CameraController* pan = CameraController::instance.get();
  Camera* camera = pan->object().getComponent<Camera>();
  const float unit = 2 * camera->orthographicSize / kReferenceHeight;  // world units per layout pixel
  EXPECT_GE(std::min(size.x, size.y) * unit, kMinimumTarget);

  // Every place the button can reach, in layout pixels from the screen's centre, then in the world
  // for every camera position of the pan.
  const float left = video_->minX - size.x / 2, right = video_->maxX + size.x / 2;
  const float bottom = video_->minY - size.y / 2, top = video_->maxY + size.y / 2;
  Box banner;
  banner.include({-HouseAdsBackend::kBannerWidth / 2, kReferenceHeight / 2 - HouseAdsBackend::kBannerHeight});
  banner.include({HouseAdsBackend::kBannerWidth / 2, kReferenceHeight / 2});
  Box reach;
  reach.include({left, bottom});
  reach.include({right, top});
  EXPECT_FALSE(reach.overlaps(banner)) << "the button drifts under the banner";

  // Nor over another button of the screen (the settings, the games, the character bar's), once
  // they have all slid in.
  runtime_->runSeconds(2);
  const Vec2 centre = runtime_->screenSize() * 0.5f;
  const Rect now = button.getComponent<RectTransform>()->screenRect();
  ASSERT_NEAR(now.center().x - centre.x, button.getComponent<RectTransform>()->anchoredPosition.x, 0.5f);
  Box onScreen;
  onScreen.include(Vec2{left, bottom} + centre);
  onScreen.include(Vec2{right, top} + centre);
  std::vector<std::string> crowded;
  for (Button* other : runtime_->scene().findComponents<Button>(false)) {
    const RectTransform* rect = other->object().getComponent<RectTransform>();
    if (&other->object() == &button || !rect || !other->object().activeInHierarchy()) continue;
    const Rect r = rect->screenRect();
    Box box;
    box.include({r.x, r.y});
    box.include({r.x + r.w, r.y + r.h});
    if (box.overlaps(onScreen)) crowded.push_back(other->object().path());
  }
  std::string buttons;
  for (const auto& path : crowded) buttons += "\n  " + path;
  EXPECT_TRUE(crowded.empty()) << "the button can meet:" << buttons;

  const Vec3 eye = camera->object().position();
  Box world;
  world.include({left * unit + pan->minimum_CameraX, bottom * unit + eye.y});
  world.include({right * unit + pan->maximum_CameraX, top * unit + eye.y});
  std::vector<std::string> covered;
  for (Collider2D* collider : runtime_->scene().findComponents<Collider2D>(false)) {
    if (!collider->enabled() || isBackdrop(collider->object())) continue;
    if (worldBox(*collider).overlaps(world)) covered.push_back(collider->object().path());
  }
  std::string list;
  for (const auto& path : covered) list += "\n  " + path;
  EXPECT_TRUE(covered.empty()) << "the button can stand over:" << list;
}

TEST_P(VideoButtonTest, WaitsHiddenWhileTheCharacterBarIsOut) {
  ASSERT_NE(video_, nullptr);
  CharacterBarController* bar = CharacterBarController::instance.get();
  ASSERT_NE(bar, nullptr);
  SceneObject& button = *video_->videoAdButton;
  bar->OpenPanel();
  runtime_->runFrames(1);
  EXPECT_FALSE(button.activeSelf()) << "as the bar starts moving";
  runtime_->runSeconds(CharacterBarController::kPanelMoveSeconds + 0.2);
  EXPECT_FALSE(button.activeSelf()) << "with the bar open";
  bar->ClosePanel();
  runtime_->runSeconds(0.3);
  EXPECT_FALSE(button.activeSelf()) << "while the bar goes back";
  runtime_->runSeconds(CharacterBarController::kPanelMoveSeconds + 0.2);
  EXPECT_TRUE(button.activeSelf()) << "once the bar is closed";
  // A button put away by its own popup stays away when the bar comes and goes.
  video_->VideoAdButtonPressed();
  video_->NoPressed();
  video_->VideoAdButtonPressed();
  bar->OpenPanel();
  runtime_->runSeconds(CharacterBarController::kPanelMoveSeconds + 0.2);
  bar->ClosePanel();
  runtime_->runSeconds(CharacterBarController::kPanelMoveSeconds + 0.2);
  EXPECT_FALSE(button.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Places, VideoButtonTest,
                         ::testing::Values("1-OutDoorScene", "2-BedRoomScene", "3-LobbyScene"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase_if(name, [](char c) { return c == '-'; });
                           return name;
                         });

}  // namespace
}  // namespace playtown
