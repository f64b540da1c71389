// Compiled with the engine's include flags by the engine_cannot_include_game
// check: the engine header must be found, the game header must not.
#include "engine/core/math.h"
#include "game/core/ball_types.h"
