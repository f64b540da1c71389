// Character enumerations: the fourteen characters, rarity, traits, skill sets,
// animations, locations and voice lines. The owning classes alias them by their
// inner names (CharacterManager::Characters, CharacterStatus::SkillSet, ...).
#pragma once

#include <array>

#include "game/core/enum_names.h"

namespace popfall {

// NONE and NUM_CHARACTERS are markers, never a stored character.
#define POPFALL_CHARACTERS_(X)                                                          \
  X(NONE, -1) X(Tavik, 0) X(Mireth, 1) X(Bolund, 2) X(Fennick, 3) X(Ostrel, 4) X(Pomble, 5) \
  X(Sparkmane, 6) X(Vorra, 7) X(Shardcrown, 8) X(Brakk, 9) X(Wildkin, 10) X(Grumbletrio, 11) \
  X(Emberjolt, 12) X(Nyxa, 13) X(NUM_CHARACTERS, 14)
POPFALL_ENUM(Characters, "CharacterManager+Characters", POPFALL_CHARACTERS_)
#undef POPFALL_CHARACTERS_

// Unlocked for free on every load until they are; the first is also the
// character a first run plays with, and what "CurrentCharacter_" reads as when absent.
inline constexpr std::array<Characters, 2> DEFAULT_STARTING_CHARACTERS = {Characters::Mireth, Characters::Tavik};

#define POPFALL_CHARACTER_RARITY_(X) X(Common, 0) X(Epic, 1) X(Legendary, 2)
POPFALL_ENUM(CharacterRarity, "CharacterRarity", POPFALL_CHARACTER_RARITY_)
#undef POPFALL_CHARACTER_RARITY_

// A palette index for tinting by rarity; its names differ from CharacterRarity's.
#define POPFALL_RARITY_COLOR_TYPES_(X) X(Common, 0) X(Rare, 1) X(Epic, 2)
POPFALL_ENUM(RarityColorTypes, "RarityColorTypes", POPFALL_RARITY_COLOR_TYPES_)
#undef POPFALL_RARITY_COLOR_TYPES_

#define POPFALL_CHARACTER_TRAITS_(X)                                                 \
  X(VirusBonus, 0) X(RainbowBonus, 1) X(NullBonus, 2) X(LineExtenderBonus, 3)         \
  X(BlackHoleBonus, 4) X(ComboBonus, 5) X(GatlingGunBonus, 6) X(SecondChance, 7)
POPFALL_ENUM(CharacterTraits, "CharacterManager+CharacterTraits", POPFALL_CHARACTER_TRAITS_)
#undef POPFALL_CHARACTER_TRAITS_

#define POPFALL_SKILL_SET_(X) X(Ability, 0) X(Speed, 1) X(Energy, 2)
POPFALL_ENUM(SkillSet, "CharacterManager+CharacterStatus+SkillSet", POPFALL_SKILL_SET_)
#undef POPFALL_SKILL_SET_

#define POPFALL_ANIMS_(X) \
  X(Idle, 0) X(GoodMove, 1) X(BadMove, 2) X(GameOver, 3) X(Ability, 4) X(Fidget, 5)
POPFALL_ENUM(Anims, "CharacterManager+Anims", POPFALL_ANIMS_)
#undef POPFALL_ANIMS_

#define POPFALL_CHARACTER_LOCATIONS_(X) X(MainMenu, 0) X(CharacterSelect, 1) X(Gameplay, 2) X(EOR, 3)
POPFALL_ENUM(CharacterLocations, "CharacterManager+CharacterLocations", POPFALL_CHARACTER_LOCATIONS_)
#undef POPFALL_CHARACTER_LOCATIONS_

#define POPFALL_CHARACTER_VO_(X)                                                            \
  X(Success, 0) X(Ability, 1) X(Worry, 2) X(GameOver, 3) X(Equip, 4) X(Bad, 5) X(EOR, 6) \
  X(Upgrade, 7)
POPFALL_ENUM(CharacterVO, "CharacterVO", POPFALL_CHARACTER_VO_)
#undef POPFALL_CHARACTER_VO_

}  // namespace popfall
