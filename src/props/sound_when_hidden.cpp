/*
 * Plays its clip each time the component is disabled, except when the object itself is being
 * destroyed.
 */
#include "props/sound_when_hidden.h"

#include "core/sound_manager.h"
#include "platform/scene_object.h"

namespace playtown {

void SoundWhenHidden::describe(TypeBuilder<SoundWhenHidden>& t) { t.field("sound", &SoundWhenHidden::sound); }

std::string SoundWhenHidden::validate() const {
  if (!sound) return "sound names the clip played when this object is hidden";
  return {};
}

void SoundWhenHidden::onDisable() {
  // Destruction disables the component as well, and that must stay silent.
  if (object().isDestroyed()) return;
  playEffect(sound);
}

}  // namespace playtown

using playtown::SoundWhenHidden;
PLAYTOWN_REGISTER_COMPONENT(SoundWhenHidden)
