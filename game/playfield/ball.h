// The bubble class lives with the shot code; this name is kept for the files that include it from here.
#pragma once

#include "game/shooting/ball.h"
