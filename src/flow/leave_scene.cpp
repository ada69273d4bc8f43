/*
 * Checks whether a scene can be opened and carries out the way there: a delay, a sound, a fade to
 * opaque and the load. A SceneTarget is either a catalogue number, which goes through
 * LoadingScene, or a name, which is loaded directly. canLeaveFor is the check to make before
 * starting leaveScene, as the sequences do not repeat it.
 */
#include "flow/leave_scene.h"

#include "core/main_script.h"
#include "core/sound_manager.h"
#include "flow/loading_scene.h"
#include "flow/scene_catalogue.h"
#include "flow/screen_fader.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace playtown {

// Empty only for a number the catalogue does not know; a name is returned unchecked.
std::optional<std::string> SceneTarget::finalScene() const {
  if (sceneNumber) return catalogueScene(*sceneNumber);
  return sceneName;
}

std::string SceneTarget::describe() const {
  if (sceneNumber)
    return "scene " + std::to_string(*sceneNumber) + " (" + finalScene().value_or("not in the catalogue") +
           ")";
  return "\"" + sceneName + "\"";
}

bool canLeaveFor(Runtime& runtime, const SceneTarget& target, const std::string& who) {
  const std::optional<std::string> scene = target.finalScene();
  std::string missing;
  // An empty result implies a number was given, so reading sceneNumber here is valid.
  if (!scene)
    missing = "scene number " + std::to_string(*target.sceneNumber) + " is not in the catalogue";
  else if (!isSceneShipped(runtime, *scene))
    missing = "\"" + *scene + "\" is not shipped yet";
  else if (target.sceneNumber && !isSceneShipped(runtime, kLoadingScene))
    missing = "the loading screen \"" + std::string(kLoadingScene) + "\" is not shipped";
  if (missing.empty()) return true;
  logError(who + " leads to " + target.describe() + ", but " + missing + "; staying here");
  return false;
}

// Target and sound are taken by value because a coroutine keeps its own copies across waits, while
// a referenced argument could be gone. owner is used only before the first wait.
Sequence leaveScene(Component& owner, SceneTarget target, std::shared_ptr<const AudioClip> sound) {
  Runtime& runtime = owner.runtime();
  co_await waitSeconds(kLeaveDelay);
  if (sound)
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayEffect(sound);
  co_await fadeOutAndOpen(runtime, std::move(target));
}

Sequence fadeOutAndOpen(Runtime& runtime, SceneTarget target) {
  ScreenFader* fader = ScreenFader::instance.get();
  if (fader) fader->FadingDirection = +1;
  // Without a fader the default time is still waited before the load.
  co_await waitRealSeconds(fader ? fader->FadingSpeed : ScreenFader::kDefaultSpeed);
  // A slow fader set in a scene file may not have reached opaque by now; the scene must not be
  // seen half covered as it is swapped.
  if ((fader = ScreenFader::instance.get())) fader->a = 1;
  openSceneTarget(runtime, target);
}

void openSceneTarget(Runtime& runtime, const SceneTarget& target) {
  if (target.sceneNumber)
    LoadingScene::LoadScene(runtime, *target.sceneNumber);
  else
    runtime.requestSceneLoad(target.sceneName);
}

// Gives MainScript a way to leave without calling this code directly. With no fader there is no
// runtime to reach, so an empty Sequence is returned and the scene stays.
void installLeaveSceneHook() {
  MainScript::leaveSceneHook = [](int catalogueIndex) -> Sequence {
    ScreenFader* fader = ScreenFader::instance.get();
    if (!fader) {
      logError("leave scene " + std::to_string(catalogueIndex) +
               " requested, but the scene has no ScreenFader");
      return {};
    }
    return fadeOutAndOpen(fader->runtime(), SceneTarget::number(catalogueIndex));
  };
}

}  // namespace playtown
