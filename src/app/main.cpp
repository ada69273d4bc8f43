// playtown: the game in a window, or headless at a fixed frame time for tests and scripts.
// docs/scripting.md is the command line's reference.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_host.h"
#include "app/host.h"
#include "app/startup_clock.h"
#include "app/window_host.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "platform/sdl/backend.h"

using namespace playtown;

int main(int argc, char** argv) {
  processStart();
  std::string error;
  auto commandLine = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!commandLine) {
    std::cerr << "playtown: " << error << '\n';
    return 2;
  }
  if (commandLine->help) {
    std::cout << commandLineHelp();
    return 0;
  }
  playtown::random().reseed(commandLine->seed);
  if (commandLine->listScenes || commandLine->validate) {
    // Neither touches the player's data: nothing is saved and nothing is sent.
    CommandLine inspect = *commandLine;
    inspect.dataDir.clear();
    Runtime runtime(runtimeOptions(inspect, nullptr));
    if (commandLine->listScenes) return listScenes(runtime, std::cout);
    return validateScenes(runtime, commandLine->validateScenes, std::cout, std::cerr);
  }
  if (commandLine->headless) return runHeadless(*commandLine, sdlBackend(), std::cerr);
  return runWindow(*commandLine, sdlBackend(), std::cerr);
}
