// The store: the token balance and the three power-ups, each row opening its
// purchase popup; the currency bar that shows the balance over the menus.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "game/core/round_types.h"

namespace engine {
class GameObject;
}

namespace popfall {

class AdButton;
struct BuiltPanel;

class UIStore : public engine::Component {
 public:
  // One row per power-up for sale, in the order of the screen.
  struct Row {
    PowerUpTypes type;
    engine::GameObject* buy = nullptr;
    engine::GameObject* held = nullptr;
    engine::GameObject* price = nullptr;
  };
  std::array<Row, 3> rows{{{PowerUpTypes::BlackHole}, {PowerUpTypes::Rainbow}, {PowerUpTypes::GatlingGun}}};
  // The balance is the token counter's over the menus, not the store's own.
  engine::GameObject* closeButton = nullptr;
  // Free tokens for a video watched to its end, a few times a day.
  engine::GameObject* videoRow = nullptr;
  engine::GameObject* videoReward = nullptr;
  engine::GameObject* videoDetail = nullptr;
  // The power-up whose purchase popup was asked for last.
  PowerUpTypes targetPowerUpType = PowerUpTypes::NONE;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;

  void ShowBlackHolePopup() { ShowBuyPopup(PowerUpTypes::BlackHole); }
  void ShowRainbowPopup() { ShowBuyPopup(PowerUpTypes::Rainbow); }
  void ShowGatlingGunPopup() { ShowBuyPopup(PowerUpTypes::GatlingGun); }
  void ShowBuyPopup(PowerUpTypes type);
  void Close();

 private:
  // The video row's reward, today's count or "come back tomorrow", and its look.
  void RefreshVideoOffer();

  AdButton* videoAd_ = nullptr;
};

// The token balance over the menus; a tap opens the store.
class UICurrency : public engine::Component {
 public:
  engine::GameObject* storeButton = nullptr;
  engine::GameObject* tokenCount = nullptr;

  void Bind(const BuiltPanel& built);
};

}  // namespace popfall
