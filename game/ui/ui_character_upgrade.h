// The upgrade screen: a box per skill with its value now and next, its level
// nodes and its upgrade button. Choosing one pays and applies the upgrade at
// once, then plays the sequence: the chosen box to the middle, the new level,
// the banner of a trait it unlocked, and continue.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/core/character_types.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace popfall {

struct BuiltPanel;

class UICharacterUpgrade : public engine::Component {
 public:
  static constexpr std::size_t BOX_COUNT = 3;
  static constexpr std::size_t NODE_COUNT = 4;

  struct StatBox {
    SkillSet skillSet = SkillSet::Ability;
    engine::RectTransform* rectTrans = nullptr;
    engine::GameObject* upgradeButton = nullptr;
    std::array<engine::GameObject*, NODE_COUNT> upgradeNodes{};
    engine::GameObject* txtCurrentStatLarge = nullptr;
    engine::GameObject* txtCurrentStat = nullptr;
    engine::GameObject* txtNextStat = nullptr;
    engine::GameObject* nextRow = nullptr;
    engine::GameObject* maxedOut = nullptr;
  };

  // The steps of the sequence after a choice.
  enum class Step { Choosing, Sliding, Levelling, Banner, Continue };

  std::array<StatBox, BOX_COUNT> statBoxes{};
  std::array<float, BOX_COUNT> statLocators{};  // each box's resting x, left to right
  engine::GameObject* characterContainer = nullptr;
  engine::GameObject* levelHierarchy = nullptr;
  engine::GameObject* imgCurrentLevelBadge = nullptr;
  engine::GameObject* imgNextLevelBadge = nullptr;
  engine::GameObject* costAmount = nullptr;
  engine::GameObject* upgradeAmountLabel = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* continueButton = nullptr;
  engine::GameObject* traitOverlay = nullptr;
  engine::GameObject* txtTraitUnlockedName = nullptr;
  engine::GameObject* txtTraitUnlockedImage = nullptr;
  engine::GameObject* statHint = nullptr;
  engine::GameObject* txtStatDescription = nullptr;

  engine::Color upgradedNodeColor{1.0f, 0.78f, 0.24f, 1};
  engine::Color unupgradedNodeColor{0.42f, 0.4f, 0.5f, 0.35f};
  float statBoxLerpDuration = 0.45f;
  float cardOffsetDistance = 700;
  float levelUpgradeDuration = 0.6f;
  float traitOverlayDuration = 1.6f;
  float hintHideTime = 3;

  Characters targetCharacter = Characters::NONE;
  std::optional<SkillSet> targetUpgradeSkillSet;
  engine::ObjectHandle playerCharacter;
  bool statHintOpen = false;
  float hintTimer = 0;

  void Bind(const BuiltPanel& built);
  void OnDisable() override;
  void Update() override;

  // Shows the screen for the character, in place of the edit screen.
  void Init(Characters character);
  void UpgradeAbilityCharge() { Upgrade(SkillSet::Ability); }
  void UpgradeSpeed() { Upgrade(SkillSet::Speed); }
  void UpgradeEnergy() { Upgrade(SkillSet::Energy); }
  // Continue: back to the edit screen when no further upgrade can be paid, else the next choice.
  void DismissUpgradePressed();
  void BackButtonPressed();
  void StatButtonPressed(std::size_t index);
  void RevealTrait();

  Step step() const { return step_; }

 private:
  void Upgrade(SkillSet skill);
  void RefreshBoxes();
  void RefreshBadgesAndCost();
  void ResetToChoice();
  void Enter(Step step);
  void SlideBoxes(float t);
  std::int32_t Tokens();

  Step step_ = Step::Choosing;
  float stepTime_ = 0;
  std::size_t chosen_ = 0;
  std::size_t traitsBefore_ = 0;
  std::array<float, BOX_COUNT> slideFrom_{};
  std::array<float, BOX_COUNT> slideTo_{};
};

}  // namespace popfall
