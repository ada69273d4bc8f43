#pragma once
// Components for runtime tests: they record what the runtime does to them.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/operation_call.h"
#include "platform/runtime.h"
#include "platform/type_registry.h"

namespace playtown::testing {

// Every life-cycle call of every LifecycleProbe, as "name:event".
std::vector<std::string>& journal();

class LifecycleProbe : public Component {
 public:
  static void describe(TypeBuilder<LifecycleProbe>& t);
  std::string label;  // defaults to the object's name
  int updates = 0;
  int fixedUpdates = 0;
  void Ping() { journal().push_back(who() + ":Ping"); }
  void PingWith(int n) { journal().push_back(who() + ":Ping" + std::to_string(n)); }

 protected:
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { ++updates; }
  void fixedUpdate() override { ++fixedUpdates; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  std::string who() const { return label.empty() ? object().name() : label; }
  void note(const char* event) { journal().push_back(who() + ":" + event); }
};

enum class Mood { Happy, Sleepy, Hungry };

// One field of every kind a scene file can set.
class FieldProbe : public Component {
 public:
  static void describe(TypeBuilder<FieldProbe>& t);
  static inline Ref<FieldProbe> instance;
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string text;
  Vec3 offset;
  Color tint;
  Mood mood = Mood::Happy;
  Ref<SceneObject> target;
  Ref<LifecycleProbe> probe;
  std::vector<Ref<SceneObject>> points;
  std::shared_ptr<const Sprite> sprite;
  std::shared_ptr<const AudioClip> sound;
  OperationCall onPoke;

 protected:
  void awake() override { instance = this; }
};

// A runtime on the small fixture assets in tests/fixtures/assets.
RuntimeOptions fixtureOptions();

}  // namespace playtown::testing

template <>
struct playtown::EnumNames<playtown::testing::Mood> {
  static constexpr std::array<std::string_view, 3> names = {"Happy", "Sleepy", "Hungry"};
};
