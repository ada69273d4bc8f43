/*
 * Registers the seat marker, which exposes no fields or operations.
 */
#include "characters/seat.h"

using playtown::Seat;
PLAYTOWN_REGISTER_COMPONENT(Seat)
