// Character manager: table loading and the current character's reactions.
#include "game/progression/character_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/res/resources.h"
#include "game/core/master_manager.h"
#include "game/presentation/sound_manager.h"

namespace popfall {

void CharacterManager::Init() {
  ::engine::Resources& resources = engine().Service<::engine::Resources>();
  catalogue_ = CharacterCatalogue::Load([&](std::string_view path) { return resources.LoadText(path); });
}

void CharacterManager::PlayVO(CharacterVO _vo) {
  if (SoundManager* sound = MasterManager::SoundManager()) sound->PlayCharacterVO(currentCharacter_, _vo);
}

int CharacterManager::GetCurrentCharactersEnergyLevel() const {
  if (!catalogue_) return 0;
  return catalogue_->GetCharactersEnergy(currentCharacter_, 0);
}

bool CharacterManager::GetCurrentCharactersOwnedTrait(CharacterTraits _trait) const {
  if (!catalogue_) return false;
  const CharacterData* data = catalogue_->Find(currentCharacter_);
  if (!data) return false;
  for (size_t i = 0; i < data->traits.size(); ++i)
    if (data->traits[i] == _trait && i < data->traitLevels.size() && data->traitLevels[i] <= currentUpgradeLevel)
      return true;
  return false;
}

}  // namespace popfall
