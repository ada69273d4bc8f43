#pragma once
// The one way every scene is left: wait 0.8 s of game time, turn the fader toward opaque, wait
// the fader's speed in real seconds (the fade is complete by then), and open the target, a
// catalogue number through the loading screen or a minigame place by name. The sequence belongs
// to the component that starts it and ends when the new scene replaces the old one.
#include <memory>
#include <optional>
#include <string>

#include "platform/assets.h"
#include "platform/sequence.h"

namespace playtown {

class Component;
class Runtime;

struct SceneTarget {
  std::optional<int> sceneNumber;  // through the loading screen
  std::string sceneName;           // directly, when there is no number

  static SceneTarget number(int n) { return {n, {}}; }
  static SceneTarget named(std::string name) { return {std::nullopt, std::move(name)}; }
  // The scene that will finally open: the catalogue's name for a number.
  std::optional<std::string> finalScene() const;
  std::string describe() const;
};

// The game-time wait before the fade.
inline constexpr double kLeaveDelay = 0.8;

// Whether the target can be opened: a catalogue number (with the loading screen shipped) or a
// scene name whose file is shipped. When not, one error line names the way out (`who`) and the
// missing scene, and the caller stays where it is.
bool canLeaveFor(Runtime& runtime, const SceneTarget& target, const std::string& who);

// The whole sequence. `sound`, when given, plays as a one-shot effect as the fade starts (a
// door's scene-change sound).
Sequence leaveScene(Component& owner, SceneTarget target, std::shared_ptr<const AudioClip> sound = nullptr);

// Steps 2 to 4: the fade, the real-time wait, the opening.
Sequence fadeOutAndOpen(Runtime& runtime, SceneTarget target);

// Opens the target now (at the end of the frame): LoadingScene::LoadScene for a number.
void openSceneTarget(Runtime& runtime, const SceneTarget& target);

// Installs the leave-scene sequence as the place's leaving hook (MainScript::leaveSceneHook),
// which runs after the place's own 0.8 s wait. The fader of every scene installs it.
void installLeaveSceneHook();

}  // namespace playtown
