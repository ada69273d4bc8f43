/*
 * Joins the codec to the data folder: a save is encoded whole in memory before the file is
 * replaced, and a load is read whole before it is decoded.
 */
#include "saving/save_file.h"

#include "saving/level_data_codec.h"

namespace playtown {

std::string saveFileName(std::string_view sceneName) { return std::string(sceneName) + ".dat"; }

bool writeSaveFile(DataFolder& folder, std::string_view fileName, const MyLevelData& data,
                   std::string* error) {
  return folder.replace(fileName, encodeLevelData(data), error);
}

std::optional<MyLevelData> readSaveFile(const DataFolder& folder, std::string_view fileName,
                                        std::string* error) {
  const std::optional<std::string> bytes = folder.read(fileName, error);
  if (!bytes) return std::nullopt;
  // Held apart from *error so the path can go before it; a failed read has already returned.
  std::string reason;
  std::optional<MyLevelData> data = decodeLevelData(*bytes, &reason);
  if (!data && error) *error = folder.pathOf(fileName).string() + ": " + reason;
  return data;
}

}  // namespace playtown
