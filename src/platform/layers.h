#pragma once
// Physics layers by number. The numbering follows the common editor convention so content can
// refer to layers by name or number; "Ignore Raycast" objects are left out of every game query.
// The runtime names the layers it knows itself; the game names its own as it starts
// (setLayerNames), as a project's settings do.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace playtown {

namespace layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
constexpr int kCount = 32;
}  // namespace layers

// Names layers by number, on top of the runtime's own names; "" leaves a number unnamed. A
// number out of range is ignored.
void setLayerNames(std::initializer_list<std::pair<int, std::string_view>> names);
// The name of a layer, or "" for an unnamed number.
std::string_view layerName(int layer);
// -1 for an unknown name.
int layerFromName(std::string_view name);
// Bit mask of the named layers; an unknown name contributes nothing.
unsigned layerMask(std::initializer_list<std::string_view> names);

}  // namespace playtown
