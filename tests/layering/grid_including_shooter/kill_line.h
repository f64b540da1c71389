// A grid file that reaches up into the shooter: grid_cannot_include_shooting's own check must refuse it.
#pragma once

#include "game/core/shooter.h"
#include "game/shooting/mainscript.h"
