// Round and power enumerations: game states, power-ups and abilities, boosts, inventory.
#pragma once

#include "game/core/enum_names.h"

namespace popfall {

#define POPFALL_GAME_STATE_(X)                                                         \
  X(Loading, 0) X(Playing, 1) X(OutOfMoves, 2) X(GameOver, 3) X(Pause, 4) X(ChallengeEOR, 5) \
  X(BlockedGame, 6) X(Boosting, 7)
POPFALL_ENUM(GameState, "GameState", POPFALL_GAME_STATE_)
#undef POPFALL_GAME_STATE_

// 1-4 are the purchasable power-ups; 5-18 the characters' abilities, in an
// order of their own (not the character order).
#define POPFALL_POWER_UP_TYPES_(X)                                                        \
  X(NONE, 0) X(BlackHole, 1) X(Rainbow, 2) X(LineExtender, 3) X(GatlingGun, 4) X(Pomble, 5) \
  X(Fennick, 6) X(Tavik, 7) X(Nyxa, 8) X(Wildkin, 9) X(Ostrel, 10) X(Vorra, 11)             \
  X(Emberjolt, 12) X(Shardcrown, 13) X(Brakk, 14) X(Mireth, 15) X(Grumbletrio, 16)          \
  X(Bolund, 17) X(Sparkmane, 18)
POPFALL_ENUM(PowerUpTypes, "PowerUpTypes", POPFALL_POWER_UP_TYPES_)
#undef POPFALL_POWER_UP_TYPES_

#define POPFALL_POWER_UP_SKINS_(X)                                                    \
  X(NONE, 0) X(BlackHole, 1) X(Rainbow, 2) X(Red, 3) X(Yellow, 4) X(Green, 5) X(Blue, 6) \
  X(Purple, 7) X(Orange, 8)
POPFALL_ENUM(PowerUpSkins, "PowerUpSkins", POPFALL_POWER_UP_SKINS_)
#undef POPFALL_POWER_UP_SKINS_

#define POPFALL_BOOST_TYPE_(X) \
  X(NONE, 0) X(BlackHole, 1) X(ColorBallBoost, 2) X(AimBoost, 3) X(GatlingGun, 4)
POPFALL_ENUM(BoostType, "BoostType", POPFALL_BOOST_TYPE_)
#undef POPFALL_BOOST_TYPE_

// Values 1-4 equal PowerUpTypes 1-4, so a power-up type is passed as an item directly.
#define POPFALL_INVENTORY_ITEMS_(X) \
  X(Tokens, 0) X(BlackHole, 1) X(Rainbow, 2) X(LineExtender, 3) X(GatlingGun, 4)
POPFALL_ENUM(InventoryItems, "InventoryItems", POPFALL_INVENTORY_ITEMS_)
#undef POPFALL_INVENTORY_ITEMS_

}  // namespace popfall
