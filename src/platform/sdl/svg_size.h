#pragma once
// An SVG's natural size, read from its root element the way it is meant to be drawn at 96 dpi:
// width and height in absolute units, else the viewBox.
#include <optional>
#include <string_view>

#include "platform/math.h"

namespace playtown {

// Empty when there is no <svg> element or it gives no positive size.
std::optional<Vec2> svgNaturalSize(std::string_view svgText);

}  // namespace playtown
