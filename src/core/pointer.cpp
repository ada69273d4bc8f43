/*
 * Reads the pointer from the runtime's input, or takes the caller's fallback without one.
 */
#include "core/pointer.h"

#include "platform/input/input.h"
#include "platform/runtime.h"

namespace playtown {

Vec3 pointerOnScreen(const Runtime& runtime, Vec2 fallback) {
  const Input* input = runtime.system<Input>();
  return Vec3(input ? input->mousePosition() : fallback, 0);
}

}  // namespace playtown
