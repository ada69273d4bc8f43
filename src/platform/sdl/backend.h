#pragma once
// The desktop's backend on SDL2: its display, sound and data folder. No SDL type shows here, so
// main() and the tests include this and nothing else of SDL's.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"

namespace playtown {

// The backend the desktop program hands its hosts; one for the whole run.
Backend& sdlBackend();

// A window with an accelerated, vsynced renderer, or a software one where that fails. Without a
// display: nullptr and an error that says so and suggests --headless.
std::unique_ptr<DisplayBackend> createWindowBackend(const WindowOptions& options, std::string* error);

// An offscreen frame of width x height pixels drawn by SDL's software renderer. Needs no
// display and no sound device. nullptr for a size that is not positive.
std::unique_ptr<DisplayBackend> createHeadlessBackend(int width, int height, std::string* error);

// SDL_mixer on the default sound device: 44.1 kHz stereo, WAV and OGG. Only one at a time.
// nullptr with the reason when no device opens, so the caller can record sounds instead.
std::unique_ptr<AudioDevice> createMixerAudioDevice(std::string* error);

// SDL's per-user preference folder for the game (created if missing; on Linux
// $XDG_DATA_HOME/Playtown/playtown). When SDL cannot tell, $HOME/.local/share/Playtown/playtown,
// and
// without a home folder ./playtown-data.
std::filesystem::path defaultDataDirectory();

// The first haptic device that can rumble, as a function playing one short rumble (true when it
// played); nullptr when there is none, so vibration stays a log line.
std::function<bool()> openHapticRumble();

}  // namespace playtown
