#pragma once
// Raw input as the window reports it, before any scene sees it. Coordinates are in output
// pixels (the same pixels Graphics draws in), origin top-left, y down.
#include <cstdint>
#include <string>

namespace playtown {

struct WindowEvent {
  // WillEnterBackground: the phone is about to put the app in the background (it may be ended
  // there without another word).
  enum class Kind {
    Quit,
    Resized,
    MouseDown,
    MouseUp,
    MouseMove,
    FingerDown,
    FingerUp,
    FingerMove,
    KeyDown,
    WillEnterBackground
  };
  Kind kind = Kind::Quit;
  float x = 0, y = 0;         // mouse and finger events
  std::int64_t fingerId = 0;  // finger events: stable from down to up
  int button = 0;             // mouse events: 1 primary, 2 middle, 3 secondary; on a move the
                              // lowest button held, 0 for none
  std::string key{};          // KeyDown: the key's name as SDL spells it ("F11", "Escape", "A")
  int width = 0, height = 0;  // Resized: the new output size in pixels
};

}  // namespace playtown
