#pragma once
// The looping sound sources of looping props, holders and the sound manager.
#include "platform/handle.h"

namespace playtown {

class AudioSource;
class SceneObject;

// Makes `source` a looping source on `object` at `volume`: the one it already names when that is
// on `object` (a copy of a started prop carries its own; adding one more at every copy would pile
// them up), else a new one added to `object`.
void useOwnLoopSource(SceneObject& object, Ref<AudioSource>& source, float volume);
// Stops a looping source and lets go of its clip, so nothing restarts the old loop; nothing
// without a source.
void stopLoopSource(AudioSource* source);

}  // namespace playtown
