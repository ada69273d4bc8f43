#pragma once
// Sorting layers, back to front. Sprites draw by layer, then by order within the layer; ties
// keep a stable order (the order renderers were enabled in).
#include <array>
#include <string_view>

namespace playtown {

constexpr std::array<std::string_view, 5> kSortingLayers = {"Default", "Default_Layer", "Character_Layer",
                                                            "Drag_Layer", "UI_Layer"};

// The index of a sorting layer by name; -1 for an unknown name.
constexpr int sortingLayerIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(kSortingLayers.size()); ++i)
    if (kSortingLayers[i] == name) return i;
  return -1;
}

}  // namespace playtown
