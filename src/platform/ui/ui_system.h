#pragma once
// The UI's pointer handling: which widget is under a screen point, which one is selected, and
// taps routed to buttons and sliders. Add it to the runtime after the Input: each frame, once
// the Input has turned its events into touches, the UI system
//   - presses the Button or Slider under a touch that begins on a hit-target graphic (the
//     topmost one; canvases on top first, then the later graphic of a canvas), which becomes
//     the selected object;
//   - shows a pressed button as pressed while that finger is over it, and clicks it when the
//     finger lifts over it; a cancelled touch or a lift elsewhere clicks nothing;
//   - drags a pressed slider's value with the finger until it lifts.
// A button that is not interactable (or inactive) is hit like any graphic, so it still blocks
// what is below it and counts as over UI, but pressing it does nothing.
//
// It also answers Input::isPointerOverUi for the game.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/system.h"

namespace playtown {

class Input;
class Runtime;
class Scene;
class SceneObject;
class Canvas;
class Graphic;
class Button;
class Slider;
struct Touch;

struct UiHit {
  Graphic* graphic = nullptr;  // nullptr: no hit target under the point
  Canvas* canvas = nullptr;    // the canvas that draws it
  explicit operator bool() const { return graphic != nullptr; }
};

class UiSystem : public System {
 public:
  // Installs the UI hit test in the input. The input may outlive this system (its test then
  // reports nothing over UI) and this system may outlive the input.
  UiSystem(Scene& scene, Input& input);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The topmost graphic that takes hits (raycastTarget, active, enabled, on an active canvas)
  // at a screen point (pixels, origin bottom-left, y up).
  UiHit hitTest(Vec2 screen) const;
  bool isOverUi(Vec2 screen) const { return static_cast<bool>(hitTest(screen)); }
  // Every hit target under the point, topmost first.
  std::vector<UiHit> hitTestAll(Vec2 screen) const;

  // The object of the button or slider pressed last (or selected by code); nullptr after a
  // press that lands on no button or slider, or once the object is gone.
  SceneObject* selected() const { return selected_.get(); }
  void setSelected(SceneObject* object) { selected_.reset(object); }

  // The button a finger holds down now, if any (for tests and the state dump).
  Button* pressedButton() const;

  void beforeFrame(Scene& scene) override;
  void sceneWillUnload(Scene& scene) override;

 private:
  struct Press {
    std::int64_t pointer = 0;
    Ref<Button> button;
    Ref<Slider> slider;
    float grip = 0;  // slider: how far right of the finger the handle's centre was held
  };

  void begin(const Touch& touch);
  void follow(Press& press, const Touch& touch);
  void end(Press& press, const Touch& touch);
  bool overButton(const Button& button, Vec2 screen) const;
  void release(Press& press);

  Scene& scene_;
  Input& input_;
  std::shared_ptr<const UiSystem*> self_;  // what the input's hit test sees; cleared on destruction
  std::vector<Press> presses_;
  Ref<SceneObject> selected_;
};

// Gives a runtime its pointer handling: an Input (added first when it has none) and a UiSystem
// after it. Returns the UI system, the existing one if there is one already.
UiSystem& addUiSystem(Runtime& runtime);

}  // namespace playtown
