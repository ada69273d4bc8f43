#include "flow/back_key.h"

#include "flow/main_menu_script.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace playtown {

void pressBackKey(Runtime& runtime) {
  const bool inMenu = runtime.scene().findComponent<MainMenuScript>() != nullptr;
  logDebug(inMenu ? "back key: the exit popup is not in the game yet"
                  : "back key: the pause popup is not in the game yet");
}

}  // namespace playtown
