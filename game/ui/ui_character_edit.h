// The character edit screen: one character's figure, description and ability,
// its three skills, its trait row, and the button that unlocks it (for tokens
// or in the challenges) or upgrades it; hints on a skill, a trait or the ability.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/core/character_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

struct BuiltPanel;

class UICharacterEdit : public engine::Component {
 public:
  static constexpr std::size_t SKILL_COUNT = 3;
  static constexpr std::size_t TRAIT_SLOTS = 3;
  static constexpr float DEFAULT_HINT_SECONDS = 3;

  engine::GameObject* closeButton = nullptr;
  engine::GameObject* characterNameLabel = nullptr;
  engine::GameObject* characterDescriptionLabel = nullptr;
  engine::GameObject* abilityNameLabel = nullptr;
  engine::GameObject* abilityDescriptionLabel = nullptr;
  engine::GameObject* abilityButton = nullptr;
  engine::GameObject* imgLevelBadge = nullptr;
  engine::GameObject* lockedHierarchy = nullptr;
  engine::GameObject* characterContainer = nullptr;
  engine::GameObject* unlockHierarchy = nullptr;
  engine::GameObject* upgradeHierarchy = nullptr;
  engine::GameObject* buttonsContainer = nullptr;
  engine::GameObject* upgradeMaxedOutMessage = nullptr;
  engine::GameObject* unlockButton = nullptr;
  engine::GameObject* unlockButtonChallenge = nullptr;
  engine::GameObject* unlockAmountLabel = nullptr;
  engine::GameObject* unlockTokenIcon = nullptr;
  engine::GameObject* unlockChallengeIcon = nullptr;
  engine::GameObject* imgUnlockProgress = nullptr;
  engine::GameObject* upgradeButton = nullptr;
  engine::GameObject* numUnaffordableUpgradeCost = nullptr;
  std::array<engine::GameObject*, SKILL_COUNT> statButtons{};
  std::array<engine::GameObject*, SKILL_COUNT> statSliders{};  // sliderAbility, sliderSpeed, sliderEnergy
  std::array<engine::GameObject*, SKILL_COUNT> statValues{};   // upgradeAbility, upgradeSpeed, upgradeEnergy
  std::array<engine::GameObject*, TRAIT_SLOTS> traitContainers{};
  std::array<engine::GameObject*, TRAIT_SLOTS> traitGlowImages{};
  std::array<engine::GameObject*, TRAIT_SLOTS> traitUnlockOverlays{};
  std::array<engine::GameObject*, TRAIT_SLOTS> traitUnlockLevelLabels{};
  std::array<engine::GameObject*, TRAIT_SLOTS - 1> traitConnections{};
  engine::GameObject* statHint = nullptr;
  engine::GameObject* txtStatDescription = nullptr;
  engine::GameObject* traitHint = nullptr;
  engine::GameObject* txtTraitName = nullptr;
  engine::GameObject* txtTraitDescription = nullptr;
  engine::GameObject* imgHintAffinityBubble = nullptr;

  engine::Color traitGlowColor{1.0f, 0.78f, 0.24f, 0.85f};
  engine::Color traitLockedGlowColor{1, 1, 1, 0};
  engine::Color traitConnectColor{1.0f, 0.78f, 0.24f, 1};
  engine::Color traitDisconnectColor{0.55f, 0.52f, 0.62f, 0.45f};
  float hintHideTime = DEFAULT_HINT_SECONDS;

  Characters targetCharacter = Characters::NONE;
  engine::ObjectHandle playerCharacter;  // the figure this screen shows
  bool statHintOpen = false;
  bool traitHintOpen = false;
  float hintTimer = 0;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetTargetCharacter(Characters character) { targetCharacter = character; }
  void RefreshDetails();

  // The unlock button: to the challenges for a reward, nothing while short of
  // tokens, else a confirmation (none during the tutorial) before UnlockCharacter.
  void PurchaseButtonPressed();
  // Opens the unlock screen on the character at its price.
  void UnlockCharacter();
  // Opens the upgrade screen when the tokens cover the next upgrade.
  void UpgradeButtonPressed();
  void TraitButtonPressed(std::size_t index);
  void AbilityButtonPressed();
  void StatButtonPressed(std::size_t index);
  void PlayCharacterFidget();
  // The upgrade screen gave the edit screen back.
  void UpgradeComplete();
  void CloseHints();

 private:
  void RefreshTraits();
  void RefreshStats();
  void RefreshControls();
  void OpenHint(engine::GameObject* hint, engine::GameObject* near);
  void ShowTokensShort(engine::GameObject* button, std::int32_t cost);
  std::int32_t Tokens();
};

}  // namespace popfall
