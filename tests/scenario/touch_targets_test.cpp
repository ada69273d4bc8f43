// Small fingers: everything a child can pick up or tap in a shipped scene offers a hit area of
// at least 0.9 world units (about 64 px at 720 rows) in its smaller dimension. The art may be
// smaller; the collider is what the finger has to find.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/interactable.h"
#include "core/tap_component.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/shared_game_state.h"

namespace playtown {
namespace {

constexpr float kMinimumTarget = 0.9f;
// Rounding in scene files (0.9 written as a product of size and scale).
constexpr float kSlack = 0.005f;

struct Extent {
  float width = 0, height = 0;
};

// The world-space bounding box of a collider's shapes where its object stands now.
Extent worldExtent(const Collider2D& collider) {
  std::vector<LocalShape> shapes;
  collider.localShapes(shapes);
  const SceneObject& object = collider.object();
  Affine2 toWorld = object.worldMatrix();
  Vec3 scale = object.lossyScale();
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  auto include = [&](Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  };
  for (const LocalShape& shape : shapes) {
    if (shape.kind == LocalShape::Kind::Circle) {
      Vec2 c = toWorld.apply(shape.center);
      float r = shape.radius * std::max(std::abs(scale.x), std::abs(scale.y));
      include({c.x - r, c.y - r});
      include({c.x + r, c.y + r});
    } else {
      for (Vec2 p : shape.points) include(toWorld.apply(p));
    }
  }
  if (maxX < minX) return {};
  return {maxX - minX, maxY - minY};
}

// A child can touch the object: it can be dragged, or a tap on it does something.
bool isTouchable(const SceneObject& object) {
  if (object.getComponent<TapComponent>()) return true;
  const Interactable* prop = object.getComponent<Interactable>();
  return prop && prop->isAllowToDrag;
}

TEST(TouchTargets, EverythingAChildCanTouchIsBigEnoughForSmallFingers) {
  testing::SharedGameState keep;  // the menu starts the advertising
  RuntimeOptions options;
  options.assetRoot = defaultAssetRoot();
  Runtime runtime(options);
  addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
  for (const auto& name : runtime.loader().sceneNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(runtime.loadScene(name, nullptr));
    runtime.runFrames(3);
    std::vector<std::string> tooSmall;
    for (SceneObject* root : runtime.scene().roots()) {
      for (const Collider2D* collider : root->getComponentsInChildren<Collider2D>()) {
        if (!collider->enabled() || !isTouchable(collider->object())) continue;
        Extent e = worldExtent(*collider);
        if (std::min(e.width, e.height) + kSlack >= kMinimumTarget) continue;
        char size[64];
        std::snprintf(size, sizeof size, " (%.2f x %.2f)", e.width, e.height);
        tooSmall.push_back(collider->object().path() + size);
      }
    }
    std::string list;
    for (const auto& entry : tooSmall) list += "\n  " + entry;
    EXPECT_TRUE(tooSmall.empty()) << "hit areas below " << kMinimumTarget << " world units:" << list;
  }
}

}  // namespace
}  // namespace playtown
