#pragma once
// A glass under a tap: started by a control of the scene, it fills step by step (liquidOffset
// every 0.1 s) up to maxHeightForLiquid, then counts as full and may be dragged to a mouth.
// Stopped part-way, it keeps its level and stays where it is. Its level lives in the preferences
// (under the glass's name, 1 when full, and under the liquid's name, the height) and is emptied
// each time the place opens. A glass that the place does not let the child carry before it is
// full stays under its tap until it is full, whatever a saved arrangement of the place says.
#include <string>

#include "platform/sequence.h"
#include "platform/type_registry.h"

namespace playtown {

class FillGlassScript : public Component {
 public:
  static void describe(TypeBuilder<FillGlassScript>& t);

  // The wait between two filling steps, and before filling a glass whose first child is not
  // tagged "liquid".
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kLateStartSeconds = 0.8f;

  float maxHeightForLiquid = 1;  // the liquid's drawn height when full
  float liquidOffset = 0.25f;    // growth per filling step
  bool isGlassFull = false;
  bool hasLiquid = false;
  Ref<SceneObject> liquid;  // the glass's first child: a sprite drawn at an explicit size
  float yFill = 0;          // the height reached by the last filling step

  void FillGlassWithLiquid();
  void DonotFillGlassWithLiquid();

  // The liquid is a sliced sprite at the glass's first child.
  std::string validate() const override;

 protected:
  void start() override;
  void update() override;

 private:
  Sequence fillLater();
  Sequence fillStep();
  void setLiquidHeight(float height);
  float liquidHeight() const;

  bool draggableWhenNotFull_ = false;  // the place's own permission, read as it opens
};

}  // namespace playtown
