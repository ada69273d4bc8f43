#pragma once
// Moving things between the place and the screen. The coin counter is a screen widget while a
// collectible coin lies in the place, and the rising text and the reward coins are widgets whose
// place is their anchored position, not their transform's local position. These helpers let the
// wallet and the coins say "your own spot" and "fly onto that object" whatever each one is.
#include "platform/math.h"
#include "platform/tween.h"

namespace playtown {

class Scene;
class SceneObject;

// An object's own spot in its parent: the anchored position of a widget, else the local position.
Vec3 localSpot(const SceneObject& object);
void setLocalSpot(SceneObject& object, Vec3 spot);
// Tweens the own spot to `to`, starting from where it is on the tween's first frame.
TweenHandle moveLocalSpot(Tweens& tweens, SceneObject& object, Vec3 to, float duration);

// Where an object is in the place: a widget's rectangle centre seen through the main camera
// (z 0), else its world position.
Vec3 worldPointOf(Scene& scene, const SceneObject& object);
// Tweens `mover` until it sits on `target`: a widget by its anchored position onto the target's
// screen point, anything else by its world position onto the target's place in the world.
TweenHandle flyOnto(Tweens& tweens, SceneObject& mover, const SceneObject& target, float duration);

}  // namespace playtown
