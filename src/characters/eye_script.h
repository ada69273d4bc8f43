#pragma once
// Eyelids that blink: the closed-eyelid graphic is hidden for a random open interval, then shown
// for a quarter of a second, forever. Both waits are delayed calls in game time, so a paused game
// holds the blink.
#include <string>

#include "platform/type_registry.h"

namespace playtown {

class EyeScript : public Component {
 public:
  static void describe(TypeBuilder<EyeScript>& t);

  // The open interval is drawn uniformly from [minDelay, maxDelay] seconds.
  float minDelay = 0;
  float maxDelay = 0;
  // The eyelid is this object's sprite; otherwise, when IsImageBased, its UI image.
  bool IsSpriteRendererBased = false;
  bool IsImageBased = false;

  // Each calls the other after its delay.
  void OpenEyeLid();
  void CloseEyeLid();

  // The eyelid mode needs its graphic on this object.
  std::string validate() const override;

 protected:
  void start() override;

 private:
  void showEyeLid(bool shown);
};

}  // namespace playtown
