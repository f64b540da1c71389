// The unlock screen: the new character stands in shadow; Unlock flashes it
// into view, and Claim pays for it, equips it and goes back to its edit screen.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/core/character_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UICharacterUnlock : public engine::Component {
 public:
  static constexpr float DEFAULT_FLASH_SECONDS = 0.6f;

  engine::GameObject* characterContainer = nullptr;
  engine::GameObject* txtCharacterName = nullptr;
  engine::GameObject* revealLabel = nullptr;
  engine::GameObject* unlockedLabel = nullptr;
  engine::GameObject* costHierarchy = nullptr;
  engine::GameObject* costLabel = nullptr;
  engine::GameObject* unlockButton = nullptr;
  engine::GameObject* claimButton = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* glow = nullptr;
  float unlockCharacterFlashDuration = DEFAULT_FLASH_SECONDS;

  Characters targetCharacter = Characters::NONE;
  std::int32_t targetUnlockCost = 0;
  engine::ObjectHandle playerCharacter;

  void Bind(const BuiltPanel& built);
  void OnDisable() override;
  void Update() override;

  // Shows the screen for the character at its price, in place of the edit screen.
  void Init(Characters character, std::int32_t cost);
  void UnlockPressed();
  void FlashCharacter();
  // Pays and unlocks in one transaction (a second claim takes nothing), equips the character, and goes back.
  void ClaimPressed();
  // Before the unlock: back to the edit screen, nothing bought.
  void BackPressed();

 private:
  void ShowStage(bool revealed);
  void BackToEdit();
  float flashLeft_ = -1;  // until Claim shows
  bool claimed_ = false;
};

}  // namespace popfall
