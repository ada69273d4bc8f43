#include "platform/layers.h"

namespace playtown {

namespace {
constexpr std::array<std::string_view, layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "InteractableObject", "TappableObject", "Ground", "Character"};
}

std::string_view layerName(int layer) {
  if (layer < 0 || layer >= layers::kCount) return "";
  return kNames[layer];
}

int layerFromName(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < layers::kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

unsigned layerMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names)
    if (int l = layerFromName(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace playtown
