#include "core/runtime_defaults.h"

#include "platform/runtime.h"

namespace playtown {

Random& randomOf(const Component& component) {
  return component.scene().hasRuntime() ? component.runtime().random() : playtown::random();
}

float halfScreenHeightOf(const Component& component) {
  // Without a runtime this gives 360.
  return (component.scene().hasRuntime() ? component.runtime().screenSize().y : 720.0f) * 0.5f;
}

}  // namespace playtown
