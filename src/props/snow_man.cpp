#include "props/snow_man.h"

#include "core/game_manager.h"
#include "core/interactable.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/scene.h"
#include "props/drag_takeover.h"

namespace playtown {

void SnowMan::describe(TypeBuilder<SnowMan>& t) { t.field("tmp", &SnowMan::tmp); }

std::string SnowMan::validate() const {
  if (!object().getComponent<Interactable>()) return "a snowman piece needs an Interactable on its object";
  return {};
}

void SnowMan::onCollisionEnter2D(Collider2D& other) {
  SceneObject& body = other.object();
  if (!body.compareTag("Body")) return;
  logDebug("collided");
  auto* piece = object().getComponent<Interactable>();
  // Only the piece in the finger settles: a settled piece does not end the drag of another prop
  // that touches the body.
  if (object().parent() || !piece || !takeOverDrag(*piece)) return;
  tmp = &body;
  const Vec3 to = body.position() + kOnBody;
  scene().tweens().move(object(), {to.x, to.y, 0}, GameManager::gameSpeed);
}

}  // namespace playtown

using playtown::SnowMan;
PLAYTOWN_REGISTER_COMPONENT(SnowMan)
