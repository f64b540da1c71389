// The character details panel over the main menu: name, portrait, level
// badge, the energy bar of fifteen nodes with its countdown, and the arrows.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/component.h"
#include "game/core/character_types.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class UILocLabelBase;

class UICharacterEnergyBar {
 public:
  static constexpr int maxEnergyNodes = 15;

  void Bind(const BuiltPanel& built);
  // Shows maxLevel nodes, the first currentLevel full, the one after them charging,
  // and the countdown to the next point (or "Full").
  void Refresh(std::int32_t currentLevel, std::int32_t maxLevel, double secondsToNext);

 private:
  std::array<engine::UIImage*, maxEnergyNodes> energySegments{};
  engine::GameObject* timeLeft = nullptr;
  engine::GameObject* energyFull = nullptr;
};

// The next (+1) or previous (-1) unlocked character becomes current and
// equipped, and fidgets; false when there is no other.
bool TurnToUnlockedCharacter(int step);

class UICharacterDetailsPanel : public engine::Component {
 public:
  float swapCharacterTime = 0.25f;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  void Update() override;

  void RefreshCharacterDetails();
  // A short pulse of the card when the character changes.
  void FlashPanel();
  // The arrows: at most once per swapCharacterTime.
  void NextCharacter() { Arrow(+1); }
  void PrevCharacter() { Arrow(-1); }

 private:
  void Arrow(int step);

  engine::GameObject* characterName = nullptr;
  engine::UIImage* imgCharacterPortrait = nullptr;
  engine::GameObject* imgLevelBadge = nullptr;
  engine::GameObject* card = nullptr;
  UICharacterEnergyBar energyBar;
  float swapCharacterTimer = 0;
  float timeUpdate = 0;  // since the last countdown update
  Characters shown_ = Characters::NONE;
  std::int32_t shownEnergy_ = -1;
  std::int32_t shownLevel_ = -1;
};

}  // namespace popfall
