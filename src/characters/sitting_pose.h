#pragma once
// A character on a seat sits: her figure and the chain her hat follows go down by `sittingDrop`
// and her legs fold to `legsFold` of their length from the hips, so her feet stay where they
// stood and her head comes down by as much. Her shadow stays on the seat. Everything else (the
// head, the hat, the arms, whatever her hands hold) rides on those, so nothing else moves.
//
// Whatever way she leaves the seat (picked up, sent back to the bar, moved by a restore), the
// four transforms the pose changed get back exactly the values they had when she sat down. The
// pose follows where she is at the end of each frame, after every landing and animation.
#include <string>

#include "platform/math.h"
#include "platform/type_registry.h"

namespace playtown {

class SittingPose : public Component {
 public:
  static void describe(TypeBuilder<SittingPose>& t);

  Ref<SceneObject> figure;    // the drawn body, with the shadow as its child
  Ref<SceneObject> hatChain;  // the bones a hat on her head follows; optional (no hat)
  Ref<SceneObject> legs;      // their pivot at the hips
  Ref<SceneObject> shadow;    // optional
  float sittingDrop = 0.65f;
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

  bool sitting_ = false;
  Vec3 figureWas_, hatChainWas_, shadowWas_, legsScaleWas_;
};

}  // namespace playtown
