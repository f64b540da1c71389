// The HUD's trait icons.
#include "game/ui/ui_trait_icons.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/core/master_manager.h"
#include "game/progression/character_manager.h"
#include "game/ui/layout_builder.h"
#include "game/ui/widget_access.h"

namespace popfall {

void UITraitIcons::Bind(const BuiltPanel& built) {
  for (std::size_t i = 0; i < SLOTS; ++i) icons_[i] = built.Ref("traitIcon" + std::to_string(i));
}

void UITraitIcons::Update() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  // Traits are earned between rounds, but the HUD can stay up across them (it is not always hidden in between).
  if (characters && (characters->CurrentCharacter() != shownCharacter_ ||
                     characters->GetCurrentCharactersTraitsActive() != shown_))
    Refresh();
}

void UITraitIcons::Refresh() {
  const CharacterManager* characters = MasterManager::CharacterManager();
  if (!characters) return;
  shownCharacter_ = characters->CurrentCharacter();
  shown_ = characters->GetCurrentCharactersTraitsActive();
  for (std::size_t i = 0; i < SLOTS; ++i) {
    SetActive(icons_[i], i < shown_.size());
    if (i < shown_.size())
      if (auto* image = On<engine::UIImage>(icons_[i])) image->SetSprite("UI/Traits/Trait_" + ToString(shown_[i]));
  }
}

}  // namespace popfall
