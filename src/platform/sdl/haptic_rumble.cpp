/*
 * Looks for the first haptic device that opens and can rumble, and wraps it in a function that
 * plays half strength for 200 milliseconds.
 */
#include <SDL.h>

#include <memory>

#include "platform/log.h"
#include "platform/sdl/backend.h"

namespace playtown {

std::function<bool()> openHapticRumble() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* opened = SDL_HapticOpen(i);
    if (!opened) continue;
    if (SDL_HapticRumbleSupported(opened) == SDL_TRUE && SDL_HapticRumbleInit(opened) == 0) {
      // std::function must be copyable, so copies share the device; it closes when the last one
      // goes.
      std::shared_ptr<SDL_Haptic> haptic(opened, SDL_HapticClose);
      logInfo(std::string("device: vibration through ") +
              (SDL_HapticName(i) ? SDL_HapticName(i) : "a rumble device"));
      // A short, soft buzz: a switch being felt, not an alarm.
      return [haptic] { return SDL_HapticRumblePlay(haptic.get(), 0.5f, 200) == 0; };
    }
    SDL_HapticClose(opened);
  }
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

}  // namespace playtown
