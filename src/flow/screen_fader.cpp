/*
 * Moves one opacity value toward clear or opaque each frame and copies it to a screen overlay.
 * Other code steers it by writing FadingDirection; update() does the rest and holds at either end.
 */
#include "flow/screen_fader.h"

#include <algorithm>

#include "flow/leave_scene.h"
#include "platform/render/screen_overlay.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace playtown {

void ScreenFader::describe(TypeBuilder<ScreenFader>& t) {
  t.field("FadingTexture", &ScreenFader::FadingTexture)
      .field("FadingSpeed", &ScreenFader::FadingSpeed)
      .field("a", &ScreenFader::a)
      .field("Depth", &ScreenFader::Depth)
      .field("FadingDirection", &ScreenFader::FadingDirection)
      .operation("sceneLoaded", &ScreenFader::sceneLoaded);
}

void ScreenFader::awake() {
  instance = this;
  // Every scene holds a fader, so every scene can be left the same way, the place's more-games
  // button included.
  installLeaveSceneHook();
  overlay_ = object().getComponent<ScreenOverlay>();
  if (!overlay_) {
    ScreenOverlay& added = object().addComponent<ScreenOverlay>();
    // Only an added overlay is made white. One from the scene keeps its tint, since paint()
    // overwrites just the alpha.
    added.color = {1, 1, 1, 1};
    overlay_ = &added;
  }
  paint();
}

void ScreenFader::update() {
  const float step = static_cast<float>(FadingDirection) * FadingSpeed * scene().time().unscaledDeltaTime();
  // At speed 0.8 a 0.02 s frame gives a step of 0.016, applied twice: 0.032 in all.
  for (int pass = 0; pass < kPassesPerFrame; ++pass) a = std::clamp(a + step, 0.0f, 1.0f);
  paint();
}

void ScreenFader::paint() {
  // A scene file can set `a` directly, so it is clamped here too.
  a = std::clamp(a, 0.0f, 1.0f);
  if (!overlay_) return;
  overlay_->texture = FadingTexture;
  overlay_->depth = Depth;
  overlay_->color.a = a;
}

}  // namespace playtown

using playtown::ScreenFader;
PLAYTOWN_REGISTER_COMPONENT(ScreenFader)
