#include "platform/json_value.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/printable.h"

namespace playtown {

namespace {

std::string placeOf(const std::string& text, std::size_t at) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Value fromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      return j.get<bool>();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return j.get<double>();
    case nlohmann::json::value_t::string:
      return j.get<std::string>();
    case nlohmann::json::value_t::array: {
      Value::Array a;
      a.reserve(j.size());
      for (auto& e : j) a.push_back(fromJson(e));
      return a;
    }
    case nlohmann::json::value_t::object: {
      Value::Object o;
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), fromJson(it.value()));
      return o;
    }
    default:
      return {};
  }
}

nlohmann::json toNlohmann(const Value& v) {
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) {
    double d = v.asNumber();
    // The range test first: casting NaN, infinity or a huge value to an integer is undefined.
    if (std::abs(d) < 1e15 && d == std::trunc(d)) return static_cast<long long>(d);
    if (!std::isfinite(d)) return nullptr;  // JSON has no NaN or infinity
    return d;
  }
  if (v.isString()) return v.asString();
  if (v.isArray()) {
    auto a = nlohmann::json::array();
    for (auto& e : v.asArray()) a.push_back(toNlohmann(e));
    return a;
  }
  if (v.isObject()) {
    auto o = nlohmann::json::object();
    for (auto& [k, e] : v.asObject()) o[k] = toNlohmann(e);
    return o;
  }
  return nullptr;
}

}  // namespace

bool checkJsonDepth(const std::string& text, std::string* error) {
  // Brackets outside strings are the whole structure of JSON text; nothing else nests.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        if (error)
          *error = placeOf(text, i) + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::optional<Value> parseJson(const std::string& text, std::string* error) {
  if (!checkJsonDepth(text, error)) return std::nullopt;
  try {
    return fromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    if (error) {
      // The library quotes what it read last, which may be the broken bytes themselves.
      std::string what = printable(e.what());
      auto cut = what.find("; ");
      *error = placeOf(text, at) + ": invalid JSON" +
               (cut == std::string::npos ? "" : " (" + what.substr(cut + 2) + ")");
    }
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double (1e400) is reported as out of range, without a place.
    if (error) *error = "invalid JSON (" + printable(e.what()) + ")";
    return std::nullopt;
  }
}

std::optional<Value> readJsonFile(const std::filesystem::path& file, std::string* error) {
  // A folder opens as a stream that reads nothing, which would pass for empty, invalid JSON.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    if (error) *error = "a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return parseJson(s.str(), error);
}

std::string toJson(const Value& value, int indent) { return toNlohmann(value).dump(indent); }

}  // namespace playtown
