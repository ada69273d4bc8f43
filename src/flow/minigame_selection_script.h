#pragma once
// The selection screen: a row of minigame tiles and a back button. A tap on a tile (the earliest
// in `content` whose collider's box holds the tap) blinks it, marks it with the particle effect
// and then opens its minigame place directly by name, without the loading screen. The back
// button leaves for the main menu through the loading screen. The screen polls the primary
// pointer itself; the touch dispatcher of the places is not used here.
//
// States: waiting (`stop` false) -> chosen (blink, then leave) or backing out. A tile whose place
// is not shipped yet is not taken: the log says so, the tile shakes and the screen keeps waiting.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class ParticleSystem;

class MinigameSelectionScript : public Component {
 public:
  static void describe(TypeBuilder<MinigameSelectionScript>& t);

  std::vector<Ref<SceneObject>> content;
  std::vector<std::string> contentSceneName;
  std::shared_ptr<const AudioClip> selectSound;
  Ref<ParticleSystem> selectPS;
  Ref<SceneObject> backButton;
  bool stop = false;
  Vec3 location;
  std::string sceneName;

  void MinigamePressed(std::string nameOfScene);
  void BackButtonPressed();

  std::string validate() const override;

 protected:
  void start() override;
  void update() override;

 private:
  void tapAt(Vec2 screen);
  void choose(int index);
  void quietTiles();
  void shake(SceneObject& tile);
  Sequence GoToSceneDirectly();
  Sequence GoBack();
  bool backing_ = false;
};

// The first tile whose collider's axis-aligned box holds the world point; -1 for none. Tiles
// without a collider, inactive or with their collider off, are passed over.
int tileAt(const std::vector<Ref<SceneObject>>& tiles, Vec2 world);

}  // namespace playtown
