// Inventory counts, their direct keys and the change listeners.
#include "game/progression/inventory_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/trace.h"
#include "engine/engine.h"
#include "game/services/save_handler.h"
#include "game/services/save_keys.h"

namespace popfall {

namespace {
// A hand-edited balance near the limits stops there instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  // Two int32 values always fit in the 64-bit sum, so the clamp sees the true result: 2147483000 +
  // 1000 stops at 2147483647.
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

// Overwrites the counts in memory, so it has to run before the first change.
void Inventory::Load() {
  for (InventoryItems item : ALL_INVENTORY_ITEMS)
    items_[Index(item)] = SaveHandler::Store().GetInt(SaveKeyNames::Inventory(item), 0);
}

void Inventory::Add(InventoryItems _item, std::int32_t _amount) {
  items_[Index(_item)] = SaturatingAdd(items_[Index(_item)], _amount);
}

// Without `_flush`, true only says that the key was set, not that it reached the disk.
bool Inventory::Save(InventoryItems _item, bool _flush) const {
  SaveHandler::SetDirectInt(SaveKeyNames::Inventory(_item), Get(_item));
  return !_flush || SaveHandler::SaveDirect();
}

bool Inventory::SaveAll() const {
  for (InventoryItems item : ALL_INVENTORY_ITEMS) Save(item, false);
  return SaveHandler::SaveDirect();
}

InventoryManager& InventoryManager::Of(engine::Engine& engine) { return engine.Service<InventoryManager>(); }

InventoryManager::InventoryManager(engine::Engine& engine) : trace_(&engine.trace()) {}

// Runs before the counts are read, changed or saved. Otherwise an early AddItem would add to zero
// and save that over the stored balance.
void InventoryManager::EnsureLoaded() {
  if (loaded_) return;
  inventory_.Load();
  loaded_ = true;
}

std::int32_t InventoryManager::GetItemCount(InventoryItems _item) {
  EnsureLoaded();
  return inventory_.Get(_item);
}

void InventoryManager::AddItem(InventoryItems _item, std::int32_t _amount, bool _save, std::string_view why) {
  EnsureLoaded();
  inventory_.Add(_item, _amount);
  // Saved before the listeners hear of it, so a callback that reads the store finds the new count.
  if (_save) Save(_item);
  if (_item == InventoryItems::Tokens) TraceTokens(_amount, why);
  NotifyListeners(_item);
}

bool InventoryManager::Save(InventoryItems _item) {
  EnsureLoaded();
  return inventory_.Save(_item, true);
}

bool InventoryManager::SaveAll() {
  EnsureLoaded();
  return inventory_.SaveAll();
}

// The pointers are not owned: a listener has to call RemoveEvent before it is destroyed. Null is
// ignored.
void InventoryManager::AddEvent(InventoryItems _item, InventoryChangeListener* _event) {
  auto& list = listeners_[Inventory::Index(_item)];
  if (_event && std::find(list.begin(), list.end(), _event) == list.end()) list.push_back(_event);
}

// Removing a listener that is not in the list changes nothing.
void InventoryManager::RemoveEvent(InventoryItems _item, InventoryChangeListener* _event) {
  auto& list = listeners_[Inventory::Index(_item)];
  list.erase(std::remove(list.begin(), list.end(), _event), list.end());
}

// Listeners are not told here. The caller does that with NotifyListeners once its commit is
// through, as PayAndGrant does.
void InventoryManager::AddUnsaved(InventoryItems _item, std::int32_t _amount, std::string_view why) {
  EnsureLoaded();
  inventory_.Add(_item, _amount);
  inventory_.Save(_item, false);
  if (_item == InventoryItems::Tokens) TraceTokens(_amount, why);
}

void InventoryManager::NotifyListeners(InventoryItems _item) {
  // This must stay a reference, since the search in the loop has to see removals made by
  // callbacks.
  const auto& list = listeners_[Inventory::Index(_item)];
  // A copy to walk, and the live list to ask: a callback may add or remove
  // listeners, and a removed one may already be gone.
  const std::vector<InventoryChangeListener*> snapshot = list;
  // Read once, so every listener in this walk gets the same figure.
  const std::int32_t amount = inventory_.Get(_item);
  for (InventoryChangeListener* listener : snapshot)
    if (std::find(list.begin(), list.end(), listener) != list.end()) listener->InventoryChangeCallback(amount);
}

// Called after the change: spending 30 of 100 traces count 70 and delta -30. The delta is the
// amount asked for, even where the sum was clamped.
void InventoryManager::TraceTokens(std::int32_t delta, std::string_view why) {
  trace_->Emit("tokens", {{"count", inventory_.Get(InventoryItems::Tokens)}, {"delta", delta}, {"why", why}});
}

}  // namespace popfall
