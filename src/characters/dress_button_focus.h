#pragma once
// The dress button of the character the child touched last grows, so the one she is playing with
// shows its hanger big and easy to hit; the button of the one touched before shrinks back.
namespace playtown {

class SceneObject;

// How much larger the touched character's dress button is drawn (and its hit circle with it).
constexpr float kTouchedDressButtonGrowth = 1.4f;

// Called when a character is picked up: her dress buttons grow, the last character's shrink back.
void focusDressButtonsOf(SceneObject& character);

}  // namespace playtown
