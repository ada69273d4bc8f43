#pragma once
// The state dump: the scene tree with transforms, sprites and every registered field, the draw
// order, the preferences and the logs (debug lines, sounds played, analytics events, ad calls), as
// one JSON document. docs/scripting.md is the schema's reference.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace playtown {

class Runtime;

// A section of the dump's "logs" that a later system fills (the ad calls):
// called at every dump with the runtime being dumped. Registering a name again replaces its
// section. "debug", "sounds" and "analytics" belong to the dump itself and are refused (false).
// "ads" is an empty list until a section fills it.
using DumpSection = std::function<Value(Runtime&)>;
bool registerDumpSection(std::string name, DumpSection section);
void unregisterDumpSection(std::string_view name);

// "drawOrder" is the runtime's SceneRenderer's draw list; empty for a runtime without one.
Value stateDump(Runtime& runtime);
// Pretty-printed JSON; missing parent folders are created.
bool writeStateDump(Runtime& runtime, const std::filesystem::path& file, std::string* error);

}  // namespace playtown
