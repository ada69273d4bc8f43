#pragma once
// A scene-file binding to the runtime's app-leaving event: while enabled, each time the player
// leaves the app (the window closes, the game quits, the phone sends it to the background) it
// makes its calls, in order. A place binds its saver this way:
//   { "type": "AppLeavingBinding", "onAppLeaving": [ { "target": "StateSaver",
//     "component": "StateSaverAndLoader", "operation": "SaveTheState" } ] }
#include <vector>

#include "platform/operation_call.h"
#include "platform/type_registry.h"

namespace playtown {

class AppLeavingBinding : public Component {
 public:
  static void describe(TypeBuilder<AppLeavingBinding>& t);

  std::vector<OperationCall> onAppLeaving;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace playtown
