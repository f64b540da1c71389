// The HUD's power buttons: one per power-up (its stock on a badge) and the
// character's ability button (its icon, lit while the meter is full).
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "game/core/round_types.h"

namespace engine {
class Button;
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

class Boost : public engine::Component {
 public:
  // The power this button loads: a power-up's type, or for the ability button
  // the current character's (set by the HUD).
  PowerUpTypes powerUp = PowerUpTypes::NONE;
  bool isAbility = false;

  // Display parts: the face and icon of the button, the count badge and its text.
  engine::UIImage* backgroundInner = nullptr;
  engine::UIImage* icon = nullptr;
  engine::GameObject* countBadge = nullptr;
  engine::UIText* numItemsText = nullptr;

  // Binds a button built from the layout: its face, its icon (made when the
  // layout gives none) and its count badge, if any.
  void Attach(engine::GameObject* buttonObject, engine::GameObject* badge);
  void SetPowerUpType(PowerUpTypes type);
  // A power-up: loads one held item into the launcher's bubble (with none held,
  // the purchase popup's place). The ability: fires it when the meter is full.
  void OnClickBoost();
  // The look follows the stock (power-ups) or the charge (the ability).
  void UpdateBoostButtonUI();

  void Update() override;

  // The button is usable now: an item held or the meter full, and the launcher ready.
  bool Ready() const;

 private:
  std::int32_t shownCount_ = -1;
  int shownReady_ = -1;
  float pulse_ = 0;
};

}  // namespace popfall
