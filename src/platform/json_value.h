#pragma once
// JSON text to and from Value, for the scene loader, the state dump and scripted play.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/value.h"

namespace playtown {

// Deeper JSON is refused before it is parsed: reading and destroying a value recurse once per
// level, and no file of the game comes near this depth.
inline constexpr int kMaxJsonDepth = 256;

// A parse error names the line and column.
std::optional<Value> parseJson(const std::string& text, std::string* error);
std::optional<Value> readJsonFile(const std::filesystem::path& file, std::string* error);
// False, with the line and column where the text first nests deeper than kMaxJsonDepth.
bool checkJsonDepth(const std::string& text, std::string* error);
std::string toJson(const Value& value, int indent = -1);

}  // namespace playtown
