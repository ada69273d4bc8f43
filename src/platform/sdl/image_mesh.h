#pragma once
// The triangles of one image draw: a rotated, flipped quad, split where a repeating source
// wraps (SDL_RenderGeometry clamps texture coordinates, it never repeats), or nine quads for a
// nine-slice.
#include "platform/graphics.h"
#include "platform/sdl/mesh.h"

namespace playtown {

// False for draws that show nothing: no area, NaN anywhere, a fully transparent tint.
bool isDrawable(const ImageDraw& draw);

// How many times its natural size an image must be rasterised for this draw to stay sharp.
float rasterScaleFor(const ImageDraw& draw, Vec2 naturalSize);

// The pixel edge nearest a screen coordinate. Upright draws put their edges there, so pieces
// that share an edge meet exactly and no renderer truncates a fraction of a pixel away.
float snapToPixel(float coordinate);

// True for a draw that is one upright rectangle of a part of the image, inside it: no turn, no
// nine-slice, no repeat. Such a draw is a plain (scaled, maybe flipped) copy.
bool isPlainCopy(const ImageDraw& draw);
// True for a draw turned off the quarter turns, of a part of the image inside it, without a
// nine-slice: one turned, smoothed copy.
bool isTurnedCopy(const ImageDraw& draw);

// Appends the draw's triangles, texture coordinates 0..1 over the whole texture.
void appendImageMesh(const ImageDraw& draw, Vec2 naturalSize, Mesh& mesh);

}  // namespace playtown
