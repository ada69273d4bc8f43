#include "app/monkey.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "characters/item_mover.h"
#include "core/interactable.h"
#include "core/names.h"
#include "flow/scene_catalogue.h"
#include "platform/input/input.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "saving/save_file.h"
#include "saving/state_saver_and_loader.h"

namespace playtown {

namespace {

// A prop that is not in the finger must be at rest this long after it was let go: the longest
// landing (a balloon rising to the ceiling, a character walking back into the bar) takes under
// two seconds.
constexpr double kRestDeadline = 6.0;
// A prop counts as at rest once it has kept still this long.
constexpr double kSettleTime = 1.0;
constexpr std::int64_t kFinger = 1;
// How long the child stays in the next place before coming back to a place that saves.
constexpr double kAwaySeconds = 3.0;
// The restore lands its props one second after the place starts; the check follows it.
constexpr double kRestoreCheckAfter = 1.05;
// How far a restored prop may stand from its saved place.
constexpr float kPlaceTolerance = 0.01f;

class Monkey {
 public:
  Monkey(Runtime& runtime, Input& input, std::uint64_t seed)
      : runtime_(runtime), input_(input), random_(seed), home_(runtime.scene().name()) {
    measurePlace();
  }

  MonkeyReport run(double seconds) {
    // Counted in frames, not on the scene's clock: every scene the child goes into starts its
    // own clock, so a run that keeps changing scenes would never reach an end on it.
    const double last = seconds / runtime_.options().frameTime;
    while (report_.ok && static_cast<double>(report_.frames) < last) {
      ++report_.steps;
      playOneGesture();
      rest(random_.range(0, 30));
    }
    return report_;
  }

 private:
  void playOneGesture() {
    const int roll = random_.range(0, 100);
    if (roll < 50)
      dragAProp();
    else if (roll < 65)
      pressAButton();
    else if (roll < 85)
      panTheCamera();
    else
      tap(randomScreenPoint());
  }

  void dragAProp() {
    auto props = runtime_.scene().findComponents<Interactable>();
    Camera* camera = Camera::main(runtime_.scene());
    if (props.empty() || !camera) return tap(randomScreenPoint());
    SceneObject& prop = props[random_.range(0, static_cast<int>(props.size()))]->object();
    const Vec3 from = camera->worldToScreenPoint(prop.position());
    drag({from.x, from.y}, randomScreenPoint(), random_.range(8, 50));
  }

  void pressAButton() {
    std::vector<RectTransform*> buttons;
    for (Button* button : runtime_.scene().findComponents<Button>())
      if (auto* rect = button->object().getComponent<RectTransform>()) buttons.push_back(rect);
    if (buttons.empty()) return tap(randomScreenPoint());
    tap(buttons[random_.range(0, static_cast<int>(buttons.size()))]->screenRect().center());
  }

  void panTheCamera() {
    const Vec2 from = randomScreenPoint();
    const Vec2 to{from.x + random_.range(-600.0f, 600.0f), from.y};
    drag(from, to, random_.range(10, 40));
  }

  void tap(Vec2 at) {
    input_.pointerDown(kFinger, at);
    frame();
    input_.pointerUp(kFinger, at);
    frame();
  }

  void drag(Vec2 from, Vec2 to, int frames) {
    input_.pointerDown(kFinger, from);
    frame();
    for (int i = 1; i <= frames && report_.ok; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      input_.pointerMove(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      frame();
    }
    input_.pointerUp(kFinger, to);
    frame();
  }

  void rest(int frames) {
    for (int i = 0; i < frames && report_.ok; ++i) frame();
  }

  Vec2 randomScreenPoint() {
    const Vec2 size = runtime_.screenSize();
    return {random_.range(0.0f, size.x - 1), random_.range(0.0f, size.y - 1)};
  }

  void frame() {
    if (!report_.ok) return;
    runtime_.tick();
    ++report_.frames;
    check();
    if (report_.ok) followTheChildHome();
  }

  // Once the child has left a place that saves (through a door or a button), it comes back a
  // little later; then every prop the saver lists must stand where the file says.
  void followTheChildHome() {
    Scene& scene = runtime_.scene();
    const double now = scene.time().time();
    if (scene.name() != home_) {
      if (homeSaves_ && scene.name() != kLoadingScene && now - arrivedAt_ > kAwaySeconds) {
        if (!runtime_.loadScene(home_)) return fail("could not come back to " + home_);
        measurePlace();
      }
      return;
    }
    if (restoreDue_ && now - arrivedAt_ >= kRestoreCheckAfter) {
      restoreDue_ = false;
      checkRestoredPlace();
    }
  }

  void checkRestoredPlace() {
    const StateSaverAndLoader* saver = StateSaverAndLoader::instance.get();
    DataFolder* folder = runtime_.dataFolder();
    if (!saver || !folder) return;
    const auto data = readSaveFile(*folder, saveFileName(home_));
    if (!data) return fail("the saved arrangement of " + home_ + " cannot be read after leaving it");
    for (std::size_t j = 0; j < saver->arrayOfObjectStateToSave.size(); ++j) {
      const Interactable* prop = saver->arrayOfObjectStateToSave[j].get();
      if (!prop || j >= data->arrayOfPositionsX.size() || j >= data->arrayOfPositionsY.size()) continue;
      const SceneObject& object = prop->object();
      // A prop its landing moves on from the restored place is judged by the rest check.
      if (!object.activeSelf() || &object == ItemMover::selectedItem.get() ||
          runtime_.scene().tweens().playingCount(&object) > 0)
        continue;
      const Vec3 at = object.localPosition();
      if (std::abs(at.x - data->arrayOfPositionsX[j]) > kPlaceTolerance ||
          std::abs(at.y - data->arrayOfPositionsY[j]) > kPlaceTolerance) {
        return fail(object.path() + " stands at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                    ") after coming back, not where the save file has it (" +
                    std::to_string(data->arrayOfPositionsX[j]) + ", " +
                    std::to_string(data->arrayOfPositionsY[j]) + ")");
      }
    }
    ++report_.restoresChecked;
  }

  // The place the monkey plays may lead to another (a door, a menu button); each place is held
  // to its own size.
  void measurePlace() {
    placeName_ = runtime_.scene().name();
    objectLimit_ = runtime_.scene().objectCount() * 2 + 200;
    arrivedAt_ = runtime_.scene().time().time();
    if (placeName_ != home_) return;
    DataFolder* folder = runtime_.dataFolder();
    homeSaves_ = StateSaverAndLoader::instance.get() != nullptr && folder;
    restoreDue_ = homeSaves_ && folder->exists(saveFileName(home_));
  }

  void check() {
    Scene& scene = runtime_.scene();
    if (scene.name() != placeName_) measurePlace();
    if (scene.objectCount() > objectLimit_) {
      return fail("the place holds " + std::to_string(scene.objectCount()) + " objects, more than the " +
                  std::to_string(objectLimit_) + " it may grow to");
    }
    const double now = scene.time().time();
    const SceneObject* carried = ItemMover::selectedItem.get();
    std::unordered_map<const Interactable*, Restless> stillRestless;
    for (const Interactable* prop : scene.findComponents<Interactable>()) {
      const SceneObject& object = prop->object();
      auto known = restless_.find(prop);
      if (&object == carried) continue;
      if (atRest(object)) {
        // A prop that starts moving again a moment after it stopped is still the same landing.
        if (known != restless_.end() && now - known->second.lastSeen < kSettleTime)
          stillRestless.emplace(prop, known->second);
        continue;
      }
      const Restless episode{known == restless_.end() ? now : known->second.since, now};
      if (now - episode.since > kRestDeadline) {
        return fail(object.path() + " has not come to rest " +
                    std::to_string(static_cast<int>(kRestDeadline)) + " s after it was let go" +
                    (onDragLayer(object) ? " (a sprite is still on " + std::string(kDragLayer) + ")" : ""));
      }
      stillRestless.emplace(prop, episode);
    }
    restless_ = std::move(stillRestless);
  }

  bool atRest(const SceneObject& object) {
    return runtime_.scene().tweens().playingCount(&object) == 0 && !onDragLayer(object);
  }

  static bool onDragLayer(const SceneObject& object) {
    for (const SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>())
      if (sprite->sortingLayerName == kDragLayer) return true;
    return false;
  }

  void fail(const std::string& why) {
    std::ostringstream text;
    text << "step " << report_.steps << " at " << runtime_.scene().time().time() << " s: " << why;
    report_.ok = false;
    report_.failure = text.str();
  }

  Runtime& runtime_;
  Input& input_;
  Random random_;
  std::size_t objectLimit_;
  std::string placeName_;
  std::string home_;  // the place the monkey started in
  bool homeSaves_ = false;
  bool restoreDue_ = false;
  double arrivedAt_ = 0;
  // Since when a prop has been moving (or left on the drag layer), and when it last was.
  struct Restless {
    double since;
    double lastSeen;
  };
  std::unordered_map<const Interactable*, Restless> restless_;
  MonkeyReport report_;
};

}  // namespace

MonkeyReport runMonkey(Runtime& runtime, Input& input, double seconds, std::uint64_t seed) {
  return Monkey(runtime, input, seed).run(seconds);
}

}  // namespace playtown
