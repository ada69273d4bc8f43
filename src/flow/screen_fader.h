#pragma once
// The full-screen fader of a scene. It starts opaque and fades the scene in; the leave-scene
// sequence turns it toward opaque before the scene is left. It draws through a ScreenOverlay on
// its object (added when the scene file gives none), tinted with the overlay's colour at alpha `a`.
//
// The opacity advances twice a frame, as a layout pass and a paint pass would, by the frame's
// real length: a full fade at the default speed takes 0.625 s, so it is complete within the
// leave-scene sequence's wait of FadingSpeed real seconds, and a paused game (time scale 0)
// still fades out when it is left.
#include <cstdint>
#include <memory>

#include "platform/assets.h"
#include "platform/type_registry.h"

namespace playtown {

class ScreenOverlay;

class ScreenFader : public Component {
 public:
  static void describe(TypeBuilder<ScreenFader>& t);

  // Advances of the opacity per frame.
  static constexpr int kPassesPerFrame = 2;
  static constexpr float kDefaultSpeed = 0.8f;

  // The fader of the current scene; the newest one created wins.
  static inline Ref<ScreenFader> instance;

  std::shared_ptr<const Sprite> FadingTexture;
  float FadingSpeed = kDefaultSpeed;  // opacity per second; also the leave sequence's real-time wait
  float a = 1.0f;                     // 0 clear .. 1 opaque
  std::int32_t Depth = -1000;         // lower draws on top of other overlays
  std::int32_t FadingDirection = -1;  // -1 toward clear, +1 toward opaque

  // For the scene files; the game's code writes FadingDirection itself.
  void sceneLoaded(std::int32_t direction) { FadingDirection = direction; }

 protected:
  void awake() override;
  void update() override;

 private:
  void paint();
  Ref<ScreenOverlay> overlay_;
};

}  // namespace playtown
