#pragma once
// The rate-us popup: every few starts of a counter-based menu it dims the screen, pauses and asks
// the player to rate the game. Rating opens the store page, but only past the grown-ups' gate;
// rating later restarts the count. Once rated ("IsWeRated"), or without a network, it never asks.
// States: hidden -> dimming (0.5 s) -> shown (time scale 0) -> hidden.
#include <cstdint>

#include "platform/type_registry.h"

namespace playtown {

class Image;

class RateUsScript : public Component {
 public:
  static void describe(TypeBuilder<RateUsScript>& t);

  static inline Ref<RateUsScript> instance;
  static constexpr const char* kRatedKey = "IsWeRated";
  static constexpr float kDimDuration = 0.5f;

  Ref<Image> blackTexture;
  Ref<SceneObject> rateUsPopUp;
  bool isCounterBased = false;
  std::int32_t afterHowMuchIteration = 4;
  // Starts still to go before the popup is offered; for the run of the program.
  static inline std::int32_t iterationCounter = 2;

  void ShowRateUsPopUp();
  void rateUsButton();
  void WillRateUsLaterButton();
  void HideRateUs();

 protected:
  void awake() override;
  void start() override;
};

}  // namespace playtown
