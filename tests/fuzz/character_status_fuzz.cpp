// Fuzz target: whatever a save holds under one character's keys, loading it
// and running its recharge clock gives a status the game can use: skill
// levels in range, a finite clock that never waits longer than a period,
// and energy that recharge never takes away.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "game/progression/character_catalogue.h"
#include "game/progression/character_status_store.h"
#include "game/progression/energy_clock.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace {

using namespace popfall;

const CharacterCatalogue& Catalogue() {
  static const CharacterCatalogue catalogue = [] {
    // One row is enough: the reader keeps the rows that parse.
    const char* table =
        "Character\tName\tDescription\tAbilityName\tAbilityDescription\tColor\tRarity\tCost\tUpgradeCosts\t"
        "Charge\tBallSpeed\tEnergy\tTraits\tTraitLevels\n"
        "Tavik\tCharName_Tavik\tCharDescription_Tavik\tAbilityName_Tavik\tAbilityDescription_Tavik\tPurple\t"
        "Common\t0\t250|400|600|850|1150|1500\t4|5|6|7|8\t6|6.5|7|7.5|8\t3|4|4|5|6\tComboBonus\t3\n";
    return CharacterCatalogue::Read(table, "fuzz").catalogue;
  }();
  return catalogue;
}

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetLevel(engine::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  FuzzedDataProvider in(data, size);
  const Characters c = Characters::Tavik;
  SaveHandler::ResetForTests();
  engine::KeyValueStore& store = SaveHandler::Store();
  store.SetInt(SaveKeyNames::CharacterUnlocked(c), in.ConsumeIntegral<std::int32_t>());
  for (SkillSet skill : {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy})
    if (in.ConsumeBool()) store.SetInt(SaveKeyNames::CharacterUpgradeLevel(skill, c), in.ConsumeIntegral<std::int32_t>());
  if (in.ConsumeBool()) store.SetInt(SaveKeyNames::CharacterEnergyLevel(c), in.ConsumeIntegral<std::int32_t>());
  store.SetString(SaveKeyNames::CharacterTimeLeft(c), in.ConsumeRandomLengthString(32));
  store.SetString(SaveKeyNames::CharacterTimestamp(c), in.ConsumeRandomLengthString(32));
  const double now = in.ConsumeFloatingPointInRange<double>(0, 1e12);

  CharacterStatus status = LoadCharacterStatusAsOf(c, Catalogue(), now).status;
  for (SkillSet skill : {SkillSet::Ability, SkillSet::Speed, SkillSet::Energy}) {
    const std::int32_t level = status.GetUpgradeLevelSkillSet(skill);
    Check(level >= 0 && level <= CharacterCatalogue::NUM_SKILL_LEVELS);
  }
  Check(std::isfinite(status.timeLeft) && std::isfinite(status.timestamp));
  if (!status.unlocked) return 0;
  const std::int32_t capacity = Catalogue().GetCharactersEnergy(c, status.upgradeLevelSkillEnergy);
  Check(status.timeLeft > 0 && status.timeLeft <= RECHARGE_SECONDS);
  Check(status.energyLevel >= 0);

  // Later steps, forwards or backwards in time, never take a unit away.
  for (int step = 0; step < 4 && in.remaining_bytes() > 0; ++step) {
    const std::int32_t held = std::min(status.energyLevel, capacity);
    if (in.ConsumeBool()) SpendEnergyUnit(status, capacity, status.timestamp);
    const std::int32_t before = std::min(status.energyLevel, capacity);
    Check(before >= held - 1 && before >= 0);
    StepEnergyClock(status, capacity, status.timestamp + in.ConsumeFloatingPointInRange<double>(-1e9, 1e9));
    Check(std::min(status.energyLevel, capacity) >= before);
    Check(std::isfinite(status.timeLeft) && status.timeLeft > 0 && status.timeLeft <= RECHARGE_SECONDS);
  }
  return 0;
}
