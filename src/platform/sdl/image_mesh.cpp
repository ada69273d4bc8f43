#include "platform/sdl/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/sdl/sdl_color.h"

namespace playtown {
namespace {

// Repeating further than this is drawn as if it stopped here: it bounds the quads per draw.
constexpr float kMaxRepeats = 64;
// Texture cells thinner than this are float noise at a wrap seam.
constexpr double kSliver = 1e-6;

bool finite(float v) { return std::isfinite(v); }

// Maps offsets from the image centre, in unrotated unflipped screen pixels, to the screen.
//
// A draw that stays upright (unturned or turned by whole half turns) has its corners snapped to
// whole pixels. The software renderer draws such quads as rectangle copies, truncating each
// one's position and size on its own, so two pieces sharing a fractional edge left a pixel line
// between them; snapped, the pieces of a nine-slice or of a wrapping image meet exactly. (Quarter
// turns stay triangles: that renderer's copy cannot show an image turned on its side.)
class Placement {
 public:
  Placement(const ImageDraw& draw, SDL_Color color)
      : center_(draw.center),
        color_(color),
        flipX_(draw.flipX ? -1.0f : 1.0f),
        flipY_(draw.flipY ? -1.0f : 1.0f) {
    float halfTurns = draw.rotationDegrees / 180;
    if (halfTurns == std::floor(halfTurns)) {
      cos_ = std::fmod(halfTurns, 2.0f) == 0 ? 1.0f : -1.0f;
      sin_ = 0;
      snap_ = true;
    } else {
      float r = draw.rotationDegrees * kDegToRad;
      cos_ = std::cos(r);
      sin_ = std::sin(r);
    }
  }

  // y points down on screen, so turning counter-clockwise for the viewer takes +x towards -y.
  SDL_Vertex vertex(double x, double y, double u, double v) const {
    float fx = static_cast<float>(x) * flipX_, fy = static_cast<float>(y) * flipY_;
    SDL_FPoint at{center_.x + fx * cos_ + fy * sin_, center_.y - fx * sin_ + fy * cos_};
    if (snap_) at = {snapToPixel(at.x), snapToPixel(at.y)};
    return {at, color_, {static_cast<float>(u), static_cast<float>(v)}};
  }

  void quad(Mesh& mesh, double x0, double y0, double x1, double y1, double u0, double v0, double u1,
            double v1) const {
    mesh.addQuad(vertex(x0, y0, u0, v0), vertex(x1, y0, u1, v0), vertex(x1, y1, u1, v1),
                 vertex(x0, y1, u0, v1));
  }

 private:
  Vec2 center_;
  SDL_Color color_;
  float flipX_, flipY_;
  float cos_ = 1, sin_ = 0;
  bool snap_ = false;
};

// The source range [start, start + length) cut at every whole number, where the image wraps.
std::vector<double> wrapCuts(double start, double length) {
  double end = start + length;
  std::vector<double> cuts{start};
  for (double k = std::floor(start) + 1; k < end; ++k) cuts.push_back(k);
  cuts.push_back(end);
  return cuts;
}

void appendRepeated(const ImageDraw& draw, const Placement& place, Mesh& mesh) {
  // Only where in the image the source starts matters; a scroll offset that has grown huge would
  // otherwise lose the precision the cuts need.
  double uStart = draw.sourceUv.x - std::floor(double{draw.sourceUv.x});
  double vStart = draw.sourceUv.y - std::floor(double{draw.sourceUv.y});
  double uLength = std::min(draw.sourceUv.w, kMaxRepeats), vLength = std::min(draw.sourceUv.h, kMaxRepeats);
  std::vector<double> us = wrapCuts(uStart, uLength), vs = wrapCuts(vStart, vLength);
  double w = draw.size.x, h = draw.size.y;
  for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
    double v0 = vs[j], v1 = vs[j + 1];
    if (v1 - v0 < kSliver) continue;
    double vBase = std::floor(v0);
    double y0 = -h / 2 + (v0 - vStart) / vLength * h, y1 = -h / 2 + (v1 - vStart) / vLength * h;
    for (std::size_t i = 0; i + 1 < us.size(); ++i) {
      double u0 = us[i], u1 = us[i + 1];
      if (u1 - u0 < kSliver) continue;
      double uBase = std::floor(u0);
      double x0 = -w / 2 + (u0 - uStart) / uLength * w, x1 = -w / 2 + (u1 - uStart) / uLength * w;
      place.quad(mesh, x0, y0, x1, y1, u0 - uBase, v0 - vBase, u1 - uBase, v1 - vBase);
    }
  }
}

// Edges of the three columns (or rows) of a nine-slice along one axis: on screen, centred on
// 0, and in the texture. Borders too wide for the space shrink together.
struct SliceAxis {
  std::array<double, 4> screen;
  std::array<double, 4> texture;
};

SliceAxis sliceAxis(double drawn, double natural, double uvStart, double uvEnd, double lowBorder,
                    double highBorder, double borderScale) {
  double low = std::max(0.0, lowBorder), high = std::max(0.0, highBorder);
  double texLow = natural > 0 ? low / natural : 0, texHigh = natural > 0 ? high / natural : 0;
  double texSpan = uvEnd - uvStart;
  if (texLow + texHigh > texSpan && texLow + texHigh > 0) {
    double k = texSpan / (texLow + texHigh);
    texLow *= k;
    texHigh *= k;
  }
  double screenLow = low * borderScale, screenHigh = high * borderScale;
  if (screenLow + screenHigh > drawn && screenLow + screenHigh > 0) {
    double k = drawn / (screenLow + screenHigh);
    screenLow *= k;
    screenHigh *= k;
  }
  return {{-drawn / 2, -drawn / 2 + screenLow, drawn / 2 - screenHigh, drawn / 2},
          {uvStart, uvStart + texLow, uvEnd - texHigh, uvEnd}};
}

void appendNineSlice(const ImageDraw& draw, Vec2 naturalSize, const Placement& place, Mesh& mesh) {
  const Rect& uv = draw.sourceUv;
  double u0 = std::clamp(uv.x, 0.0f, 1.0f), u1 = std::clamp(uv.x + uv.w, 0.0f, 1.0f);
  double v0 = std::clamp(uv.y, 0.0f, 1.0f), v1 = std::clamp(uv.y + uv.h, 0.0f, 1.0f);
  if (u1 <= u0 || v1 <= v0) return;
  double scale = finite(draw.borderScale) ? std::max(0.0f, draw.borderScale) : 1.0;
  SliceAxis xs = sliceAxis(draw.size.x, naturalSize.x, u0, u1, draw.border.left, draw.border.right, scale);
  SliceAxis ys = sliceAxis(draw.size.y, naturalSize.y, v0, v1, draw.border.top, draw.border.bottom, scale);
  for (int row = 0; row < 3; ++row) {
    if (ys.screen[row + 1] <= ys.screen[row]) continue;
    for (int col = 0; col < 3; ++col) {
      if (xs.screen[col + 1] <= xs.screen[col]) continue;
      place.quad(mesh, xs.screen[col], ys.screen[row], xs.screen[col + 1], ys.screen[row + 1],
                 xs.texture[col], ys.texture[row], xs.texture[col + 1], ys.texture[row + 1]);
    }
  }
}

bool hasBorder(const ImageDraw::Slice& s) { return s.left > 0 || s.right > 0 || s.top > 0 || s.bottom > 0; }

}  // namespace

float snapToPixel(float coordinate) { return std::floor(coordinate + 0.5f); }

bool isDrawable(const ImageDraw& draw) {
  const Rect& uv = draw.sourceUv;
  return finite(draw.center.x) && finite(draw.center.y) && draw.size.x > 0 && draw.size.y > 0 &&
         finite(draw.size.x) && finite(draw.size.y) && finite(draw.rotationDegrees) &&
         toColorByte(draw.tint.a) > 0 && finite(uv.x) && finite(uv.y) && uv.w > 0 && uv.h > 0 &&
         finite(uv.w) && finite(uv.h);
}

float rasterScaleFor(const ImageDraw& draw, Vec2 naturalSize) {
  if (naturalSize.x <= 0 || naturalSize.y <= 0) return 1;
  bool sliced = hasBorder(draw.border);
  auto shown = [sliced](float uvSpan) { return std::max(sliced ? std::min(uvSpan, 1.0f) : uvSpan, 1e-3f); };
  float scale = std::max(draw.size.x / (naturalSize.x * shown(draw.sourceUv.w)),
                         draw.size.y / (naturalSize.y * shown(draw.sourceUv.h)));
  if (sliced && finite(draw.borderScale)) scale = std::max(scale, draw.borderScale);
  return scale;
}

bool isTurnedCopy(const ImageDraw& draw) {
  // Quarter turns keep every edge on the pixel grid: the triangles draw them exactly.
  const float quarter = std::fmod(std::abs(draw.rotationDegrees), 90.0f);
  const Rect& uv = draw.sourceUv;
  return quarter > 1e-3f && quarter < 90.0f - 1e-3f && !hasBorder(draw.border) && uv.x >= 0 && uv.y >= 0 &&
         uv.x + uv.w <= 1 && uv.y + uv.h <= 1;
}

bool isPlainCopy(const ImageDraw& draw) {
  const Rect& uv = draw.sourceUv;
  return draw.rotationDegrees == 0 && !hasBorder(draw.border) && uv.x >= 0 && uv.y >= 0 && uv.x + uv.w <= 1 &&
         uv.y + uv.h <= 1;
}

void appendImageMesh(const ImageDraw& draw, Vec2 naturalSize, Mesh& mesh) {
  if (!isDrawable(draw)) return;
  Placement place(draw, toSdlColor(draw.tint));
  if (hasBorder(draw.border)) {
    appendNineSlice(draw, naturalSize, place, mesh);
  } else {
    appendRepeated(draw, place, mesh);
  }
}

}  // namespace playtown
