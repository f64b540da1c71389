// The flight rules of a shot carrying a power.
#pragma once

#include "game/core/round_types.h"
#include "game/playfield/ball_flight.h"

namespace popfall {

// The rules of a shot carrying `power`. Every shot keeps the anti-tunnelling
// sweep, powered or not: a fast power shot would otherwise slip between two
// bubbles between steps. For a plain shot the sweep puts the shot back; for a
// cut-through shot every bubble the sweep touches is cut. A gatling bullet flies
// through the walls and pops what it hits; ricochet shots bounce off ceiling and floor.
FlightRules FlightRulesFor(PowerUpTypes power);

}  // namespace popfall
