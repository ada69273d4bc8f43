#pragma once
// An animation clip, an asset kind of its own: assets/animations/<name>.json. Curves set a property
// of the animated object or of an object below it over time; events call an operation by name on
// the animated object's components as the play head passes them.
//
//   { "name": "Open", "length": 1, "loop": false,
//     "curves": [{ "path": "Lid", "property": "position",
//                  "keyframes": [{ "t": 0, "v": [0, 0] }, { "t": 1, "v": [0, 0.5] }] }],
//     "events": [{ "t": 1, "operation": "PlayCreak", "argument": 2 }] }
//
// Values: position and scale [x, y] or [x, y, z] (a number scales x and y alike), rotation z
// degrees or [x, y, z], color as scene files write colours, sprite a sprite asset name, active true
// or false, enabled true or false for the component the curve names by type ("component":
// "AnimationScript"; a base type name matches a derived component). Axes a curve's keys leave out (z of [x,
// y], x and y of a rotation in degrees) keep the object's own value. Numbers and colours interpolate linearly
// between keys; sprite and active step. A load error names the file and the JSON path in it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/value.h"

namespace playtown {

enum class AnimatedProperty { Position, Rotation, Scale, Sprite, Active, Color, Enabled };

struct AnimationTrack {
  std::string path;  // below the animated object, as SceneObject::findPath takes
                     // it; "" is itself
  AnimatedProperty property = AnimatedProperty::Position;
  std::string component;     // enabled: the type name of the component switched
  std::vector<float> times;  // seconds, never decreasing, at least one
  // One value per key, in the list the property uses; the others stay empty.
  std::vector<Vec3> vectors;         // position, rotation (Euler degrees), scale
  std::vector<Color> colors;         // color
  std::vector<std::string> sprites;  // sprite: asset names
  std::vector<bool> flags;           // active, enabled
  // The axes of a vector property the keys set: bit 0 x, bit 1 y, bit 2 z; the same for every key.
  unsigned axes = 0b111;

  // Between the keys around `time`, linearly; the first value before the first key, the last after
  // the last.
  Vec3 vectorAt(float time) const;
  Color colorAt(float time) const;
  // Stepped properties: the index of the last key at or before `time`, the first before it.
  std::size_t keyAt(float time) const;
};

struct AnimationEvent {
  float time = 0;  // 0..length
  std::string operation;
  Value argument;  // null when the file gives none
};

struct AnimationClip {
  std::string name;       // the asset name, "door/open.json", as fields and the dump write it
  std::string stateName;  // what Animator::play takes: the file's "name", else
                          // its name without .json
  float length = 0;       // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // in time order; events at the same time keep file order
};

}  // namespace playtown
