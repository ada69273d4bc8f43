/*
 * Turns scene numbers into names and checks that a named scene has a file on disk. The two are
 * separate: a number can have a name whose file is absent.
 */
#include "flow/scene_catalogue.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/runtime.h"
#include "platform/scene_loader.h"

namespace playtown {

std::optional<std::string> catalogueScene(int sceneNumber) {
  static constexpr std::array<const char*, 7> kScenes = {kMainMenuScene, "1-OutDoorScene", "2-BedRoomScene",
                                                         "3-LobbyScene", "4-KitchenScene", nullptr,
                                                         kSelectionScene};
  // The range test must precede the indexing. Number 5 is in range but null, so it gives nothing,
  // like -1 or 7.
  if (sceneNumber < 0 || sceneNumber >= static_cast<int>(kScenes.size()) || !kScenes[sceneNumber]) return {};
  return std::string(kScenes[sceneNumber]);
}

bool isSceneShipped(Runtime& runtime, const std::string& sceneName) {
  // A name from a scene file never reaches outside the scenes folder.
  if (!isValidSceneName(sceneName)) return false;
  std::error_code ec;
  // With the error code, a failed file check returns false instead of throwing.
  return std::filesystem::is_regular_file(runtime.loader().sceneFile(sceneName), ec);
}

}  // namespace playtown
