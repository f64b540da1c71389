// What the character screens show, worked out from the character manager and
// the challenge progression without touching a widget: the energy countdown,
// a card, the edit screen's purchase controls, the trait row and a stat box.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/character_types.h"

namespace popfall {

class CharacterManager;
class KitManager;

// "m:ss" to the next energy point below the maximum, "Full" at it (the caller
// translates "Full"); seconds are clamped to 0..RECHARGE_SECONDS.
std::string EnergyCountdownText(std::int32_t level, std::int32_t maxLevel, double secondsToNext);
inline constexpr const char* ENERGY_FULL = "Full";

// How far the tokens go towards a price, 0..1; a price of 0 or less is paid already (1).
float UnlockProgress(std::int32_t tokens, std::int32_t cost);

// How a locked character is won: for tokens, or by a challenge chapter.
struct UnlockRoute {
  bool challengeReward = false;
  float progress = 0;      // 0..1
  std::string label;       // "1,200/3,000" tokens or "2/5" levels of the chapter
};
UnlockRoute UnlockRouteOf(const CharacterManager& characters, const KitManager* kits, Characters character,
                          std::int32_t tokens);

// A card of the character list.
struct CharacterCardState {
  Characters character = Characters::NONE;
  bool locked = true;
  CharacterRarity rarity = CharacterRarity::Common;
  std::int32_t level = 0;
  UnlockRoute route;        // shown only while locked
  bool showChallengeIcon = false;  // the chapter icon of the one character won by a whole chapter
};
CharacterCardState CardStateOf(const CharacterManager& characters, const KitManager* kits, Characters character,
                               std::int32_t tokens);

// The edit screen's purchase controls.
enum class EditAction {
  UnlockForTokens,   // the unlock button, greyed while short of tokens
  WinInChallenges,   // the challenge button: opens the challenge selection
  Upgrade,           // the upgrade button, greyed while short of tokens
  MaxedOut,          // the "max level" message instead of buttons
};
struct EditControlsState {
  EditAction action = EditAction::MaxedOut;
  std::int32_t cost = 0;  // unlock or next upgrade cost
  bool inactive = false;  // shown greyed: the tokens do not cover it
};
EditControlsState EditControlsOf(const CharacterManager& characters, Characters character, std::int32_t tokens);

// One slot of the trait row: its trait, lit or grey with "LVL n" above it,
// and whether the connector after it shows and glows.
struct TraitSlotState {
  CharacterTraits trait = CharacterTraits::VirusBonus;
  bool active = false;
  std::int32_t unlockLevel = 0;
  bool connectorShown = false;
  bool connectorGlows = false;
};
std::vector<TraitSlotState> TraitRowOf(const CharacterManager& characters, Characters character);

// A box of the upgrade screen: the skill's value now and after one more
// upgrade (none at the last level: the box says so instead of "next 0").
struct StatBoxState {
  SkillSet skill = SkillSet::Ability;
  std::int32_t index = 0;  // 0..NUM_SKILL_LEVELS
  float current = 0;
  std::optional<float> next;
};
StatBoxState StatBoxOf(const CharacterManager& characters, Characters character, SkillSet skill);
// A skill value as the boxes write it: whole numbers plain, speeds with one decimal.
std::string StatText(float value);

}  // namespace popfall
