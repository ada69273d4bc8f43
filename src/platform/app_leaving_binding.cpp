/*
 * Keeps a subscription to the runtime's event while the component is enabled, keyed by the
 * component itself so that disabling can remove it; in a scene without a runtime both steps do
 * nothing.
 */
#include "platform/app_leaving_binding.h"

#include "platform/runtime.h"

namespace playtown {

void AppLeavingBinding::describe(TypeBuilder<AppLeavingBinding>& t) {
  t.field("onAppLeaving", &AppLeavingBinding::onAppLeaving);
}

void AppLeavingBinding::onEnable() {
  if (!scene().hasRuntime()) return;
  // Weak: a binding destroyed with its scene is never called.
  runtime().appLeaving().subscribe(*this, [this] {
    for (const OperationCall& call : onAppLeaving) call.call();
  });
}

void AppLeavingBinding::onDisable() {
  if (scene().hasRuntime()) runtime().appLeaving().unsubscribe(*this);
}

}  // namespace playtown

using playtown::AppLeavingBinding;
PLAYTOWN_REGISTER_COMPONENT(AppLeavingBinding)
