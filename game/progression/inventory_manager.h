// The player's counted items (tokens and the four power-up stocks), each
// written straight to the store under "Inventory_" + its name, and the
// listeners told when a count changes. One per engine, loaded on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/round_types.h"

namespace engine {
class Engine;
class Trace;
}  // namespace engine

namespace popfall {

inline constexpr std::array<InventoryItems, 5> ALL_INVENTORY_ITEMS = {
    InventoryItems::Tokens, InventoryItems::BlackHole, InventoryItems::Rainbow, InventoryItems::LineExtender,
    InventoryItems::GatlingGun};

// The counts; no bounds: a count is whatever the additions sum to.
class Inventory {
 public:
  // Every item's key, 0 when absent.
  void Load();
  std::int32_t Get(InventoryItems _item) const { return items_[Index(_item)]; }
  void Add(InventoryItems _item, std::int32_t _amount);
  // Writes the key; `_flush` also asks the store to write to disk.
  bool Save(InventoryItems _item, bool _flush) const;
  // Every key, then one disk write.
  bool SaveAll() const;

  static std::size_t Index(InventoryItems _item) { return static_cast<std::size_t>(_item); }

 private:
  std::array<std::int32_t, ALL_INVENTORY_ITEMS.size()> items_{};
};

// What an InventoryItemText (or any screen element) implements to hear of a change.
class InventoryChangeListener {
 public:
  virtual ~InventoryChangeListener() = default;
  virtual void InventoryChangeCallback(std::int32_t newAmount) = 0;
};

class InventoryManager {
 public:
  static InventoryManager& Of(engine::Engine& engine);
  explicit InventoryManager(engine::Engine& engine);

  std::int32_t GetItemCount(InventoryItems _item);
  // Adds `_amount` (negative to spend); with `_save` the count is on disk
  // before this returns. Then tells the item's listeners the new count.
  // `why` goes into the trace when the item is Tokens.
  void AddItem(InventoryItems _item, std::int32_t _amount, bool _save, std::string_view why = {});
  bool Save(InventoryItems _item);
  bool SaveAll();

  // A listener already present is not added twice. A listener removed while
  // the listeners are being told (even by another listener) is not called.
  void AddEvent(InventoryItems _item, InventoryChangeListener* _event);
  void RemoveEvent(InventoryItems _item, InventoryChangeListener* _event);

  // For the pay-and-grant transaction: changes the count in memory and puts
  // the key in the store without a disk write; the caller's commit writes it.
  void AddUnsaved(InventoryItems _item, std::int32_t _amount, std::string_view why);
  void NotifyListeners(InventoryItems _item);

 private:
  void EnsureLoaded();
  void TraceTokens(std::int32_t delta, std::string_view why);

  engine::Trace* trace_;
  bool loaded_ = false;
  Inventory inventory_;
  std::array<std::vector<InventoryChangeListener*>, ALL_INVENTORY_ITEMS.size()> listeners_;
};

}  // namespace popfall
