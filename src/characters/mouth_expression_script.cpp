#include "characters/mouth_expression_script.h"

#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {

namespace {

Random& randomOf(Component& component) {
  return component.scene().hasRuntime() ? component.runtime().random() : playtown::random();
}

}  // namespace

void MouthExpressionScript::describe(TypeBuilder<MouthExpressionScript>& t) {
  t.field("mouthExpression", &MouthExpressionScript::mouthExpression)
      .field("minDelay", &MouthExpressionScript::minDelay)
      .field("maxDelay", &MouthExpressionScript::maxDelay)
      .operation("ChangeExpression", &MouthExpressionScript::ChangeExpression);
}

void MouthExpressionScript::start() {
  if (mouthExpression.empty()) return;
  if (!object().getComponent<SpriteRenderer>())
    logError(object().path() +
             ": MouthExpressionScript: the object has no SpriteRenderer to show expressions on");
  scheduleChange();
}

void MouthExpressionScript::ChangeExpression() {
  if (mouthExpression.empty()) return;
  int index = randomOf(*this).range(0, static_cast<int>(mouthExpression.size()));
  if (auto* mouth = object().getComponent<SpriteRenderer>()) mouth->sprite = mouthExpression[index];
  scheduleChange();
}

void MouthExpressionScript::scheduleChange() {
  invoke("ChangeExpression", randomOf(*this).range(minDelay, maxDelay));
}

}  // namespace playtown

using playtown::MouthExpressionScript;
PLAYTOWN_REGISTER_COMPONENT(MouthExpressionScript)
