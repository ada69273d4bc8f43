/*
 * On a press, moves the lines of the scene's threads to the drag layer. The layer is a parameter
 * of a static method, so other code can put them on another one without having a handler.
 */
#include "core/thread_handler.h"

#include <string>

#include "core/interactable.h"
#include "core/names.h"
#include "platform/render/line_renderer.h"
#include "platform/scene.h"

namespace playtown {

void ThreadHandler::describe(TypeBuilder<ThreadHandler>&) {}

void ThreadHandler::putThreadsOnLayer(Scene& scene, std::string_view sortingLayer) {
  for (SceneObject* thread : scene.findAllWithTag(kThreadTag))
    if (auto* line = thread->getComponent<LineRenderer>()) line->sortingLayerName = std::string(sortingLayer);
}

void ThreadHandler::onPointerDown() { putThreadsOnLayer(scene(), kDragLayer); }

PLAYTOWN_REGISTER_COMPONENT(ThreadHandler)

}  // namespace playtown
