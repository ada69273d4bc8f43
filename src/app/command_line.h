#pragma once
// The playtown command line. `playtown --help` prints the same list.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace playtown {

struct CommandLine {
  bool headless = false;
  bool listScenes = false;
  bool help = false;
  bool validate = false;                    // check scene files and exit
  std::vector<std::string> validateScenes;  // empty with --validate: every shipped scene
  std::string scene;                        // empty: the default scene
  std::optional<int> frames;
  std::optional<double> seconds;
  std::string script;      // headless: a JSON list of steps to play
  std::string dump;        // headless: the state dump written at the end
  std::string screenshot;  // headless: the PNG written at the end
  int width = 1280,
      height = 720;     // --size: the headless frame, or the window's first size
  std::string dataDir;  // empty: the user's data folder in a window, none headless
  std::string assetRoot;
  std::uint64_t seed = 1;
  float frameTime = 1.0f / 60.0f;
  bool offline = false;          // the device reports no network
  std::string ads;               // --ads house|none; empty: house ads in the window, none headless or offline
  std::optional<double> monkey;  // headless: seconds of random play, checked after every frame
  bool timing = false;           // print the time from start to the first frame drawn
};

// Parses argv; on error returns nullopt with the reason.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string* error);
const char* commandLineHelp();

}  // namespace playtown
