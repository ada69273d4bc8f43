/*
 * Keeps a mouth changing through a chain of delayed calls: start schedules the first change, and
 * each ChangeExpression picks a sprite and schedules the next. An empty list never starts the
 * chain.
 */
#include "characters/mouth_expression_script.h"

#include "core/runtime_defaults.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {

void MouthExpressionScript::describe(TypeBuilder<MouthExpressionScript>& t) {
  t.field("mouthExpression", &MouthExpressionScript::mouthExpression)
      .field("minDelay", &MouthExpressionScript::minDelay)
      .field("maxDelay", &MouthExpressionScript::maxDelay)
      .operation("ChangeExpression", &MouthExpressionScript::ChangeExpression);
}

std::string MouthExpressionScript::validate() const {
  if (!mouthExpression.empty() && !object().getComponent<SpriteRenderer>())
    return "mouthExpression lists sprites but the object has no SpriteRenderer to show them";
  return {};
}

void MouthExpressionScript::start() {
  if (!mouthExpression.empty()) scheduleChange();
}

void MouthExpressionScript::ChangeExpression() {
  if (mouthExpression.empty()) return;
  // The index goes straight into the list, so the draw relies on the upper bound being left out:
  // three sprites give 0 to 2.
  int index = randomOf(*this).range(0, static_cast<int>(mouthExpression.size()));
  if (auto* mouth = object().getComponent<SpriteRenderer>()) mouth->sprite = mouthExpression[index];
  scheduleChange();
}

void MouthExpressionScript::scheduleChange() {
  // The method is named by string here, so renaming it means changing this and describe together.
  invoke("ChangeExpression", randomOf(*this).range(minDelay, maxDelay));
}

}  // namespace playtown

using playtown::MouthExpressionScript;
PLAYTOWN_REGISTER_COMPONENT(MouthExpressionScript)
