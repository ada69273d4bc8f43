#pragma once
// The window host: the game in a resizable window at the display's refresh rate (the renderer waits
// for vertical sync), the scene letterboxed to its 16:9 shape, F11 switching full screen, the mouse
// and fingers fed to the Input, and a clean quit when the window closes or the game asks to quit.
#include <iosfwd>

#include "app/command_line.h"

namespace playtown {

// The exit code: 0 after a normal quit; 1 with the reason on `err` when there is no display
// (pointing to --headless) or the start scene does not load.
class Backend;

int runWindow(const CommandLine& commandLine, Backend& backend, std::ostream& err);

}  // namespace playtown
