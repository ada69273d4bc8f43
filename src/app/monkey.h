#pragma once
// The monkey: the game plays by itself for a while, as a restless child would — random taps,
// drags of random props and characters to random places, presses on random buttons (the
// character bar's among them), pans of the camera — and after every frame it checks that the
// place is still sound:
//   - the number of objects stays bounded (nothing multiplies without end);
//   - every prop that is not in the finger comes to rest within a few seconds (no endless
//     landing: no tween playing on it, none of its sprites left on "Drag_Layer");
//   - in a place that saves, the monkey follows the child out (a door, a button) and back a
//     few seconds later; once the place has restored itself, every prop its saver lists stands
//     where the save file has it.
// The first violation ends the run with the seed and the step, so it can be replayed exactly:
// the same scene, seed and frame time make the same run.
#include <cstdint>
#include <iosfwd>
#include <string>

namespace playtown {

class Input;
class Runtime;

struct MonkeyReport {
  bool ok = true;
  int steps = 0;  // gestures played
  int frames = 0;
  int restoresChecked = 0;  // returns to the starting place checked against its save file
  std::string failure;      // "step 12 at 8.25 s: …" when not ok
};

// Plays `seconds` of game time on the runtime's current scene, with its own generator seeded
// from `seed` (the game's own random numbers are left to the game).
MonkeyReport runMonkey(Runtime& runtime, Input& input, double seconds, std::uint64_t seed);

}  // namespace playtown
