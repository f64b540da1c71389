// The screen elements that show inventory counts and the buy button that
// greys out when the tokens fall short. Each is placed in a screen layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/core/round_types.h"
#include "game/progression/inventory_manager.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace popfall {

// Writes the count of `type` into the label on its own object, now and on every change.
class InventoryItemText : public engine::Component, public InventoryChangeListener {
 public:
  InventoryItems type = InventoryItems::Tokens;
  engine::UIText* myText = nullptr;

  void Awake() override;
  // Listens for `type` (set by the layout after creation) and shows its count.
  void OnEnable() override;
  void OnDestroy() override;
  void InventoryChangeCallback(std::int32_t newAmount) override;

 protected:
  void Write(std::string text);

 private:
  std::optional<InventoryItems> listening_;
};

// Where an empty stock invites a purchase: a bold plus instead of 0 or less.
class InventoryItemAddText : public InventoryItemText {
 public:
  void InventoryChangeCallback(std::int32_t newAmount) override;
};

// Two buttons in one place: the active one when the tokens cover the price,
// the grey one otherwise. Decided each time it is enabled, not while shown.
class BuyItemButton : public engine::Component {
 public:
  engine::GameObject* buyButton = nullptr;
  engine::GameObject* buyButtonGray = nullptr;
  InventoryItems item = InventoryItems::BlackHole;
  // The item's token price, from the power-up table of whoever places the button.
  std::int32_t price = 0;

  void OnEnable() override;
  static bool CanAfford(std::int32_t tokens, std::int32_t price) { return tokens >= price; }
};

}  // namespace popfall
