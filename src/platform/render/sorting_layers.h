#pragma once
// Sorting layers, back to front. Renderers draw by layer, then by order within the layer; ties
// keep hierarchy order (a pre-order walk of the scene's active objects).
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

// What a renderer draws on: an unknown name is "Default" (index 0), with one warning per name
// for the whole run so a typo in a scene file is seen but does not flood the log.
int resolveSortingLayer(std::string_view name);

}  // namespace playtown
