/*
 * Turns the frame's touches into presses on buttons and sliders. beforeFrame drops presses whose
 * touch has vanished, then sends each touch to begin, follow or end according to its phase; a
 * Press, matched by pointer id, carries the state between frames. Hit testing finds the top
 * graphic, and controlOf climbs from it to the control that owns it. Controls are held through Ref
 * and looked up again at each use, since they may go away during a press.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace playtown {
namespace {

// The control a press on this object reaches: the nearest button or slider on it or above it,
// up to its canvas.
struct Control {
  Button* button = nullptr;
  Slider* slider = nullptr;
};

Control controlOf(SceneObject& hit, const Canvas& canvas) {
  for (SceneObject* o = &hit; o; o = o->parent()) {
    if (auto* b = o->getComponent<Button>()) return {b, nullptr};
    if (auto* s = o->getComponent<Slider>()) return {nullptr, s};
    // Checked after the lookups, so a control on the canvas object itself still counts.
    if (o == &canvas.object()) break;
  }
  return {};
}

bool pressable(const Button& b) { return b.interactable && b.isActiveAndEnabled(); }
bool pressable(const Slider& s) { return s.interactable && s.isActiveAndEnabled(); }

}  // namespace

UiSystem::UiSystem(Scene& scene, Input& input)
    : scene_(scene), input_(input), self_(std::make_shared<const UiSystem*>(this)) {
  // The input's callback holds only a weak pointer to a shared cell containing this system's
  // address. Once the system is destroyed the lock fails, and the destructor also nulls the cell
  // for a callback that has it locked at that moment, so the test answers false in both cases.
  std::weak_ptr<const UiSystem*> self = self_;
  input_.setUiHitTest([self](Vec2 screen) {
    auto alive = self.lock();
    return alive && *alive && (*alive)->isOverUi(screen);
  });
}

UiSystem::~UiSystem() { *self_ = nullptr; }

std::vector<UiHit> UiSystem::hitTestAll(Vec2 screen) const {
  std::vector<UiHit> hits;
  const Vec2 size = uiScreenSize(scene_);
  const std::vector<Canvas*> canvases = canvasesInDrawOrder(scene_);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // Marks where this canvas's hits begin, so only they are reversed: A, B, C in drawing order
    // become C, B, A behind the hits of canvases above.
    const std::size_t first = hits.size();
    (*it)->forEachGraphic(size, [&](Graphic& g, const UiLayout& layout) {
      if (g.raycastTarget && g.isActiveAndEnabled() && g.hitBy(layout, screen)) hits.push_back({&g, *it});
    });
    // Within a canvas later graphics draw on top.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
  }
  return hits;
}

UiHit UiSystem::hitTest(Vec2 screen) const {
  const Vec2 size = uiScreenSize(scene_);
  const std::vector<Canvas*> canvases = canvasesInDrawOrder(scene_);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    UiHit top;
    (*it)->forEachGraphic(size, [&](Graphic& g, const UiLayout& layout) {
      // Each later hit overwrites the earlier one, leaving the graphic drawn last.
      if (g.raycastTarget && g.isActiveAndEnabled() && g.hitBy(layout, screen)) top = {&g, *it};
    });
    if (top) return top;
  }
  return {};
}

Button* UiSystem::pressedButton() const {
  for (const Press& p : presses_)
    if (Button* b = p.button.get(); b && b->isPressed()) return b;
  return nullptr;
}

void UiSystem::beforeFrame(Scene&) {
  const std::vector<Touch>& touches = input_.touches();
  // A press whose touch is gone (the scene changed under it, or the input was reset) is
  // released without a click.
  std::erase_if(presses_, [&](Press& p) {
    bool present =
        std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.pointer == p.pointer; });
    if (!present) release(p);
    return !present;
  });
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      begin(touch);
      continue;
    }
    auto press = std::find_if(presses_.begin(), presses_.end(),
                              [&](const Press& p) { return p.pointer == touch.pointer; });
    if (press == presses_.end()) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // Copied out first: a click may load a scene or press again, changing presses_.
      Press ended = *press;
      presses_.erase(press);
      end(ended, touch);
    } else {
      follow(*press, touch);
    }
  }
}

void UiSystem::begin(const Touch& touch) {
  const UiHit hit = hitTest(touch.position);
  Control control = hit ? controlOf(hit.graphic->object(), *hit.canvas) : Control{};
  // A control that cannot be pressed is dropped without looking further up, so a disabled button
  // inside a slider does not pass the press on to it.
  if (control.button && !pressable(*control.button)) control.button = nullptr;
  if (control.slider && !pressable(*control.slider)) control.slider = nullptr;
  if (!control.button && !control.slider) {
    selected_.reset();
    return;
  }
  Press press;
  press.pointer = touch.pointer;
  if (control.button) {
    press.button.reset(control.button);
    control.button->pressed_ = true;
    selected_.reset(&control.button->object());
  } else {
    Slider& slider = *control.slider;
    press.slider.reset(&slider);
    selected_.reset(&slider.object());
    const UiLayout layout = uiLayoutOf(slider.object(), uiScreenSize(scene_));
    // A press on the handle records the grip and leaves the value alone; elsewhere on the track
    // the value jumps at once and the grip stays 0.
    if (slider.isHandle(hit.graphic->object()))
      press.grip = slider.gripAt(layout, touch.position);
    else
      slider.setValue(slider.valueAt(layout, touch.position, 0));
  }
  presses_.push_back(press);
}

void UiSystem::follow(Press& press, const Touch& touch) {
  if (Button* b = press.button.get()) {
    // Worked out again on each follow, so sliding off shows the button released and sliding back
    // shows it pressed.
    b->pressed_ = pressable(*b) && overButton(*b, touch.position);
  } else if (Slider* s = press.slider.get(); s && pressable(*s) && touch.phase == TouchPhase::Moved) {
    s->setValue(s->valueAt(uiLayoutOf(s->object(), uiScreenSize(scene_)), touch.position, press.grip));
  }
}

void UiSystem::end(Press& press, const Touch& touch) {
  Button* b = press.button.get();
  if (!b) return;
  // Decided before the release, while the press is intact. The click comes last because its
  // handlers may destroy the button or change the scene; by then the button already shows as
  // released.
  const bool clicks = touch.phase == TouchPhase::Ended && pressable(*b) && overButton(*b, touch.position);
  release(press);
  if (clicks) b->click();
}

bool UiSystem::overButton(const Button& button, Vec2 screen) const {
  // Uses the full hit test instead of the button's own rectangle, so a graphic covering the button
  // stops the click, while a child graphic of the button counts as the button.
  const UiHit hit = hitTest(screen);
  if (!hit) return false;
  const Control control = controlOf(hit.graphic->object(), *hit.canvas);
  return control.button == &button;
}

void UiSystem::release(Press& press) {
  if (Button* b = press.button.get()) b->pressed_ = false;
}

void UiSystem::sceneWillUnload(Scene&) {
  for (Press& p : presses_) release(p);
  presses_.clear();
  selected_.reset();
}

UiSystem& addUiSystem(Runtime& runtime) {
  // Makes repeated calls harmless: a second one returns the same system and adds nothing.
  if (UiSystem* existing = runtime.system<UiSystem>()) return *existing;
  Input* input = runtime.system<Input>();
  if (!input) input = &runtime.addSystem(std::make_unique<Input>());
  return runtime.addSystem(std::make_unique<UiSystem>(runtime.scene(), *input));
}

}  // namespace playtown
