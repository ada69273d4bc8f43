#pragma once
// JSON text to and from Value, for the scene loader, the state dump and scripted play.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/value.h"

namespace playtown {

// A parse error names the line and column.
std::optional<Value> parseJson(const std::string& text, std::string* error);
std::optional<Value> readJsonFile(const std::filesystem::path& file, std::string* error);
std::string toJson(const Value& value, int indent = -1);

}  // namespace playtown
