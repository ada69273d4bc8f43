#pragma once
// The game's scenes by number. The loading screen opens a numbered scene by its name here; the
// minigame places have no number and are opened by name from the selection screen.
#include <optional>
#include <string>

namespace playtown {

class Runtime;

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kLoadingScene = "LoadingScene";
inline constexpr const char* kSelectionScene = "MinigameSelectionScene";

inline constexpr int kMainMenuIndex = 0;
inline constexpr int kStreetIndex = 1;
inline constexpr int kBedroomIndex = 2;
inline constexpr int kSelectionIndex = 6;

// The scene the catalogue gives for a number: 0 to 4 and 6. Nothing for any other number.
std::optional<std::string> catalogueScene(int sceneNumber);

// Whether the scene's file is in the assets, so opening it will not leave the child on a dark
// screen. Places arrive one by one; a door to one that is not there yet must not be followed.
bool isSceneShipped(Runtime& runtime, const std::string& sceneName);

}  // namespace playtown
