// The character's ability meter: which pops charge it, how full it reads, and
// when its ability may be fired. The count itself lives on the shooter.
#pragma once

#include "game/core/ball_types.h"

namespace popfall {

// A destroyed bubble charges the meter when it has the character's colour and
// the round is still in play (the end-of-round clear-out charges nothing). A
// character without a colour charges from nothing.
bool ChargesAbility(BallColors destroyed, BallColors characterColour, bool endOfRound);

// How full the meter reads, 0..1, after `popped` pops towards `needed`. A
// character whose charge is not a positive number (a broken table row) never
// fills: an ability for free is worse than one that never comes.
float AbilityMeterFill(int popped, int needed);

// The ability can be fired: the meter is full.
bool AbilityReady(int popped, int needed);

}  // namespace popfall
