#pragma once
// A bell that rings on a tap and swings while the finger stays on it: its animation runs from
// the touch's beginning to its end, then the bell hangs still again.
#include <memory>

#include "core/tap_component.h"
#include "platform/assets.h"

namespace playtown {

class DoorBell : public TapComponent {
 public:
  static void describe(TypeBuilder<DoorBell>& t);
  DoorBell() : TapComponent(TapKind::DoorBell) {}

  std::shared_ptr<const AudioClip> BellSound;

  void StartActivity() override;
  void StopActivity() override;
};

}  // namespace playtown
