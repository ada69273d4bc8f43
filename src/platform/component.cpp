/*
 * Passes a component's requests for sequences and delayed calls on to the scene of its object.
 * Without an object or a scene those requests do nothing, and the ones that return a result give 0
 * or false.
 */
#include "platform/component.h"

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace playtown {

// Needs an attached object that is in a scene: neither pointer is checked here, and runtime()
// inherits the same precondition.
Scene& Component::scene() const { return *object_->scene(); }

Runtime& Component::runtime() const { return scene().runtime(); }

std::string_view Component::typeName() const {
  return type_ ? std::string_view(type_->name) : "(unregistered)";
}

void Component::setEnabled(bool enabled) {
  // Setting the current value again stops here, so the scene is told only of real changes; the
  // flag is stored before that call, so enabled() already gives the new value during it.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->scene()) object_->scene()->enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && isAlive() && object_ && object_->activeInHierarchy() && !object_->isDestroyed();
}

SequenceId Component::startSequence(Sequence sequence) {
  // 0 means nothing was started. An inactive object refuses, but a disabled component on an active
  // object may still start sequences.
  if (!object_ || !object_->scene() || !object_->activeInHierarchy()) return 0;
  return object_->scene()->startSequence(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) {
  if (object_ && object_->scene()) object_->scene()->stopSequence(id);
}

void Component::stopAllSequences() {
  if (object_ && object_->scene()) object_->scene()->stopSequences(*this);
}

void Component::invoke(std::string_view operation, float delaySeconds) {
  if (object_ && object_->scene()) object_->scene()->invoke(*this, std::string(operation), delaySeconds);
}

void Component::cancelInvoke(std::string_view operation) {
  if (object_ && object_->scene()) object_->scene()->cancelInvoke(*this, operation);
}

void Component::cancelAllInvokes() { cancelInvoke({}); }

bool Component::isInvoking(std::string_view operation) const {
  return object_ && object_->scene() && object_->scene()->isInvoking(*this, operation);
}

bool Component::call(std::string_view operation, const Value& argument) {
  return callOperation(*this, operation, argument);
}

}  // namespace playtown
