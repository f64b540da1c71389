// The character catalogue: one CharacterData per row of the character table,
// read and checked whole at load, with the lookups the rest of the game uses.
// CharacterManager holds one and forwards its catalogue operations to it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/core/ball_types.h"
#include "game/core/character_types.h"
#include "game/core/data_error.h"
#include "game/core/loc_ids.h"
#include "game/core/round_types.h"

namespace popfall {

// CharacterManager.CharacterData.CSVCols: the column order of the table.
#define POPFALL_CHARACTER_CSV_COLS_(X)                                                      \
  X(Character, 0) X(Name, 1) X(Description, 2) X(AbilityName, 3) X(AbilityDescription, 4) \
  X(Color, 5) X(Rarity, 6) X(Cost, 7) X(UpgradeCosts, 8) X(Charge, 9) X(BallSpeed, 10)    \
  X(Energy, 11) X(Traits, 12) X(TraitLevels, 13)
POPFALL_ENUM(CharacterDataCSVCols, "CharacterManager+CharacterData+CSVCols", POPFALL_CHARACTER_CSV_COLS_)
#undef POPFALL_CHARACTER_CSV_COLS_

// One row of the table, immutable once loaded. The integer and float lists
// carry one extra trailing 0, so a lookup one level past the last value finds 0.
struct CharacterData {
  using CSVCols = CharacterDataCSVCols;
  static constexpr std::size_t COLUMN_COUNT = 14;

  Characters character = Characters::NONE;
  LocIDs name = LocIDs::None;
  LocIDs description = LocIDs::None;
  LocIDs abilityName = LocIDs::None;
  LocIDs abilityDescription = LocIDs::None;
  BallColors color = BallColors::NONE;
  CharacterRarity rarity = CharacterRarity::Common;
  std::int32_t cost = 0;  // CHALLENGE_REWARD_COST: won in challenges, never sold for tokens
  static constexpr std::int32_t CHALLENGE_REWARD_COST = -1;
  std::vector<std::int32_t> upgradeCosts;  // by total upgrade level
  std::vector<std::int32_t> charge;        // ability charge level, by Ability skill level
  std::vector<float> ballSpeed;            // speed stat, by Speed skill level
  std::vector<std::int32_t> energy;        // energy capacity, by Energy skill level
  std::vector<CharacterTraits> traits;
  std::vector<std::int32_t> traitLevels;   // parallel to traits
};

class CharacterCatalogue {
 public:
  // The highest level of one skill set.
  static constexpr std::int32_t NUM_SKILL_LEVELS = 4;
  // What an out-of-range level lookup answers after logging.
  static constexpr std::int32_t LOOKUP_SENTINEL = 999999999;
  static constexpr float LOOKUP_SENTINEL_FLOAT = 1e9f;
  // Default of CharacterManager.abilityLevel: entry k - 1 is the number of
  // popped bubbles that charges the ability at charge level k.
  static constexpr std::array<std::int32_t, 8> DEFAULT_ABILITY_LEVEL = {48, 42, 37, 33, 29, 26, 23, 20};

  // Every fault found, in table order, and the rows that parsed.
  struct ReadResult;

  // Reads and checks the whole table without stopping at the first fault, for
  // the validator. `abilityLevelCount` bounds the charge levels.
  static ReadResult Read(std::string_view text, std::string_view resourceName,
                         std::size_t abilityLevelCount = DEFAULT_ABILITY_LEVEL.size());

  // The catalogue of a table text; the first fault is thrown as a DataError
  // (every fault is logged first) so the game never starts on a broken table.
  static CharacterCatalogue FromText(std::string_view text, std::string_view resourceName,
                                     std::size_t abilityLevelCount = DEFAULT_ABILITY_LEVEL.size());

  // Loads "CSVs/Characters" through `loadText`; no text fails with
  // "Could not load CSV file '<path>'".
  using TextSource = std::function<std::optional<std::string>(std::string_view path)>;
  static CharacterCatalogue Load(const TextSource& loadText);

  const std::map<Characters, CharacterData>& CharacterInfo() const { return characterInfo_; }
  std::int32_t GetCharacterCount() const { return static_cast<std::int32_t>(characterInfo_.size()); }
  const CharacterData* Find(Characters _character) const;
  // A character without an entry is the caller's error: throws std::out_of_range.
  const CharacterData& Get(Characters _character) const;

  // Guarded per-level lookups: a level outside the list logs
  // "Upgrade level '<n>' too high, character '<name>' only has '<length>' upgrades"
  // (or "too low" for a negative level) and answers the sentinel.
  std::int32_t GetCharactersUpgradeCost(Characters _character, std::int32_t _upgradeNo) const;
  std::int32_t GetCharactersAbilityChargeLevel(Characters _character, std::int32_t _upgradeNo) const;
  float GetCharactersSpeed(Characters _character, std::int32_t _upgradeNo) const;
  std::int32_t GetCharactersEnergy(Characters _character, std::int32_t _upgradeNo) const;
  // The one trait rule, for the game and the validator alike: trait i of a
  // character is active once its level (the sum of its three skill levels)
  // reaches TraitActiveFromLevel(traitLevels[i]). A trait level of 0 or 1 is
  // active from the start, 2 from level 1, and so on.
  static constexpr std::int32_t TraitActiveFromLevel(std::int32_t traitLevel) {
    return traitLevel > 0 ? traitLevel - 1 : 0;
  }
  static constexpr bool IsTraitActive(std::int32_t traitLevel, std::int32_t level) {
    return level >= TraitActiveFromLevel(traitLevel);
  }
  // The character's traits, in table order, that are active at `level`.
  std::vector<CharacterTraits> GetCharactersTraitsActive(Characters _character, std::int32_t level) const;
  bool GetCharactersOwnedTrait(Characters _character, CharacterTraits _trait, std::int32_t level) const;

  // Pops needed to charge the ability: abilityLevel[charge level - 1]. A charge
  // level with no entry (0, the sentinel, past the list) logs and answers the sentinel.
  std::int32_t GetCharactersAbilityCharge(Characters _character, std::int32_t _upgradeNo,
                                          std::span<const std::int32_t> abilityLevel) const;

  // Display colour of a bubble colour; anything but the six playable ones is grey.
  static engine::Color GetCharactersColor(BallColors color);
  // The ability type the round's button and sounds use; six characters share Emberjolt's.
  static PowerUpTypes GetCharactersPowerUpType(Characters _character);

  static std::string AbilitySpritePath(Characters _character);
  static std::string ColorSpritePath(BallColors color);
  static std::string PortraitSpritePath(Characters _character);
  // Numbered by the level + 1, clamped to 1..13.
  static std::string RankPortraitSpritePath(std::int32_t _level);
  static std::string RankPortraitGlowSpritePath(std::int32_t _level);

 private:
  std::map<Characters, CharacterData> characterInfo_;
};

struct CharacterCatalogue::ReadResult {
  CharacterCatalogue catalogue;
  std::vector<DataError> faults;
};

}  // namespace popfall
