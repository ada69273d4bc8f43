#pragma once
// The headless host: the game without a window at a fixed frame time. It runs a number of frames or
// seconds, or plays a script (docs/scripting.md), then writes the state dump and the screenshot the
// command line asks for. Pictures are drawn offscreen by SDL's software renderer, so it needs no
// display; sound is recorded, not played.
#include <iosfwd>

#include "app/command_line.h"

namespace playtown {

// The exit code: 0 when the run went through, 1 with the reason on `err` otherwise (an unknown
// scene, a bad scene or script file, a failed step, a file that cannot be written).
class Backend;

// The backend gives the offscreen frame of a run that may take a picture; sound is recorded.
int runHeadless(const CommandLine& commandLine, Backend& backend, std::ostream& err);

}  // namespace playtown
