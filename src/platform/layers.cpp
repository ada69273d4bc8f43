/*
 * Holds one process-wide table of names indexed by layer number; the lookups and masks all read
 * it.
 */
#include "platform/layers.h"

#include <array>

namespace playtown {

namespace {

// Built on first use; the slots after "UI" start as empty strings, meaning unnamed.
std::array<std::string, layers::kCount>& names() {
  static std::array<std::string, layers::kCount> named = {"Default", "TransparentFX", "Ignore Raycast",
                                                          "",        "Water",         "UI"};
  return named;
}

}  // namespace

void setLayerNames(std::initializer_list<std::pair<int, std::string_view>> named) {
  for (const auto& [layer, name] : named)
    if (layer >= 0 && layer < layers::kCount) names()[layer] = name;
}

std::string_view layerName(int layer) {
  if (layer < 0 || layer >= layers::kCount) return "";
  return names()[layer];
}

int layerFromName(std::string_view name) {
  // Otherwise "" would match the unnamed slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < layers::kCount; ++i)
    if (names()[i] == name) return i;
  return -1;
}

unsigned layerMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // {"Default", "UI"} gives 1 | 32 = 33. The unsigned 1u keeps the shift valid for layer 31.
  for (auto n : names)
    if (int l = layerFromName(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace playtown
