// A character's saved status: unlocked, the three skill-set levels, and its energy with the recharge clock.
#pragma once

#include <cstdint>

#include "game/core/character_types.h"

namespace popfall {

struct CharacterStatus {
  using SkillSet = popfall::SkillSet;

  bool unlocked = false;
  std::int32_t upgradeLevelSkillAbility = 0;
  std::int32_t upgradeLevelSkillSpeed = 0;
  std::int32_t upgradeLevelSkillEnergy = 0;
  std::int32_t energyLevel = 0;  // units held; readers see at most the capacity
  double timeLeft = 0;           // seconds until the next unit; <= 0: at least one is due
  double timestamp = 0;          // local clock seconds when timeLeft was brought up to date; 0: never

  // The character's level: the sum of its three skill-set levels.
  std::int32_t GetUpgradeLevel() const {
    return upgradeLevelSkillAbility + upgradeLevelSkillSpeed + upgradeLevelSkillEnergy;
  }
  // The one level; a value other than the three gives the sum.
  std::int32_t GetUpgradeLevelSkillSet(SkillSet _skillSet) const;
  // Adds 1 to the one level and returns it; other values change nothing and return the sum.
  std::int32_t UpgradeLevelSkillSet(SkillSet _skillSet);
  double GetTimeDifferanceFromNow(double now) const { return now - timestamp; }

 private:
  std::int32_t* Level(SkillSet _skillSet);
};

}  // namespace popfall
