#pragma once
// Sorting layers, back to front. Renderers draw by layer, then by order within the layer; ties
// keep hierarchy order (a pre-order walk of the scene's active objects). The game names its
// layers as it starts (setSortingLayers); until then there is only "Default".
#include <string>
#include <string_view>
#include <vector>

namespace playtown {

// Replaces the layers, back to front. The first is where a name nobody knows draws; an empty
// list keeps "Default" alone.
void setSortingLayers(std::vector<std::string> backToFront);
const std::vector<std::string>& sortingLayers();

// The index of a sorting layer by name; -1 for an unknown name.
int sortingLayerIndex(std::string_view name);

// What a renderer draws on: an unknown name is the first layer (index 0), with one warning per
// name for the whole run so a typo in a scene file is seen but does not flood the log.
int resolveSortingLayer(std::string_view name);

}  // namespace playtown
