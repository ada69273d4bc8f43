#pragma once
// A character on a seat sits: her legs fold to `legsFold` of their length from the hips, and her
// figure goes down by what the legs lost, so her feet stay where they stood and her head comes
// down by as much. What rides on the body without being part of the figure (the bones her hat
// follows, the hat's hop) goes down with it (`lowered`); her shadow stays under her feet.
//
// Whatever way she leaves the seat (picked up, sent back to the bar, moved by a restore), every
// transform the pose changed gets back exactly the value it had when she sat down. The pose
// follows where she is at the end of each frame, after every landing and animation. The objects
// it moves must not be animated themselves (their children may be).
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class SittingPose : public Component {
 public:
  static void describe(TypeBuilder<SittingPose>& t);

  Ref<SceneObject> figure;                // the drawn body
  Ref<SceneObject> legs;                  // a sprite with its pivot at the hips
  Ref<SceneObject> shadow;                // optional, under the figure
  std::vector<Ref<SceneObject>> lowered;  // optional: go down with the figure
  float legsFold = 0.5f;

  bool isSitting() const { return sitting_; }

  std::string validate() const override;

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  // On a point of a holder that is a seat, or on a seat without points.
  bool onASeat() const;
  void sitDown();
  void standUp();
  // Moves o up by `rise` in the character's own units, and remembers where it was.
  void raise(SceneObject& o, float rise);

  bool sitting_ = false;
  struct Moved {
    Ref<SceneObject> object;
    Vec3 localPosition;
  };
  std::vector<Moved> moved_;
  Vec3 legsScaleWas_;
};

}  // namespace playtown
