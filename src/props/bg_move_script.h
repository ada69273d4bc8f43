#pragma once
// A background that scrolls sideways for ever (a sky, a road, water): the picture's texture
// offset follows the game clock, so it wraps around as the image repeats.
#include "platform/type_registry.h"

namespace playtown {

class SpriteRenderer;

class BGMoveScript : public Component {
 public:
  static void describe(TypeBuilder<BGMoveScript>& t);

  float scrollSpeed = 0;  // texture widths per second
  bool startScroll = false;

 protected:
  void start() override;
  void update() override;

 private:
  Ref<SpriteRenderer> rend;
};

}  // namespace playtown
