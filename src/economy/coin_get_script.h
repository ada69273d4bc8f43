#pragma once
// A coin lying in a place. Pressed, it shrinks and flies into the coin counter, and the wallet
// shows "+ " and its amount rising; then the coin is gone from the place. The amount is stored
// the moment the coin is pressed, so a child who leaves the place during the flight keeps it.
// The coin is collected once: presses during its flight are ignored.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class CoinGetScript : public Component {
 public:
  static void describe(TypeBuilder<CoinGetScript>& t);

  Ref<SceneObject> coinObject;  // where the coin flies to (the counter)
  std::int32_t coinAmount = 1;

  // True from the press that collects the coin.
  bool collected() const { return collected_; }

 protected:
  void onPointerDown() override;
  void onPointerUp() override;

 private:
  void arrive();

  Vec3 startPosition_;
  bool collected_ = false;
};

}  // namespace playtown
