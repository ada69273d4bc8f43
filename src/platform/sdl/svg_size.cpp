/*
 * Scans SVG text directly, without an XML parser, and works out the picture's size in pixels.
 * svgNaturalSize first cuts the root tag out of the text, then reads the viewBox, then settles
 * each axis on its own. The helpers hand on views into the caller's text and report anything
 * unreadable as empty, which lets the next source of a size take over.
 */
#include "platform/sdl/svg_size.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace playtown {
namespace {

// Commas count as space because viewBox numbers may be separated by either.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// The text of the root element's opening tag after "<svg", or empty.
std::string_view rootTag(std::string_view text) {
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    std::string_view rest = text.substr(at);
    if (rest.starts_with("<!--")) {
      std::size_t close = text.find("-->", at + 4);
      if (close == std::string_view::npos) return {};
      at = close + 3;
      continue;
    }
    // The character after the name must end it, so an element such as <svgfoo> is passed over.
    if (rest.starts_with("<svg") && rest.size() > 4 &&
        (isSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
      // A '>' inside a quoted value does not close the tag, so the open quote is tracked.
      char quote = 0;
      for (std::size_t i = 4; i < rest.size(); ++i) {
        char c = rest[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          // The result keeps the character after "<svg": attribute() needs that space in front of
          // the first name.
          return rest.substr(4, i - 4);
        }
      }
      return {};
    }
    at += 1;
  }
  return {};
}

std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Without a space in front, "width" would also match the end of "stroke-width".
    bool startsWord = at > 0 && isSpace(tag[at - 1]);
    std::size_t i = at + name.size();
    while (i < tag.size() && isSpace(tag[i])) ++i;
    if (startsWord && i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && isSpace(tag[i])) ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A length in pixels; empty for relative units (%, em), which defer to the viewBox.
std::optional<float> absoluteLength(std::string_view text) {
  text = trim(text);
  float value = 0;
  // from_chars skips no leading space, hence the trim, and leaves end at the unit: "72pt" gives 72
  // and "pt", so 96 pixels.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc()) return std::nullopt;
  std::string_view unit = trim(std::string_view(end, text.data() + text.size() - end));
  struct Unit {
    std::string_view name;
    float pixels;
  };
  static constexpr std::array<Unit, 7> kUnits{{{"", 1},
                                               {"px", 1},
                                               {"pt", 96.0f / 72.0f},
                                               {"pc", 16},
                                               {"mm", 96.0f / 25.4f},
                                               {"cm", 96.0f / 2.54f},
                                               {"in", 96}}};
  for (const Unit& u : kUnits) {
    if (unit == u.name) return value * u.pixels;
  }
  return std::nullopt;
}

// All four numbers must parse, though only the last two are the size: "0 0 24 12" gives 24 by 12.
std::optional<Vec2> viewBoxSize(std::string_view tag) {
  std::optional<std::string_view> box = attribute(tag, "viewBox");
  if (!box) return std::nullopt;
  std::array<float, 4> v{};
  const char* p = box->data();
  const char* end = p + box->size();
  for (float& out : v) {
    while (p < end && isSpace(*p)) ++p;
    auto [next, ec] = std::from_chars(p, end, out);
    if (ec != std::errc()) return std::nullopt;
    p = next;
  }
  return Vec2{v[2], v[3]};
}

}  // namespace

std::optional<Vec2> svgNaturalSize(std::string_view svgText) {
  std::string_view tag = rootTag(svgText);
  if (tag.empty()) return std::nullopt;
  std::optional<Vec2> box = viewBoxSize(tag);
  // With width="50%", height="30" and viewBox "0 0 200 100" the size is 200 by 30.
  auto axis = [&](std::string_view name, float Vec2::*member) -> std::optional<float> {
    if (std::optional<std::string_view> text = attribute(tag, name)) {
      if (std::optional<float> px = absoluteLength(*text)) return px;
    }
    if (box) return (*box).*member;
    return std::nullopt;
  };
  std::optional<float> w = axis("width", &Vec2::x), h = axis("height", &Vec2::y);
  // from_chars accepts "nan" and "inf": the negated comparisons reject the first, isfinite the
  // second.
  if (!w || !h || !(*w > 0) || !(*h > 0) || !std::isfinite(*w) || !std::isfinite(*h)) return std::nullopt;
  return Vec2{*w, *h};
}

}  // namespace playtown
