#pragma once
// A place point at a character that plays music: an instrument dropped on it ("accordion",
// "Cello", "Saxophone", "Guitar") sets the character playing, makes the instrument's music
// audible and starts its sparkle; when the point is empty again the character goes back to her
// first clip and the music and the sparkle stop. Other props put there change nothing.
//
// A second instrument dropped on a character who is playing one swaps with it: the one he held
// falls silent and goes back home, and the new one takes its place in his hands, so that it
// neither stands inside him on the floor nor hides the first one from the child.
//
// An instrument carries its sparkle (a particle system) at its first child and its music (a
// looping audio source, silent until played) at its second.
#include "platform/type_registry.h"

namespace playtown {

class MusicAndAnimationHandler : public Component {
 public:
  static void describe(TypeBuilder<MusicAndAnimationHandler>& t);

  Ref<SceneObject> tempObject;  // the instrument being played
  bool check = false;           // an instrument is played; its removal is watched

  void OnObjectPlaced(SceneObject* objectPlacingPoint);
  // An instrument that is already at the point without having been placed there (a restored
  // arrangement puts it back by re-parenting, which raises no placing event) plays as if it had
  // just been put there. One already playing carries on undisturbed.
  void PlayHeldInstrument();

  // On the object of a holder with a character, and with the point as its first child.
  std::string validate() const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  void makeRoomFor(SceneObject& dropped);
};

}  // namespace playtown
