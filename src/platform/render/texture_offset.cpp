/*
 * Registers the offset and gives scripts one to write to; on() looks for an existing component
 * first, so repeated calls share it.
 */
#include "platform/render/texture_offset.h"

namespace playtown {

void TextureOffset::describe(TypeBuilder<TextureOffset>& t) { t.field("offset", &TextureOffset::offset); }

TextureOffset& TextureOffset::on(SceneObject& object) {
  if (TextureOffset* existing = object.getComponent<TextureOffset>()) return *existing;
  return object.addComponent<TextureOffset>();
}

}  // namespace playtown

using playtown::TextureOffset;
PLAYTOWN_REGISTER_COMPONENT(TextureOffset)
