// The skill-set levels of a character status.
#include "game/progression/character_status.h"

namespace popfall {

// Maps a skill set to its level field in one place, so that reading and raising a level pick the
// same field; null stands for a value outside the three.
std::int32_t* CharacterStatus::Level(SkillSet _skillSet) {
  switch (_skillSet) {
    case SkillSet::Ability: return &upgradeLevelSkillAbility;
    case SkillSet::Speed: return &upgradeLevelSkillSpeed;
    case SkillSet::Energy: return &upgradeLevelSkillEnergy;
  }
  return nullptr;
}

std::int32_t CharacterStatus::GetUpgradeLevelSkillSet(SkillSet _skillSet) const {
  // The const_cast only reuses the lookup; nothing is written through the pointer.
  const std::int32_t* level = const_cast<CharacterStatus*>(this)->Level(_skillSet);
  return level ? *level : GetUpgradeLevel();
}

std::int32_t CharacterStatus::UpgradeLevelSkillSet(SkillSet _skillSet) {
  std::int32_t* level = Level(_skillSet);
  if (!level) return GetUpgradeLevel();
  return ++*level;
}

}  // namespace popfall
