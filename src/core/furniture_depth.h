#pragma once
// Furniture standing on the floor (a bed, a desk, a bin) and what stands on the floor around it
// draw by where their feet are: a toy or a character whose feet stand behind a piece's feet
// (higher on the screen) and whose picture overlaps it draws behind it.
#include <optional>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace playtown {

// The rectangle the shown sprites of `o`'s hierarchy cover; nullopt without one.
std::optional<Rect> drawnArea(const SceneObject& o);

// `prop` stands behind `furniture`: its feet (its position) above the furniture's feet and below
// the top of its picture, and the two pictures overlap across.
bool standsBehind(const SceneObject& prop, const SceneObject& furniture);

// How much (0 to 1) of the prop's picture the furniture's own picture covers.
float coveredShare(const SceneObject& prop, const SceneObject& furniture);

// A toy dropped behind a piece of furniture so far that the piece hides most of it (half or
// more) would be lost to the child: it stands this far in front of the piece's feet instead.
constexpr float kInFrontOfFurniture = 0.05f;
constexpr float kHiddenShare = 0.5f;

}  // namespace playtown
