// Inventory labels and the buy button's state.
#include "game/progression/inventory_widgets.h"

#include "engine/scene/game_object.h"
#include "engine/ui/ui_text.h"

namespace popfall {

void InventoryItemText::Awake() {
  // A label already assigned is kept.
  if (!myText) myText = gameObject().GetComponent<engine::UIText>();
}

void InventoryItemText::OnEnable() {
  InventoryManager& inventory = InventoryManager::Of(engine());
  // The type may have changed since the last enable, so the registration moves to the new item. It
  // outlasts disabling and ends in OnDestroy.
  if (listening_ != type) {
    if (listening_) inventory.RemoveEvent(*listening_, this);
    inventory.AddEvent(type, this);
    listening_ = type;
  }
  // This call is virtual, so a derived label shows its own form from the start.
  InventoryChangeCallback(inventory.GetItemCount(type));
}

void InventoryItemText::OnDestroy() {
  // The manager keeps a raw pointer, which must not outlive this object.
  if (listening_) InventoryManager::Of(engine()).RemoveEvent(*listening_, this);
  listening_.reset();
}

void InventoryItemText::InventoryChangeCallback(std::int32_t newAmount) { Write(std::to_string(newAmount)); }

void InventoryItemText::Write(std::string text) {
  if (myText) myText->text = std::move(text);
}

void InventoryItemAddText::InventoryChangeCallback(std::int32_t newAmount) {
  Write(newAmount <= 0 ? "<b>+</b>" : std::to_string(newAmount));
}

void BuyItemButton::OnEnable() {
  // Tokens equal to the price are enough: 50 tokens buy an item at 50.
  const bool affordable = CanAfford(InventoryManager::Of(engine()).GetItemCount(InventoryItems::Tokens), price);
  if (buyButton) buyButton->SetActive(affordable);
  if (buyButtonGray) buyButtonGray->SetActive(!affordable);
}

}  // namespace popfall
