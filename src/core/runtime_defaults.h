#pragma once
// What a game component reads from the runtime it runs in, with the stand-in a scene outside a
// runtime (a test building one by hand) uses instead.
#include "platform/random.h"

namespace playtown {

class Component;

// The runtime's generator, seeded and replayable; else the process-wide one.
Random& randomOf(const Component& component);

// Half the screen's height in pixels; else half the default window's, 720 pixels high.
float halfScreenHeightOf(const Component& component);

}  // namespace playtown
