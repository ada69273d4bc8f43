#pragma once
// A polyline as one triangle strip with mitred joints and a colour gradient along its length.
#include <span>

#include "platform/math.h"
#include "platform/sdl/mesh.h"

namespace playtown {

// Points that are NaN or repeat the previous point are skipped; fewer than two points left,
// or a width that is not positive, appends nothing.
void appendPolylineMesh(std::span<const Vec2> points, float width, Color start, Color end, Mesh& mesh);

}  // namespace playtown
