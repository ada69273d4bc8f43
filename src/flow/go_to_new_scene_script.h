#pragma once
// A door prop: a tap leads to another place. The door stops answering (its collider goes off),
// the camera stops, the bar closes, the place's items are switched off, the door blinks, and the
// leave-scene sequence takes the child to the door's scene through the loading screen. A door
// whose place is not shipped yet does not start leaving: it says so in the log, wiggles and the
// place stays as it was.
//
// onLeaving holds scene-file calls made once, as the door starts leaving (after its checks,
// before anything of the place changes); a place saves its arrangement there:
//   "onLeaving": [ { "target": "StateSaver", "component": "StateSaverAndLoader",
//                    "operation": "SaveTheState" } ]
#include <cstdint>
#include <memory>
#include <vector>

#include "core/tap_component.h"
#include "platform/assets.h"
#include "platform/operation_call.h"
#include "platform/sequence.h"

namespace playtown {

class GoToNewSceneScript : public TapComponent {
 public:
  static void describe(TypeBuilder<GoToNewSceneScript>& t);
  GoToNewSceneScript() : TapComponent(TapKind::GoToNewSceneScript) {}

  std::int32_t sceneNumber = 0;
  std::shared_ptr<const AudioClip> sceneChangeSound;
  std::shared_ptr<const AudioClip> buttonClickSound;
  std::vector<OperationCall> onLeaving;

  void StartActivity() override;

  std::string validate() const override;

 private:
  void wiggle();
  SequenceId leaving_ = 0;
};

}  // namespace playtown
