#include "props/switcher_object.h"

#include "core/camera_controller.h"
#include "core/drag_state.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/runtime.h"
#include "platform/ui/ui_system.h"

namespace playtown {

namespace {

constexpr const char* kBackgroundMusic = "BGMusic";
constexpr const char* kTappableLayer = "TappableObject";

AudioSource* backgroundMusic(const Scene& scene) {
  SceneObject* music = scene.findByName(kBackgroundMusic);
  return music ? music->getComponent<AudioSource>() : nullptr;
}

// A tap that lands on the user interface belongs to it: the first touch (or, where the game reads
// the mouse, the pointer) over a widget, or a widget holding the selection.
bool tapLandsOnUi(Runtime& runtime) {
  const Input* input = runtime.system<Input>();
  if (!input) return false;
  const UiSystem* ui = runtime.system<UiSystem>();
  const bool selected = ui && ui->selected();
  if (GameManager::enableTouchCondition) {
    if (input->touchCount() == 0) return false;
    return input->isPointerOverUi(input->getTouch(0)) || selected;
  }
  return input->isPointerOverUi(kMousePointer) || selected;
}

}  // namespace

void SwitcherObject::describe(TypeBuilder<SwitcherObject>& t) {
  t.base<TapComponent>()
      .field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased)
      .field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn)
      .field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems)
      .field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased)
      .field("tappingSound", &SwitcherObject::tappingSound)
      .field("loopingSound", &SwitcherObject::loopingSound)
      .field("audioSourceObject", &SwitcherObject::audioSourceObject)
      .field("turnOffBGMusic", &SwitcherObject::turnOffBGMusic)
      .field("tmp", &SwitcherObject::tmp)
      .field("touchCount", &SwitcherObject::touchCount)
      .operation("TurnOffSoundAfterTime", &SwitcherObject::TurnOffSoundAfterTime);
}

std::string SwitcherObject::validate() const {
  if (isParticleSystemBased && !isParticleLoopBased &&
      (arrayOfParticleSystems.empty() || !arrayOfParticleSystems.front()))
    return "a one-off particle switch (isParticleLoopBased false) needs a first particle system: its "
           "duration ends the sound";
  return {};
}

void SwitcherObject::start() {
  audioSourceObject = object().getComponent<AudioSource>();
  if (!audioSourceObject) {
    auto& source = object().addComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.setVolume(GameManager::soundState ? 1.0f : 0.0f);
    audioSourceObject = &source;
  }
  if (auto* box = object().getComponent<BoxCollider2D>()) box->isTrigger = true;
  object().setLayerByName(kTappableLayer);
}

void SwitcherObject::StartActivity() {
  if (!enabled() || DragState::selectedItem) return;
  Animator* animator = object().getComponent<Animator>();
  if (animator) animator->setEnabled(true);
  if (tapLandsOnUi(runtime())) return;
  CameraController::stop = true;
  SwitchOver();
}

void SwitcherObject::SwitchOver() {
  Animator* animator = object().getComponent<Animator>();
  if (animator) animator->setEnabled(true);
  if (isParticleSystemBased) {
    if (touchCount) {
      switchOnSound();
      for (const Ref<ParticleSystem>& particles : arrayOfParticleSystems)
        if (particles) particles->play();
      if (!isParticleLoopBased) {
        if (ParticleSystem* first =
                arrayOfParticleSystems.empty() ? nullptr : arrayOfParticleSystems.front().get())
          TurnOffSoundAfterTime(first->duration);
        return;
      }
    } else {
      switchOffSound();
      for (const Ref<ParticleSystem>& particles : arrayOfParticleSystems)
        if (particles) particles->stop();
    }
  } else if (touchCount) {
    switchOnSound();
    for (const Ref<SceneObject>& shown : arrayOfToTurnOn)
      if (shown) shown->setActive(true);
  } else {
    if (animator) {
      animator->rebind();
      animator->setEnabled(false);
    }
    switchOffSound();
    for (const Ref<SceneObject>& shown : arrayOfToTurnOn)
      if (shown) shown->setActive(false);
  }
  touchCount = !touchCount;
}

void SwitcherObject::StopActivity() { CameraController::stop = false; }

void SwitcherObject::switchOnSound() {
  if (AudioSource* source = audioSourceObject.get()) {
    if (tappingSound) source->playOneShot(tappingSound);
    source->clip = loopingSound;
    if (loopingSound) source->play();
  }
  if (!turnOffBGMusic || holdsMusic_) {
    // A one-off switch tapped again while its burst still sounds keeps the volume it saved
    // first, not the silence it made.
    if (AudioSource* music = heldMusic_.get()) music->setVolume(0);
    return;
  }
  AudioSource* music = backgroundMusic(scene());
  if (!music) return;
  // Several switches may silence the music at once: the first saves its volume, and it comes
  // back when the last of them lets go.
  if (musicHolders_ == 0) musicVolume_ = music->volume();
  tmp = musicVolume_;
  ++musicHolders_;
  holdsMusic_ = true;
  heldMusic_ = music;
  music->setVolume(0);
}

void SwitcherObject::switchOffSound() {
  if (AudioSource* source = audioSourceObject.get()) {
    source->stop();
    source->clip.reset();
  }
  giveMusicBack();
}

void SwitcherObject::giveMusicBack() {
  if (!holdsMusic_) return;
  holdsMusic_ = false;
  if (--musicHolders_ > 0) return;
  if (AudioSource* music = heldMusic_.get()) music->setVolume(tmp);
  heldMusic_.reset();
}

// The music outlives the place: a switch left on when the place closes gives it back.
void SwitcherObject::onDestroy() { giveMusicBack(); }

void SwitcherObject::TurnOffSoundAfterTime(float seconds) { startSequence(turnOffSoundAfter(seconds)); }

Sequence SwitcherObject::turnOffSoundAfter(float seconds) {
  co_await waitSeconds(seconds);
  if (AudioSource* source = audioSourceObject.get()) {
    source->stop();
    source->clip.reset();
  }
  // A burst that silenced the music gives it back when its sound ends; nothing else would.
  giveMusicBack();
}

}  // namespace playtown

using playtown::SwitcherObject;
PLAYTOWN_REGISTER_COMPONENT(SwitcherObject)
