#pragma once
// The loading screen between two scenes. Its bar fills at 0.3 a second of game time (full after
// about 3.3 s); half way it asks for the interstitials the leaving scene armed; when the bar is
// full it opens the scene whose number the leaving scene stored, exactly once.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class Image;
class Runtime;
class Text;

class LoadingScene : public Component {
 public:
  static void describe(TypeBuilder<LoadingScene>& t);

  // The catalogue number of the scene to open next; outlives every scene.
  static inline std::int32_t SceneNumber = 0;
  // The fill added per second of game time; set when the screen starts, whatever the file says.
  static constexpr float kLoadingTime = 0.3f;

  Ref<Image> LoadingBar;
  float LoadingTime = kLoadingTime;
  bool barFilled = false;
  Ref<Text> percentageText;
  Ref<SceneObject> loadingTextObject;
  Ref<SceneObject> adsTextObject;

  // Stores the number and opens the loading screen, replacing the current scene.
  static void LoadScene(Runtime& runtime, std::int32_t sceneNumber);
  // Opens the scene the catalogue gives for SceneNumber. A number outside the catalogue opens
  // the main menu, so the child is never left on a full bar.
  void goToNextScene();

  std::string validate() const override;

 protected:
  void start() override;
  void update() override;

 private:
  void requestInterstitial(const char* armedBy);
};

}  // namespace playtown
