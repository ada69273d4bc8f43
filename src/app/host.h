#pragma once
// What the window host and the headless host share: the runtime the command line asks for, the
// systems every run adds, the start scene, and the scene-file commands (--list-scenes,
// --validate).
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/runtime.h"

namespace playtown {

class AudioDevice;
class AudioSystem;
class Backend;
class Graphics;
class Input;
class SceneRenderer;
class UiSystem;

// The scene a run opens when no --scene is given.
constexpr const char* kDefaultScene = "MainMenu";

// A window run (given its backend) keeps its preferences in the player's data folder unless
// --data-dir says otherwise; a headless run (nullptr) keeps everything in memory unless given
// one, so a script replays the same whatever the player has saved.
RuntimeOptions runtimeOptions(const CommandLine& commandLine, Backend* window);

struct HostSystems {
  Input& input;
  UiSystem& ui;
  AudioSystem& audio;
  SceneRenderer* renderer;  // nullptr without something to draw into
};

// Adds the systems in frame order: the input first (it turns pointer events into this frame's
// touches), then the UI (which reads those touches and answers whether a pointer is over it),
// physics and the presses on colliders (a press over the UI is the UI's), animation, the sound, and
// the scene renderer when there is a Graphics to draw into.
HostSystems addHostSystems(Runtime& runtime, std::unique_ptr<AudioDevice> audio, Graphics* graphics);

// Puts the ads the command line asks for behind the ads service: --ads house|none; without it
// house ads in a window and none headless; none whenever the run is --offline.
void chooseAds(Runtime& runtime, const CommandLine& commandLine, bool window);

// Loads the start scene (kDefaultScene when `name` is empty). On failure writes why to `err`: an
// unknown scene, the default scene not shipped yet, or the file and place of a content error.
bool loadStartScene(Runtime& runtime, const std::string& name, std::ostream& err);

// --list-scenes: the shipped scene names, one a line.
int listScenes(Runtime& runtime, std::ostream& out);
// --validate: loads each named scene (every shipped one when `names` is empty) and reports each
// error with its file and JSON path; 1 when any scene fails or there is none to check.
int validateScenes(Runtime& runtime, std::vector<std::string> names, std::ostream& out, std::ostream& err);

}  // namespace playtown
