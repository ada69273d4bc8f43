/*
 * Makes an eye blink through two methods that schedule each other by name: the lid is hidden for a
 * random time between minDelay and maxDelay, then shown for a quarter of a second. start sets the
 * cycle going, and each step has to schedule the next or the blinking ends.
 */
#include "characters/eye_script.h"

#include "core/runtime_defaults.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"
#include "platform/ui/image.h"

namespace playtown {

namespace {

constexpr float kClosedSeconds = 0.25f;

}  // namespace

void EyeScript::describe(TypeBuilder<EyeScript>& t) {
  t.field("minDelay", &EyeScript::minDelay)
      .field("maxDelay", &EyeScript::maxDelay)
      .field("IsSpriteRendererBased", &EyeScript::IsSpriteRendererBased)
      .field("IsImageBased", &EyeScript::IsImageBased)
      .operation("OpenEyeLid", &EyeScript::OpenEyeLid)
      .operation("CloseEyeLid", &EyeScript::CloseEyeLid);
}

std::string EyeScript::validate() const {
  if (IsSpriteRendererBased && !object().getComponent<SpriteRenderer>())
    return "IsSpriteRendererBased is set but the object has no SpriteRenderer";
  // The sprite flag wins when both are set, here as in showEyeLid, so an Image is not asked for
  // then.
  if (!IsSpriteRendererBased && IsImageBased && !object().getComponent<Image>())
    return "IsImageBased is set but the object has no Image";
  return {};
}

void EyeScript::start() { OpenEyeLid(); }

void EyeScript::OpenEyeLid() {
  showEyeLid(false);
  Random& random = randomOf(*this);
  invoke("CloseEyeLid", random.range(minDelay, maxDelay));
}

void EyeScript::CloseEyeLid() {
  showEyeLid(true);
  invoke("OpenEyeLid", kClosedSeconds);
}

void EyeScript::showEyeLid(bool shown) {
  // With neither flag set the timers keep running but nothing on screen changes.
  if (IsSpriteRendererBased) {
    if (auto* sprite = object().getComponent<SpriteRenderer>()) sprite->setEnabled(shown);
  } else if (IsImageBased) {
    if (auto* image = object().getComponent<Image>()) image->setEnabled(shown);
  }
}

}  // namespace playtown

using playtown::EyeScript;
PLAYTOWN_REGISTER_COMPONENT(EyeScript)
