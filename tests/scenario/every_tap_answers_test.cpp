// Every tap answers: in every shipped place, each prop that reacts to a tap (a switch, a door, a
// bell, a state changer, an animated prop, a locker, a generator...) answers a finger put down at
// the centre of its hit area within half a second, with a sound or something that moves or
// changes on screen. A child of three who taps and gets nothing back thinks the game is broken.
//
// Each prop is tapped in a freshly opened place, so no tap depends on the one before. What moves
// by itself (clouds, clocks, idle animations) is watched for half a second before the tap and
// does not count as an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/host.h"
#include "characters/character_bar_controller.h"
#include "core/camera_controller.h"
#include "core/enable_disable_items.h"
#include "core/tap_component.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "support/script_play.h"
#include "support/shared_game_state.h"

namespace playtown {
namespace {

using testing::worldTarget;

constexpr double kAnswerSeconds = 0.5;
// The place restores its saved arrangement 1 s after it opens; taps come after that.
constexpr double kSettleSeconds = 1.2;
// Half seconds to wait for a prop whose hit area is off for a while (a vehicle on its way).
constexpr int kPatienceTries = 24;

// Locked props: their hit area is off until the child unlocks them, and a finger on them lands
// on their padlock, which answers with its sound and the unlock popup (the padlocks are tapped
// here with the rest).
const std::set<std::string> kLocked = {
    "1-OutDoorScene:seesaw",
    "4-KitchenScene:EggMachine/Body/EggButton",
};

// Props that wake only after another tap: the pantry's bell rings the jars full again, so it
// sleeps while they are full and wakes once a jar has handed out its food; the way behind a
// lobby door shows once the door is open.
const std::map<std::string, std::string> kWokenBy = {
    {"4-KitchenScene:PantryCorner/AllFoods", "PantryCorner/AllFoods/CarrotJar"},
    {"3-LobbyScene:Doors/StreetDoor/Way", "Doors/StreetDoor"},
    {"3-LobbyScene:Doors/BedroomDoor/Way", "Doors/BedroomDoor"},
    {"3-LobbyScene:Doors/KitchenDoor/Way", "Doors/KitchenDoor"},
};

// One thing on screen that can show an answer, as text: equal texts, nothing happened.
using Looks = std::map<std::string, std::string>;

std::string text(Vec3 v) {
  char out[96];
  std::snprintf(out, sizeof out, "%.3f,%.3f,%.3f", v.x, v.y, v.z);
  return out;
}

// What the child can see of the place: where everything stands, what is shown, which sprite and
// tint it wears, which animation plays, which sparkles fly and which objects are being tweened.
Looks looksOf(Runtime& runtime) {
  Looks looks;
  Tweens& tweens = runtime.scene().tweens();
  std::vector<const SceneObject*> all;
  auto gather = [&all](const SceneObject& o, auto& self) -> void {
    all.push_back(&o);
    for (const SceneObject* c : o.children()) self(*c, self);
  };
  for (const SceneObject* root : runtime.scene().roots()) gather(*root, gather);
  for (const SceneObject* each : all) {
    const SceneObject& o = *each;
    {
      const std::string at = o.path() + " ";
      looks[at + "shown"] = o.activeSelf() ? "1" : "0";
      if (!o.getComponent<Camera>())
        looks[at + "place"] = text(o.localPosition()) + text(o.localScale()) + text(o.localEulerAngles());
      looks[at + "tween"] = std::to_string(tweens.activeCount(&o));
      if (const auto* sprite = o.getComponent<SpriteRenderer>()) {
        char tint[64];
        std::snprintf(tint, sizeof tint, "%.3f,%.3f,%.3f,%.3f", sprite->color.r, sprite->color.g,
                      sprite->color.b, sprite->color.a);
        looks[at + "sprite"] = std::to_string(reinterpret_cast<std::uintptr_t>(sprite->sprite.get())) + tint;
        looks[at + "tween"] += "/" + std::to_string(tweens.activeCount(sprite));
      }
      if (const auto* animator = o.getComponent<Animator>())
        looks[at + "animation"] = animator->currentState() + (animator->enabled() ? "" : " (held)");
      if (const auto* particles = o.getComponent<ParticleSystem>())
        looks[at + "sparkles"] = particles->isPlaying() ? "1" : "0";
    }
  }
  return looks;
}

// Runs `seconds` frame by frame and returns the keys of the looks that changed on the way.
std::set<std::string> changesOver(Runtime& runtime, double seconds) {
  std::set<std::string> changed;
  Looks before = looksOf(runtime);
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) {
    runtime.runFrames(1);
    Looks now = looksOf(runtime);
    for (const auto& [key, value] : now) {
      auto was = before.find(key);
      if (was == before.end() || was->second != value) changed.insert(key);
    }
    before = std::move(now);
  }
  return changed;
}

// The centre of the collider's world bounding box.
Vec2 centreOf(const Collider2D& collider) {
  std::vector<LocalShape> shapes;
  collider.localShapes(shapes);
  const Affine2 toWorld = collider.object().worldMatrix();
  float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
  auto include = [&](Vec2 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  };
  for (const LocalShape& shape : shapes) {
    if (shape.kind == LocalShape::Kind::Circle) {
      include(toWorld.apply(shape.center));
    } else {
      for (Vec2 p : shape.points) include(toWorld.apply(p));
    }
  }
  return {(minX + maxX) / 2, (minY + maxY) / 2};
}

RuntimeOptions options() {
  RuntimeOptions o;
  o.assetRoot = defaultAssetRoot();
  o.seed = 1;
  return o;
}

// The place opened afresh, quiet and ready for one tap.
struct Place {
  explicit Place(const std::string& scene) {
    audio = &addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr).audio;
    SceneLoadError error;
    loaded = runtime.loadScene(scene, &error);
    if (!loaded) why = error.describe();
    if (loaded) runtime.runFrames(static_cast<int>(kSettleSeconds * 60));
  }
  Runtime runtime{options()};
  AudioSystem* audio = nullptr;
  bool loaded = false;
  std::string why;
};

// The paths of the place's shown tap props with a hit area, in scene order.
std::vector<std::string> tappablesOf(Runtime& runtime) {
  std::vector<std::string> paths;
  for (SceneObject* root : runtime.scene().roots())
    for (const TapComponent* tap : root->getComponentsInChildren<TapComponent>()) {
      const SceneObject& o = tap->object();
      const Collider2D* collider = o.getComponent<Collider2D>();
      if (!o.activeInHierarchy() || !collider) continue;
      if (TapComponent::forTouchBegin(o) != tap) continue;  // one tap per prop
      paths.push_back(o.path());
    }
  return paths;
}

// Brings the prop into view: opens the character bar it stands in, pans the camera over it.
// False when it stays out of the child's reach.
bool bringIntoView(Runtime& runtime, SceneObject& prop) {
  for (SceneObject* root : runtime.scene().roots())
    for (CharacterBarController* bar : root->getComponentsInChildren<CharacterBarController>())
      if (prop.isDescendantOf(&bar->object()) && !bar->isCharacterPanelOpen) {
        bar->OpenPanel();
        runtime.runFrames(60);
      }
  const Collider2D* collider = prop.getComponent<Collider2D>();
  const Vec2 at = centreOf(*collider);
  if (CameraController* pan = CameraController::instance.get()) {
    SceneObject& eye = pan->object();
    Vec3 p = eye.position();
    p.x = std::clamp(at.x, pan->minimum_CameraX, pan->maximum_CameraX);
    eye.setPosition(p);
    runtime.runFrames(2);
  }
  for (SceneObject* root : runtime.scene().roots())
    if (const Camera* camera = root->getComponentInChildren<Camera>()) {
      const Vec3 screen = camera->worldToScreenPoint({at.x, at.y, 0});
      const Vec2 size = camera->screenSize();
      return screen.x >= 0 && screen.y >= 0 && screen.x <= size.x && screen.y <= size.y;
    }
  return false;
}

// A tap at the centre of the object's hit area; the runner's error, "" when it went through.
std::string tapAt(Runtime& runtime, const SceneObject& o) {
  const Vec2 at = centreOf(*o.getComponent<Collider2D>());
  return testing::playSteps(runtime, "[{\"tap\": " + worldTarget(at) + "}]");
}

// Taps the prop in a fresh place, after the tap that wakes it if it has one; "" when it
// answered, else what went wrong.
std::string tapAndListen(const std::string& scene, const std::string& path, const std::string& waker) {
  Place place(scene);
  if (!place.loaded) return "the place does not open: " + place.why;
  SceneObject* prop = place.runtime.scene().find(path);
  if (!prop) return "not found";
  if (!waker.empty()) {
    SceneObject* first = place.runtime.scene().find(waker);
    if (!first || !bringIntoView(place.runtime, *first)) return "cannot reach " + waker;
    if (const std::string failed = tapAt(place.runtime, *first); !failed.empty()) return failed;
    place.runtime.runFrames(60);
  }
  if (!prop->activeInHierarchy()) return "hidden";
  if (!bringIntoView(place.runtime, *prop)) return "out of view";
  const Collider2D* collider = prop->getComponent<Collider2D>();
  // A vehicle takes no tap while it drives (its hit area is off): the child waits for it to
  // park, and so does this tap.
  std::set<std::string> byItself;
  for (int tries = 0; tries < kPatienceTries; ++tries) {
    byItself = changesOver(place.runtime, kAnswerSeconds);
    if (collider->enabled()) break;
  }
  if (!collider->enabled()) return "its hit area stays off";
  const std::size_t heardBefore = place.audio->soundLog().size();
  // Taken where the prop is now: a vehicle has moved while the place was watched.
  const std::string tapped = tapAt(place.runtime, *prop);
  if (!tapped.empty()) return "the tap failed: " + tapped;
  std::set<std::string> changed = changesOver(place.runtime, kAnswerSeconds);
  if (place.audio->soundLog().size() > heardBefore) return "";
  for (const std::string& key : changed)
    if (!byItself.contains(key)) return "";
  return "silent and still";
}

TEST(EveryTapAnswers, EveryTapPropInEveryPlaceAnswersWithASoundOrAMotion) {
  testing::SharedGameState keep;
  std::vector<std::string> places;
  {
    Runtime runtime(options());
    addHostSystems(runtime, std::make_unique<RecordingAudioDevice>(), nullptr);
    for (const std::string& name : runtime.loader().sceneNames()) {
      ASSERT_TRUE(runtime.loadScene(name, nullptr)) << name;
      bool shipped = false;
      for (SceneObject* root : runtime.scene().roots())
        shipped = shipped || root->getComponentInChildren<EnableDisableItems>(true) != nullptr;
      if (shipped) places.push_back(name);
    }
  }
  ASSERT_GE(places.size(), 8u) << "every place has its interactive-items switch";
  for (const std::string& scene : places) {
    std::vector<std::string> paths;
    {
      Place place(scene);
      ASSERT_TRUE(place.loaded) << place.why;
      paths = tappablesOf(place.runtime);
    }
    EXPECT_FALSE(paths.empty()) << scene << " has something to tap";
    for (const auto& [key, waker] : kWokenBy)
      if (key.starts_with(scene + ":") &&
          std::find(paths.begin(), paths.end(), key.substr(scene.size() + 1)) == paths.end())
        paths.push_back(key.substr(scene.size() + 1));
    std::string silent;
    for (const std::string& path : paths) {
      const std::string key = scene + ":" + path;
      if (kLocked.contains(key)) continue;
      const auto waker = kWokenBy.find(key);
      const std::string outcome = tapAndListen(scene, path, waker == kWokenBy.end() ? "" : waker->second);
      if (!outcome.empty()) silent += "\n  " + path + ": " + outcome;
    }
    EXPECT_TRUE(silent.empty()) << scene << ", taps without an answer:" << silent;
  }
}

}  // namespace
}  // namespace playtown
