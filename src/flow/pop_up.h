#pragma once
// A plain popup panel: one button opens it and holds the camera still, its OK button closes it.
// Both are ignored while the game is paused by another popup.
#include "platform/type_registry.h"

namespace playtown {

class PopUp : public Component {
 public:
  static void describe(TypeBuilder<PopUp>& t);

  Ref<SceneObject> PartyRoomPopUp;

  void PartyRoomPopUpButton();
  void OKButton();
};

}  // namespace playtown
