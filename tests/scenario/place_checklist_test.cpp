// What every place owes a child, checked over every shipped place: a landing on the floor is
// heard and lands above the character bar's tab (a floor reaching the screen's bottom edge put
// toys let go there behind the tab, which takes the touch), and every door out can be found and
// tapped (the bedroom's door once stood behind its wardrobe, which took every tap meant for it).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/camera_controller.h"
#include "core/enable_disable_items.h"
#include "core/interactable.h"
#include "core/sound_manager.h"
#include "core/tap_component.h"
#include "flow/go_to_new_scene_script.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"
#include "support/shared_game_state.h"

namespace playtown {
namespace {

struct Box {
  float minX, minY, maxX, maxY;
  Vec2 centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

// The box around the collider's shapes in the world, where its object stands now.
Box worldBox(const Collider2D& collider) {
  std::vector<LocalShape> shapes;
  collider.localShapes(shapes);
  const Affine2 toWorld = collider.object().worldMatrix();
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const LocalShape& shape : shapes) {
    std::vector<Vec2> points = shape.points;
    if (shape.kind == LocalShape::Kind::Circle) points = {shape.center};
    for (Vec2 p : points) {
      const Vec2 w = toWorld.apply(p);
      minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
      minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
    }
  }
  return {minX, minY, maxX, maxY};
}

bool touchable(const SceneObject& o) {
  if (o.getComponent<TapComponent>()) return true;
  const Interactable* prop = o.getComponent<Interactable>();
  return prop && prop->isAllowToDrag;
}

class PlaceChecklist : public ::testing::Test {
 protected:
  PlaceChecklist() : runtime_(options()) {
    addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr);
  }
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    return o;
  }
  // Loads each shipped place in turn (a scene with an interactive-items switch) and calls `check`.
  template <class Check>
  void forEachPlace(Check check) {
    int places = 0;
    for (const auto& name : runtime_.loader().sceneNames()) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(runtime_.loadScene(name, nullptr));
      runtime_.runFrames(3);
      if (runtime_.scene().findComponents<EnableDisableItems>(true).empty()) continue;
      ++places;
      check();
    }
    EXPECT_GE(places, 8);
  }

  testing::SharedGameState keep_;  // the menu starts the advertising
  Runtime runtime_;
};

TEST_F(PlaceChecklist, ALandingOnTheFloorIsHeardInEveryPlace) {
  forEachPlace([&] {
    const SoundManager* sounds = SoundManager::instance.get();
    ASSERT_NE(sounds, nullptr);
    EXPECT_NE(sounds->landingSound, nullptr) << "a floor landing would be silent";
  });
}

TEST_F(PlaceChecklist, TheFloorsFrontEdgeStandsAboveTheCharacterBarsTab) {
  forEachPlace([&] {
    SceneObject* tab = runtime_.scene().find("Canvas/CharacterPanelButton");
    const Camera* camera = Camera::main(runtime_.scene());
    ASSERT_TRUE(tab && camera);
    const Rect r = tab->getComponent<RectTransform>()->screenRect();
    const float tabTop = camera->screenToWorldPoint({r.x, r.y + r.h, 0}).y;
    for (SceneObject* ground : runtime_.scene().findAllWithTag("Ground")) {
      const Collider2D* collider = ground->getComponent<Collider2D>();
      if (!collider) continue;
      EXPECT_GT(worldBox(*collider).minY, tabTop) << ground->path() << " reaches down behind the tab";
    }
  });
}

TEST_F(PlaceChecklist, EveryDoorOutCanBeSeenAndTapped) {
  forEachPlace([&] {
    const CameraController* pan = CameraController::instance.get();
    const Camera* camera = Camera::main(runtime_.scene());
    ASSERT_TRUE(pan && camera);
    const float halfWidth = camera->orthographicSize * runtime_.screenSize().x / runtime_.screenSize().y;
    for (const GoToNewSceneScript* door : runtime_.scene().findComponents<GoToNewSceneScript>()) {
      const Collider2D* collider = door->object().getComponent<Collider2D>();
      if (!collider) continue;  // a button on the screen, not a door in the place
      SCOPED_TRACE(door->object().path());
      const Vec2 centre = worldBox(*collider).centre();
      EXPECT_GE(centre.x, pan->minimum_CameraX - halfWidth) << "beyond the left end of the pan";
      EXPECT_LE(centre.x, pan->maximum_CameraX + halfWidth) << "beyond the right end of the pan";
      for (const Collider2D* other : Physics2D::overlapCircleAll(runtime_.scene(), centre, 0.01f)) {
        if (&other->object() == &door->object() || !other->enabled() || !touchable(other->object())) continue;
        ADD_FAILURE() << other->object().path() << " lies over the middle of the door and takes its taps";
      }
    }
  });
}

}  // namespace
}  // namespace playtown
