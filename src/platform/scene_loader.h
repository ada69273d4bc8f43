#pragma once
// Reads scene files (assets/scenes/<name>.json) and templates (assets/templates/<name>.json)
// into objects that are not yet in a scene. docs/scene-format.md is the format's reference.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/scene.h"

namespace playtown {

struct SceneLoadError {
  std::string file;   // the file at fault
  std::string where;  // the JSON path inside it, e.g. objects[2].components[0].sprite
  std::string message;
  std::string describe() const;
};

class SceneLoader {
 public:
  explicit SceneLoader(AssetLibrary& assets);

  std::filesystem::path sceneFile(const std::string& sceneName) const;
  // The scenes shipped in assets/scenes, by name, sorted.
  std::vector<std::string> sceneNames() const;
  std::optional<ObjectBatch> loadScene(const std::string& sceneName, SceneLoadError& error);
  std::optional<ObjectBatch> loadFile(const std::filesystem::path& file, SceneLoadError& error);
  // A template on its own, as instantiated by code (for example generated props).
  std::optional<ObjectBatch> loadTemplate(const std::string& templateName, SceneLoadError& error);

 private:
  AssetLibrary& assets_;
};

// Scene and template names are plain names: no folders, no "..".
bool isValidSceneName(const std::string& name);

}  // namespace playtown
