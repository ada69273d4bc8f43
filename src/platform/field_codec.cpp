/*
 * Reads number arrays and colours out of Values, giving the reason to the FieldContext whenever a
 * read returns false. The colour reader parses hex strings itself and hands everything else to
 * readFloats.
 */
#include "platform/field_codec.h"

#include <cstdlib>

namespace playtown {

bool readFloats(const Value& v, float* out, std::size_t minCount, std::size_t maxCount, FieldContext& ctx) {
  if (!v.isArray() || v.asArray().size() < minCount || v.asArray().size() > maxCount) {
    ctx.error("expected an array of " + std::to_string(minCount) +
              (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    return false;
  }
  const auto& a = v.asArray();
  // Elements are stored as they pass, so a failure at index 2 leaves the first two slots already
  // overwritten.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i].isNumber() || !std::isfinite(a[i].asNumber())) {
      ctx.error("expected a number at index " + std::to_string(i));
      return false;
    }
    out[i] = static_cast<float>(a[i].asNumber());
  }
  return true;
}

bool FieldCodec<Color>::read(const Value& v, Color& out, FieldContext& ctx) {
  if (v.isString()) {
    const std::string& s = v.asString();
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) {
      ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
      return false;
    }
    // Channel i is the two digits at 1 + 2 * i: in "#ff8000" channel 1 reads "80", so 128 / 255,
    // about 0.502.
    auto channel = [&](int i) { return std::strtol(s.substr(1 + 2 * i, 2).c_str(), nullptr, 16) / 255.0f; };
    out = {channel(0), channel(1), channel(2), s.size() == 9 ? channel(3) : 1.0f};
    return true;
  }
  // Alpha keeps this 1 when the array has three numbers.
  float c[4] = {1, 1, 1, 1};
  if (!readFloats(v, c, 3, 4, ctx)) return false;
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace playtown
