/*
 * Turns one SDL event into a WindowEvent, or into nothing when it is of no interest. Mouse and
 * finger positions arrive in different units and both leave in output pixels, using the EventScale
 * the caller measured.
 */
#include "platform/sdl/sdl_events.h"

namespace playtown {
namespace {

// With several buttons held the lowest number wins: left and right together give left. 0 means
// none is held.
int lowestHeldButton(Uint32 state) {
  for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
    if (state & SDL_BUTTON(button)) return button;
  }
  return 0;
}

// Mouse positions come in window points: x = 100 at 2 pixels per point becomes 200.
WindowEvent mouseEvent(WindowEvent::Kind kind, Sint32 x, Sint32 y, int button, const EventScale& scale) {
  WindowEvent e;
  e.kind = kind;
  e.x = static_cast<float>(x) * scale.pixelsPerPointX;
  e.y = static_cast<float>(y) * scale.pixelsPerPointY;
  e.button = button;
  return e;
}

// Finger positions come as fractions of the window: 0.5 across an output 1600 wide becomes 800.
WindowEvent fingerEvent(WindowEvent::Kind kind, const SDL_TouchFingerEvent& finger, const EventScale& scale) {
  WindowEvent e;
  e.kind = kind;
  e.x = finger.x * static_cast<float>(scale.outputWidth);
  e.y = finger.y * static_cast<float>(scale.outputHeight);
  e.fingerId = static_cast<std::int64_t>(finger.fingerId);
  return e;
}

}  // namespace

std::optional<WindowEvent> translateEvent(const SDL_Event& event, const EventScale& scale) {
  using Kind = WindowEvent::Kind;
  switch (event.type) {
    case SDL_QUIT:
      return WindowEvent{.kind = Kind::Quit};
    case SDL_APP_WILLENTERBACKGROUND:
      return WindowEvent{.kind = Kind::WillEnterBackground};
    case SDL_WINDOWEVENT:
      // SDL sends this one for every size change, including those made by the program;
      // SDL_WINDOWEVENT_RESIZED may follow it and would report the same change twice.
      if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return std::nullopt;
      return WindowEvent{.kind = Kind::Resized, .width = scale.outputWidth, .height = scale.outputHeight};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also imitates a mouse for touches; the finger events already cover those, so one tap
      // is not handled twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return mouseEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, event.button.x,
                        event.button.y, event.button.button, scale);
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return mouseEvent(Kind::MouseMove, event.motion.x, event.motion.y, lowestHeldButton(event.motion.state),
                        scale);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // The reverse case: touches imitated from the mouse.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      return fingerEvent(event.type == SDL_FINGERDOWN ? Kind::FingerDown
                         : event.type == SDL_FINGERUP ? Kind::FingerUp
                                                      : Kind::FingerMove,
                         event.tfinger, scale);
    case SDL_KEYDOWN: {
      const char* name = SDL_GetKeyName(event.key.keysym.sym);
      // Auto-repeat is dropped, so holding a key gives one KeyDown. Keys without a name are
      // dropped too, as the name is all the event carries.
      if (event.key.repeat || !name || !*name) return std::nullopt;
      return WindowEvent{.kind = Kind::KeyDown, .key = name};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace playtown
