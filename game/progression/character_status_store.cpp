// Character statuses to and from the save cache, with the checks on what was stored.
#include "game/progression/character_status_store.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/progression/character_catalogue.h"
#include "game/progression/energy_clock.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {
namespace {

// Moves a CharacterStatus between the save cache and memory. Reading goes through ReadSkillLevel
// and ReadClock, which log and replace bad values; LoadCharacterStatusAsOf then fills a missing
// energy bar and advances the recharge clock. Storing writes the fields back under the keys that
// CharacterStatusKeys lists, so a new field has to be added to the reader, the writer and that
// list together.
constexpr std::array<SkillSet, 3> SKILL_SETS = {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy};

std::int32_t ReadSkillLevel(SkillSet skill, Characters character) {
  const std::string key = SaveKeyNames::CharacterUpgradeLevel(skill, character);
  const std::int32_t stored = SaveHandler::GetInt(key, 0);
  // Clamping keeps later lookups by skill level inside the table: a stored -2 is read as 0, and
  // anything above NUM_SKILL_LEVELS as NUM_SKILL_LEVELS.
  const std::int32_t level = std::clamp(stored, 0, CharacterCatalogue::NUM_SKILL_LEVELS);
  if (level != stored)
    engine::Log::Warning("Save: " + key + " holds " + std::to_string(stored) + ", outside 0 to " +
                         std::to_string(CharacterCatalogue::NUM_SKILL_LEVELS) + "; read as " + std::to_string(level));
  return level;
}

double ReadClock(const std::string& key, double fallback, std::string_view fallbackText) {
  // An absent key reads as "0", which parses, so it gives 0 without a warning. The fallback is
  // used only for text that is present but does not parse.
  const std::string text = SaveHandler::GetString(key, "0");
  if (std::optional<double> value = ParseClockText(text)) return *value;
  engine::Log::Warning("Save: " + key + " holds '" + text + "', not a finite number; " + std::string(fallbackText));
  return fallback;
}

}  // namespace

CharacterStatus ReadCharacterStatus(Characters character, double now) {
  CharacterStatus status;
  status.unlocked = SaveHandler::GetInt(SaveKeyNames::CharacterUnlocked(character), 0) != 0;
  status.upgradeLevelSkillAbility = ReadSkillLevel(SkillSet::Ability, character);
  status.upgradeLevelSkillSpeed = ReadSkillLevel(SkillSet::Speed, character);
  status.upgradeLevelSkillEnergy = ReadSkillLevel(SkillSet::Energy, character);
  const std::string energyKey = SaveKeyNames::CharacterEnergyLevel(character);
  status.energyLevel = SaveHandler::GetInt(energyKey, 0);
  // Only the lower bound is checked, because the capacity depends on the catalogue, which this
  // function does not have.
  if (status.energyLevel < 0) {
    engine::Log::Warning("Save: " + energyKey + " holds " + std::to_string(status.energyLevel) + "; read as 0");
    status.energyLevel = 0;
  }
  status.timeLeft = ReadClock(SaveKeyNames::CharacterTimeLeft(character), RECHARGE_SECONDS, "the recharge restarts");
  status.timestamp = ReadClock(SaveKeyNames::CharacterTimestamp(character), now, "the recharge counts from now");
  return status;
}

LoadedStatus LoadCharacterStatusAsOf(Characters character, const CharacterCatalogue& catalogue, double now) {
  LoadedStatus loaded{ReadCharacterStatus(character, now)};
  CharacterStatus& status = loaded.status;
  // A locked character or one without a table row has no capacity to recharge towards, so it is
  // returned as read, with changed still false.
  if (!status.unlocked || !catalogue.Find(character)) return loaded;
  const std::int32_t capacity = catalogue.GetCharactersEnergy(character, status.upgradeLevelSkillEnergy);
  // Tests for the key, not for a value of 0: a stored 0 is a bar that was really used up and must
  // not be refilled.
  if (!SaveHandler::HasKey(SaveKeyNames::CharacterEnergyLevel(character))) {
    FillEnergy(status, capacity, now);
    loaded.changed = true;
  }
  // Copied after the fill, so the comparison sees only what the clock step did; |= keeps a true
  // set by the fill. A new timestamp alone does not count as a change.
  const CharacterStatus before = status;
  StepEnergyClock(status, capacity, now);
  loaded.changed |= status.energyLevel != before.energyLevel || status.timeLeft != before.timeLeft;
  return loaded;
}

void StoreCharacterStatus(Characters character, const CharacterStatus& status) {
  SaveHandler::SetInt(SaveKeyNames::CharacterUnlocked(character), status.unlocked ? 1 : 0);
  for (SkillSet skill : SKILL_SETS)
    SaveHandler::SetInt(SaveKeyNames::CharacterUpgradeLevel(skill, character), status.GetUpgradeLevelSkillSet(skill));
  SaveHandler::SetInt(SaveKeyNames::CharacterEnergyLevel(character), status.energyLevel);
  SaveHandler::SetString(SaveKeyNames::CharacterTimeLeft(character), ClockText(status.timeLeft));
  SaveHandler::SetString(SaveKeyNames::CharacterTimestamp(character), ClockText(status.timestamp));
}

std::array<std::string, 7> CharacterStatusKeys(Characters character) {
  return {SaveKeyNames::CharacterUnlocked(character),
          SaveKeyNames::CharacterUpgradeLevel(SkillSet::Ability, character),
          SaveKeyNames::CharacterUpgradeLevel(SkillSet::Speed, character),
          SaveKeyNames::CharacterUpgradeLevel(SkillSet::Energy, character),
          SaveKeyNames::CharacterEnergyLevel(character),
          SaveKeyNames::CharacterTimeLeft(character),
          SaveKeyNames::CharacterTimestamp(character)};
}

Characters ReadEquippedCharacter(Characters fallback) {
  const std::string_view key = StaticStrings::SaveKeys::CurrentCharacter;
  if (!SaveHandler::HasKey(key)) return fallback;
  const std::int32_t stored = SaveHandler::GetInt(key, static_cast<std::int32_t>(fallback));
  // The range is checked on the integer before the cast; NUM_CHARACTERS is the count, so it is
  // itself refused.
  if (stored >= 0 && stored < static_cast<std::int32_t>(Characters::NUM_CHARACTERS))
    return static_cast<Characters>(stored);
  engine::Log::Warning("Save: " + std::string(key) + " holds " + std::to_string(stored) +
                       ", which names no character; playing " + ToString(fallback));
  return fallback;
}

}  // namespace popfall
