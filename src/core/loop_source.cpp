/*
 * Gives an object its own looping audio source, reusing the one already there, and later silences
 * it.
 */
#include "core/loop_source.h"

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/scene_object.h"

namespace playtown {

void useOwnLoopSource(SceneObject& object, Ref<AudioSource>& source, float volume) {
  // A source on another object counts as none here, so the two objects never end up sharing one.
  if (!source || &source->object() != &object) {
    auto added = std::make_unique<AudioSource>();
    added->playOnAwake = false;
    added->loop = true;
    source = static_cast<AudioSource*>(&object.addComponent(std::move(added)));
  }
  source->setVolume(volume);
}

void stopLoopSource(AudioSource* source) {
  if (!source) return;
  source->stop();
  source->clip.reset();
}

}  // namespace playtown
