#pragma once
// Physics layers by name. The numbering follows the common editor convention so content can
// refer to layers by name or number; "Ignore Raycast" objects are left out of every game query.
#include <array>
#include <string_view>

namespace playtown {

namespace layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
constexpr int kInteractableObject = 8;
constexpr int kTappableObject = 9;
constexpr int kCount = 32;
}  // namespace layers

// The name of a layer, or "" for an unnamed number.
std::string_view layerName(int layer);
// -1 for an unknown name.
int layerFromName(std::string_view name);
// Bit mask of the named layers; an unknown name contributes nothing.
unsigned layerMask(std::initializer_list<std::string_view> names);

}  // namespace playtown
