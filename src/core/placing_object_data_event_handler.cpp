/*
 * Registers a component whose description lists no fields and no operations.
 */
#include "core/placing_object_data_event_handler.h"

namespace playtown {

void PlacingObjectDataEventHandler::describe(TypeBuilder<PlacingObjectDataEventHandler>&) {}

PLAYTOWN_REGISTER_COMPONENT(PlacingObjectDataEventHandler)

}  // namespace playtown
