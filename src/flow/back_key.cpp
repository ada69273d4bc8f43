/*
 * Routes the back key by what the scene holds. A MainMenuScript is looked for first and ends the
 * search even without an exit popup, so a menu never reaches the pause branch.
 */
#include "flow/back_key.h"

#include "flow/exit_pop_up.h"
#include "flow/main_menu_script.h"
#include "flow/setting_script.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace playtown {

void pressBackKey(Runtime& runtime) {
  Scene& scene = runtime.scene();
  if (scene.findComponent<MainMenuScript>()) {
    if (ExitPopUp* exit = scene.findComponent<ExitPopUp>())
      exit->ExitBtn();
    else
      logDebug("back key: this menu has no exit popup");
    return;
  }
  if (SettingScript* popup = scene.findComponent<SettingScript>())
    popup->SettingButtonPressed();
  else
    logDebug("back key: this scene has no pause popup");
}

}  // namespace playtown
