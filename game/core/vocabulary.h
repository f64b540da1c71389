// The game's whole shared vocabulary in one include: enumerations, localisation ids, fixed strings.
#pragma once

#include "game/core/ball_types.h"
#include "game/core/character_types.h"
#include "game/core/loc_ids.h"
#include "game/core/record_types.h"
#include "game/core/round_types.h"
#include "game/core/static_strings.h"
#include "game/core/ui_types.h"
