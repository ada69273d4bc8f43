#pragma once
// Files in the user's data folder: place saves, the analytics log. Content and saves choose the
// file names, so every name is checked to be a plain file name that stays inside the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace playtown {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  bool exists(std::string_view name) const;
  std::optional<std::string> read(std::string_view name, std::string* error = nullptr) const;
  // Replaces the whole file atomically: after a crash it holds either the old bytes or the new
  // ones, never a mix. Creates the folder if missing.
  bool replace(std::string_view name, std::string_view bytes, std::string* error = nullptr);
  // Appends `line` and a newline, synced to disk before returning. A line holding a newline of
  // its own is refused: it would read back as two records.
  bool appendLine(std::string_view name, std::string_view line, std::string* error = nullptr);
  // Empty for an invalid name.
  std::filesystem::path pathOf(std::string_view name) const;

  // A plain file name: not empty, no '/', '\\', ':' or NUL, and no leading '.' (which also rules
  // out "." and ".." and keeps content off the folder's own temporary files).
  static bool isValidName(std::string_view name);

 private:
  std::filesystem::path root_;
};

}  // namespace playtown
