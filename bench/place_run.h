#pragma once
// A shipped place as a player runs it, for the places' benchmarks: its scene file from the game's
// own assets, the systems every run adds (input, UI, physics, presses, animation, sound), no
// window, settled for a few seconds; and the finger's gestures that make a place busy.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "core/analytics_sender.h"
#include "core/interactable.h"
#include "core/names.h"
#include "platform/headless/recording_audio_device.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/rect_transform.h"

namespace playtown::bench {

// Every prop of the place that is not a character, hidden ones too (what a ten-fold place copies).
inline std::vector<Interactable*> propsOf(Scene& scene) {
  std::vector<Interactable*> props;
  for (Interactable* prop : scene.findComponents<Interactable>(true))
    if (!prop->isCharacter()) props.push_back(prop);
  return props;
}

// The characters standing in the place or in its open bar.
inline int charactersOf(Scene& scene) {
  int count = 0;
  for (Interactable* prop : scene.findComponents<Interactable>()) count += prop->isCharacter();
  return count;
}

// Whether a sprite of the object is still drawn as carried.
inline bool onDragLayer(const SceneObject& object) {
  for (const SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(true))
    if (sprite->sortingLayerName == kDragLayer) return true;
  return false;
}

class PlaceRun {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr int kSettleSeconds = 3;
  static constexpr int kDragFrames = 20;

  explicit PlaceRun(const char* scene) : runtime_(options()), analytics_(runtime_) {
    logSink().setEchoLevel(LogLevel::Warning);
    runtime_.setScreenSize({kWidth, kHeight});
    systems_.emplace(addHostSystems(runtime_, std::make_unique<RecordingAudioDevice>(), nullptr));
    SceneLoadError error;
    if (!runtime_.loadScene(scene, &error)) {
      error_ = error.describe();
      return;
    }
    runtime_.runSeconds(kSettleSeconds);
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return runtime_; }
  Scene& scene() { return runtime_.scene(); }

  // The object at `path`; a missing one is remembered as the run's error.
  SceneObject* find(const char* path) {
    SceneObject* o = runtime_.scene().find(path);
    if (!o) error_ = std::string("no object ") + path;
    return o;
  }
  Vec2 screenOf(Vec3 world) {
    const Vec3 p = Camera::main(runtime_.scene())->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  void tapAt(Vec2 at) {
    input().pointerDown(kFinger, at);
    runtime_.tick();
    input().pointerUp(kFinger, at);
    runtime_.tick();
  }
  // A finger's stroke between two screen points, frame by frame, then a second to land.
  void stroke(Vec2 from, Vec2 to) {
    input().pointerDown(kFinger, from);
    runtime_.tick();
    for (int f = 1; f <= kDragFrames; ++f) {
      input().pointerMove(kFinger, from + (to - from) * (static_cast<float>(f) / kDragFrames));
      runtime_.tick();
    }
    input().pointerUp(kFinger, to);
    runtime_.runSeconds(1);
  }
  void openCharacterBar() {
    SceneObject* button = find("Canvas/CharacterPanelButton");
    auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (rect) tapAt(rect->screenRect().center());
  }

 private:
  static constexpr std::int64_t kFinger = 1;
  static RuntimeOptions options() {
    RuntimeOptions o;
    o.assetRoot = defaultAssetRoot();
    return o;
  }
  Input& input() { return systems_->input; }

  Runtime runtime_;
  AnalyticsSender::Attachment analytics_;
  std::optional<HostSystems> systems_;
  std::string error_;
};

}  // namespace playtown::bench
