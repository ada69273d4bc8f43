#pragma once
// Components for the scripted-play tests: one records every touch the Input reports, with its world
// point through the main camera; its operations let call steps and button bindings be seen.
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/type_registry.h"

namespace playtown::testing {

struct SeenTouch {
  TouchPhase phase;
  Vec2 screen;
  Vec2 world;  // through the main camera
  std::int64_t frame;
  std::string who;  // the path of the probe that saw it
};

class TouchProbe : public Component {
 public:
  static void describe(TypeBuilder<TouchProbe>& t);
  // Every touch of every frame while a probe is active, oldest first; tests clear it.
  static std::vector<SeenTouch>& seen();
  // Every operation called on any probe, as "object:Operation(argument)".
  static std::vector<std::string>& calls();

  int count = 0;
  std::string label;
  Ref<SceneObject> buddy;

  void Count();
  void Add(int n);
  void Rename(std::string name);
  void Follow(SceneObject* object);

 protected:
  void update() override;
  void onPointerDown() override { note("onPointerDown", ""); }
  void onPointerUp() override { note("onPointerUp", ""); }

 private:
  void note(const char* operation, const std::string& argument);
};

}  // namespace playtown::testing
