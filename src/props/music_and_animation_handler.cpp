/*
 * Makes a character play while an instrument lies under the place point, which is the first child
 * of this object. Control comes in three ways: the holder's placing event starts the playing, the
 * release of a listed instrument first clears the point for it, and update polls the point to
 * notice that it has emptied. The state they share is tempObject, the instrument being played, and
 * check, which tells update that there is something to end. Music is switched by volume alone,
 * while the sparkle is really started and stopped.
 */
#include "props/music_and_animation_handler.h"

#include <string>

#include "core/interactable.h"
#include "core/landing_queries.h"
#include "core/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_system.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kGoHomeSeconds = 0.4f;

// The match is exact, including case: "accordion" is accepted, "Accordion" is not. The same four
// names are tested again in OnObjectPlaced, so a new instrument has to be added in both places.
bool isInstrument(const std::string& name) {
  return name == "accordion" || name == "Cello" || name == "Saxophone" || name == "Guitar";
}

void setMusic(SceneObject& instrument, bool playing) {
  // Music and sparkle are looked up separately, so an instrument that has only one of them still
  // gets that one switched.
  if (SceneObject* music = instrument.child(1))
    if (auto* source = music->getComponent<AudioSource>()) source->setVolume(playing ? 1.0f : 0.0f);
  if (SceneObject* sparkle = instrument.child(0))
    if (auto* particles = sparkle->getComponent<ParticleSystem>()) {
      if (playing)
        particles->play();
      else
        particles->stop();
    }
}

}  // namespace

void MusicAndAnimationHandler::describe(TypeBuilder<MusicAndAnimationHandler>& t) {
  t.field("tempObject", &MusicAndAnimationHandler::tempObject)
      .field("check", &MusicAndAnimationHandler::check)
      .operation("OnObjectPlaced", &MusicAndAnimationHandler::OnObjectPlaced)
      .operation("PlayHeldInstrument", &MusicAndAnimationHandler::PlayHeldInstrument);
}

std::string MusicAndAnimationHandler::validate() const {
  auto* holder = object().getComponent<PlacingObjectData>();
  if (!holder) return "a music point needs a PlacingObjectData on its object";
  if (!holder->characterObject || !holder->characterObject->getComponent<Animator>())
    return "a music point needs a characterObject with an Animator";
  // The point is read as child(0) throughout this class, so nothing else may be put before it.
  if (!object().child(0)) return "a music point needs its place point as its first child";
  return {};
}

void MusicAndAnimationHandler::onEnable() {
  if (auto* holder = object().getComponent<PlacingObjectData>())
    holder->OnObjectPlaced.subscribe(*this, [this](SceneObject* point) { OnObjectPlaced(point); });
}

void MusicAndAnimationHandler::onDisable() {
  if (auto* holder = object().getComponent<PlacingObjectData>()) holder->OnObjectPlaced.unsubscribe(*this);
}

void MusicAndAnimationHandler::start() {
  // The instruments that may be put at this point; each one's release is heard here before it
  // lands, so that a full point can make room for it first.
  const Collider2D* area = object().getComponent<Collider2D>();
  // Without a collider there is no area for a prop to list or to be dropped on, so no releases are
  // listened to.
  if (!area) return;
  for (SceneObject* root : scene().roots())
    for (Interactable* prop : root->getComponentsInChildren<Interactable>(true)) {
      if (!isInstrument(prop->object().name())) continue;
      // The callback accepts whatever listing it is given, because only whether the prop lists
      // this area matters here, not which entry does.
      const bool listed = prop->tryEachListingOf(*area, [](std::int32_t) { return true; });
      if (!listed) continue;
      Ref<SceneObject> dropped(&prop->object());
      prop->OnTouchEnded.subscribe(*this, [this, dropped] {
        if (dropped && isActiveAndEnabled()) makeRoomFor(*dropped);
      });
    }
}

void MusicAndAnimationHandler::makeRoomFor(SceneObject& dropped) {
  SceneObject* point = object().child(0);
  SceneObject* held = point && point->childCount() > 0 ? point->child(0) : nullptr;
  // Nothing has to leave when the point is empty, when the prop let go is the very one on the
  // point, or when what lies there is no instrument.
  if (!held || held == &dropped || !isInstrument(held->name())) return;
  auto* heldProp = held->getComponent<Interactable>();
  auto* droppedProp = dropped.getComponent<Interactable>();
  if (!heldProp || !droppedProp) return;
  // Only a drop that reaches this point's area: the landing looks this far around the prop.
  const Collider2D* area = object().getComponent<Collider2D>();
  bool onArea = false;
  for (const Collider2D* c :
       landing::collidersAround(scene(), dropped.position().xy(), droppedProp->boundsArea * 0.25f))
    onArea = onArea || c == area;
  if (!onArea) return;
  // The old instrument has to be silenced here: update does so only once it finds the point empty,
  // and by then the next placing may have put the new instrument in tempObject.
  setMusic(*held, false);
  // It glides home from the paws rather than vanishing from them, so the child sees where it
  // went; a return home that moves it by itself is left to do so.
  const Vec3 from = held->position();
  heldProp->ResetMe();
  Tweens& tweens = scene().tweens();
  if (tweens.activeCount(held) > 0) return;
  // With no tween running, the position after ResetMe is taken as home. The prop is put back where
  // it was held and then covers the way in 0.4 s.
  const Vec3 home = held->position();
  held->setPosition(from);
  tweens.move(*held, home, kGoHomeSeconds);
}

// Receives the point, not the instrument, which is the point's first child. A null or empty point
// changes nothing, and neither does a prop with another name: it returns before tempObject and
// check are touched.
void MusicAndAnimationHandler::OnObjectPlaced(SceneObject* objectPlacingPoint) {
  SceneObject* instrument = objectPlacingPoint ? objectPlacingPoint->child(0) : nullptr;
  logDebug("indeerrrr hai 1");
  if (!instrument) return;
  auto* holder = object().getComponent<PlacingObjectData>();
  Animator* player =
      holder && holder->characterObject ? holder->characterObject->getComponent<Animator>() : nullptr;
  const std::string& name = instrument->name();
  if (name == "accordion" || name == "Cello") {
    if (player) player->play("AccordionAnim");
  } else if (name == "Saxophone" || name == "Guitar") {
    if (player) player->play("SaxophoneAnimation");
    // Only the Saxophone and the Guitar are brought to scale 1; the accordion and the Cello keep
    // the scale they arrive with.
    scene().tweens().scale(*instrument, {1, 1, 1}, kGrowSeconds);
  } else {
    return;
  }
  setMusic(*instrument, true);
  // Both are set together: update needs check to start watching the point, and tempObject to know
  // whose music to silence.
  tempObject = instrument;
  check = true;
}

void MusicAndAnimationHandler::PlayHeldInstrument() {
  SceneObject* point = object().child(0);
  if (!point || point->childCount() == 0) return;
  // Skipping the instrument already playing keeps its character's clip from being started again. A
  // different instrument, or the same one after check was cleared, goes through the normal placing
  // path.
  if (check && tempObject.get() == point->child(0)) return;
  OnObjectPlaced(point);
}

void MusicAndAnimationHandler::update() {
  if (!check) return;
  SceneObject* point = object().child(0);
  // Whatever lies at the point counts as occupying it, so playing ends only when the last child
  // has left.
  if (point && point->childCount() > 0) return;
  // Cleared first, so the ending below runs once per removal and not on each later update.
  check = false;
  auto* holder = object().getComponent<PlacingObjectData>();
  if (holder && holder->characterObject)
    if (auto* player = holder->characterObject->getComponent<Animator>()) {
      std::vector<std::string> clips = player->clipNames();
      if (!clips.empty()) player->play(clips.front());
    }
  // The instrument may have been destroyed since it was placed, hence the test. tempObject keeps
  // its value afterwards; it is check that says whether it is still playing.
  if (tempObject) setMusic(*tempObject, false);
}

}  // namespace playtown

using playtown::MusicAndAnimationHandler;
PLAYTOWN_REGISTER_COMPONENT(MusicAndAnimationHandler)
