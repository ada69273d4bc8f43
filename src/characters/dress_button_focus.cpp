/*
 * Enlarges the dress buttons below the character passed in and shrinks those enlarged for another
 * one, keeping each button's earlier scale in a single static list that lasts from call to call.
 */
#include "characters/dress_button_focus.h"

#include <vector>

#include "characters/female_clothes_changing_script.h"
#include "platform/scene.h"

namespace playtown {

namespace {

constexpr float kGrowSeconds = 0.2f;

struct Grown {
  Ref<SceneObject> button;
  Vec3 ownScale;
};

// The buttons grown now, with the scale each had before.
std::vector<Grown>& grownButtons() {
  static std::vector<Grown> grown;
  return grown;
}

}  // namespace

void focusDressButtonsOf(SceneObject& character) {
  std::vector<Grown>& grown = grownButtons();
  std::vector<Grown> kept;
  for (Grown& g : grown) {
    if (!g.button) continue;  // gone with its scene
    if (g.button->isDescendantOf(&character)) {
      kept.push_back(g);
      continue;
    }
    g.button->scene()->tweens().scale(*g.button, g.ownScale, kGrowSeconds);
  }
  grown = std::move(kept);
  for (FemaleClothesChangingScript* control :
       character.getComponentsInChildren<FemaleClothesChangingScript>(true)) {
    SceneObject& button = control->object();
    bool already = false;
    for (const Grown& g : grown) already = already || g.button.get() == &button;
    // A button already in the list must not be measured again: its enlarged scale would be stored
    // as its own, so 1 would become 1.4 and the next growth would reach 1.96.
    if (already) continue;
    const Vec3 own = button.localScale();
    grown.push_back({Ref<SceneObject>(&button), own});
    button.scene()->tweens().scale(button, own * kTouchedDressButtonGrowth, kGrowSeconds);
  }
}

}  // namespace playtown
