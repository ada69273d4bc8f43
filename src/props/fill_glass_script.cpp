#include "props/fill_glass_script.h"

#include "core/interactable.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime.h"

namespace playtown {

void FillGlassScript::describe(TypeBuilder<FillGlassScript>& t) {
  t.field("maxHeightForLiquid", &FillGlassScript::maxHeightForLiquid)
      .field("liquidOffset", &FillGlassScript::liquidOffset)
      .field("isGlassFull", &FillGlassScript::isGlassFull)
      .field("hasLiquid", &FillGlassScript::hasLiquid)
      .field("liquid", &FillGlassScript::liquid)
      .field("yFill", &FillGlassScript::yFill)
      .operation("FillGlassWithLiquid", &FillGlassScript::FillGlassWithLiquid)
      .operation("DonotFillGlassWithLiquid", &FillGlassScript::DonotFillGlassWithLiquid);
}

std::string FillGlassScript::validate() const {
  const SceneObject* first = object().child(0);
  if (!first || !first->getComponent<SpriteRenderer>())
    return "a glass needs its liquid sprite as its first child";
  return {};
}

void FillGlassScript::start() {
  liquid = object().child(0);
  Preferences& preferences = runtime().preferences();
  preferences.setInt(object().name(), 0);
  preferences.setFloat(liquid->name(), 0.0f);
  setLiquidHeight(preferences.getFloat(liquid->name()));
  hasLiquid = false;
  if (const auto* glass = object().getComponent<Interactable>()) draggableWhenNotFull_ = glass->isAllowToDrag;
}

// The place's saver brings back a drag permission recorded while the glass was full, a second
// after the glass was emptied for the new visit: an empty glass would then reach a mouth that
// has nothing to drink from it. A glass the place does not let the child carry until it is full
// stays where it is until it is full again.
void FillGlassScript::update() {
  if (isGlassFull || draggableWhenNotFull_) return;
  if (auto* glass = object().getComponent<Interactable>(); glass && glass->isAllowToDrag)
    glass->isAllowToDrag = false;
}

float FillGlassScript::liquidHeight() const {
  const SpriteRenderer* sprite = liquid ? liquid->getComponent<SpriteRenderer>() : nullptr;
  return sprite ? sprite->size.y : 0;
}

void FillGlassScript::setLiquidHeight(float height) {
  SpriteRenderer* sprite = liquid ? liquid->getComponent<SpriteRenderer>() : nullptr;
  if (!sprite) return;
  // The width it is drawn at now: the sprite's own until a size has been set.
  sprite->size = {sprite->localSize().x, height};
}

void FillGlassScript::FillGlassWithLiquid() {
  hasLiquid = true;
  const SceneObject* first = object().child(0);
  if (first && first->compareTag("liquid")) {
    if (auto* audio = object().getComponent<AudioSource>()) audio->play();
    startSequence(fillStep());
  } else {
    startSequence(fillLater());
  }
}

Sequence FillGlassScript::fillLater() {
  co_await waitSeconds(kLateStartSeconds);
  if (auto* audio = object().getComponent<AudioSource>()) audio->play();
  startSequence(fillStep());
}

Sequence FillGlassScript::fillStep() {
  yFill = liquidHeight() + liquidOffset;
  setLiquidHeight(yFill);
  if (yFill < maxHeightForLiquid) {
    co_await waitSeconds(kStepSeconds);
    startSequence(fillStep());
    co_return;
  }
  setLiquidHeight(maxHeightForLiquid);
  isGlassFull = true;
  DonotFillGlassWithLiquid();
}

void FillGlassScript::DonotFillGlassWithLiquid() {
  if (auto* audio = object().getComponent<AudioSource>()) audio->stop();
  stopAllSequences();
  if (!liquid) return;
  Preferences& preferences = runtime().preferences();
  if (yFill < maxHeightForLiquid) {
    preferences.setFloat(liquid->name(), yFill);
  } else {
    preferences.setFloat(liquid->name(), maxHeightForLiquid);
    if (auto* glass = object().getComponent<Interactable>()) glass->isAllowToDrag = true;
  }
}

}  // namespace playtown

using playtown::FillGlassScript;
PLAYTOWN_REGISTER_COMPONENT(FillGlassScript)
