#pragma once
// A place's save file in the data folder: the scene name followed by ".dat", replaced whole and
// atomically on every save, so a crash or a kill in the middle of a save leaves either the old
// arrangement or the new one.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_folder.h"
#include "saving/my_level_data.h"

namespace playtown {

std::string saveFileName(std::string_view sceneName);

bool writeSaveFile(DataFolder& folder, std::string_view fileName, const MyLevelData& data,
                   std::string* error = nullptr);

// Nothing, with the reason (the file's path first) in *error, when the file cannot be read or is
// not a save file. The file itself is never touched.
std::optional<MyLevelData> readSaveFile(const DataFolder& folder, std::string_view fileName,
                                        std::string* error = nullptr);

}  // namespace playtown
