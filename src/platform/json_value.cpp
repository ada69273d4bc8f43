#include "platform/json_value.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace playtown {

namespace {

Value fromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::boolean: return j.get<bool>();
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return j.get<double>();
    case nlohmann::json::value_t::string: return j.get<std::string>();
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
    default: return {};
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

std::optional<Value> parseJson(const std::string& text, std::string* error) {
  try {
    return fromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    if (error) {
      std::string what = e.what();
      auto cut = what.find("; ");
      *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": invalid JSON" +
               (cut == std::string::npos ? "" : " (" + what.substr(cut + 2) + ")");
    }
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double (1e400) is reported as out of range, without a place.
    if (error) *error = std::string("invalid JSON (") + e.what() + ")";
    return std::nullopt;
  }
}

std::optional<Value> readJsonFile(const std::filesystem::path& file, std::string* error) {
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
