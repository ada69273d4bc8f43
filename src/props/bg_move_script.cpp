/*
 * Scrolls by writing the scene time multiplied by scrollSpeed into the object's horizontal texture
 * offset each frame, once startScroll is set and start() has found a sprite renderer.
 */
#include "props/bg_move_script.h"

#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_offset.h"
#include "platform/scene.h"

namespace playtown {

void BGMoveScript::describe(TypeBuilder<BGMoveScript>& t) {
  t.field("scrollSpeed", &BGMoveScript::scrollSpeed)
      .field("rend", &BGMoveScript::rend)
      .field("startScroll", &BGMoveScript::startScroll);
}

void BGMoveScript::start() { rend = object().getComponent<SpriteRenderer>(); }

void BGMoveScript::update() {
  if (!startScroll || !rend) return;
  // Derived from the total time, not summed per frame: at speed 0.5, 10 seconds give 5.
  const double offset = scene().time().time() * scrollSpeed;
  TextureOffset::on(object()).offset = {static_cast<float>(offset), 0};
}

}  // namespace playtown

using playtown::BGMoveScript;
PLAYTOWN_REGISTER_COMPONENT(BGMoveScript)
