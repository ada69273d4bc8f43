#pragma once
// Put on something the player presses while handling a prop on a thread: the press lifts every
// thread of the place to "Drag_Layer", so the threads draw above the scene until an attacher's
// return home puts them back.
#include <string_view>

#include "core/names.h"
#include "platform/type_registry.h"

namespace playtown {

class Scene;

class ThreadHandler : public Component {
 public:
  static void describe(TypeBuilder<ThreadHandler>& t);

  // Puts the line renderer of every object tagged "Thread" on a sorting layer.
  static void putThreadsOnLayer(Scene& scene, std::string_view sortingLayer);

 protected:
  void onPointerDown() override;
};

}  // namespace playtown
