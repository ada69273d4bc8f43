#pragma once
// The save file's encoding: one MyLevelData object graph in the Remoting Binary Format
// ([MS-NRBF]) with full type information, so a .NET BinaryFormatter can read and write the same
// files. Pure code over bytes: no scene, no file, so it can be tested and fuzzed on its own.
#include <optional>
#include <string>
#include <string_view>

#include "saving/my_level_data.h"

namespace playtown {

// The code library every type in the file belongs to, in the display form .NET gives it.
// The simple name is ours to choose, but every save file ever written carries it in every type
// reference and a reader matches it exactly, so it can never change: a new name would make all
// earlier saves unreadable. "Playtown" is the game's own name, so a .NET reader of these files
// defines the two classes in an assembly of that name.
inline constexpr std::string_view kSaveLibraryName =
    "Playtown, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The whole file: header, library, the MyLevelData record, its twelve arrays, message end.
// Equal strings of arrayOfSortingLayerName are written once and referenced after that.
std::string encodeLevelData(const MyLevelData& data);

// Reads a file written by encodeLevelData or by another writer of the same graph (other object
// ids, records in another order, strings referenced wherever written). Anything else is
// refused with the byte offset and the reason in *error, and nothing is returned.
std::optional<MyLevelData> decodeLevelData(std::string_view bytes, std::string* error = nullptr);

}  // namespace playtown
