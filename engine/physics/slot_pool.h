// Generational slot storage behind collider and body ids: stale ids read as gone, never as a reused slot.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class SlotPool {
 public:
  struct Handle {
    uint32_t index;
    uint32_t generation;
  };

  Handle Add(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].value = std::move(value);
    ++count_;
    return {index, slots_[index].generation};
  }

  // Frees the slot; its next occupant gets a new generation (never 0, the null id).
  bool Remove(uint32_t index, uint32_t generation) {
    if (!Get(index, generation)) return false;
    Slot& slot = slots_[index];
    slot.value.reset();
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --count_;
    return true;
  }

  T* Get(uint32_t index, uint32_t generation) {
    if (index >= slots_.size() || generation == 0) return nullptr;
    Slot& slot = slots_[index];
    return slot.value && slot.generation == generation ? &*slot.value : nullptr;
  }
  const T* Get(uint32_t index, uint32_t generation) const {
    return const_cast<SlotPool*>(this)->Get(index, generation);
  }

  // The live value in a slot whatever its generation, for walks over all slots.
  T* At(uint32_t index) { return index < slots_.size() && slots_[index].value ? &*slots_[index].value : nullptr; }
  const T* At(uint32_t index) const { return const_cast<SlotPool*>(this)->At(index); }
  uint32_t GenerationAt(uint32_t index) const { return index < slots_.size() ? slots_[index].generation : 0; }

  uint32_t SlotCount() const { return static_cast<uint32_t>(slots_.size()); }
  size_t Count() const { return count_; }

 private:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t count_ = 0;
};

}  // namespace engine
