// MemoryStore: the typed map and nothing else.
#include "engine/store/memory_store.h"

namespace engine {

// Forwards typed reads, writes and key handling to the StoreValues map, where type checks and
// defaults happen. Nothing outlives the object: Save only counts the call and answers according to
// the reason given at construction.
int32_t MemoryStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return values_.GetInt(key, defaultValue);
}
float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}
std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void MemoryStore::SetInt(std::string_view key, int32_t value) { values_.Set(key, value); }
void MemoryStore::SetFloat(std::string_view key, float value) { values_.Set(key, value); }
void MemoryStore::SetString(std::string_view key, std::string_view value) {
  values_.Set(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.Has(key); }
void MemoryStore::DeleteKey(std::string_view key) { values_.Erase(key); }
void MemoryStore::DeleteAll() { values_.Clear(); }

bool MemoryStore::Save() {
  // The count goes up even when the save is refused, since it records that the game asked, not
  // that anything was kept.
  ++saveCount_;
  return cannotSave_.empty();
}

std::vector<std::string> MemoryStore::Keys() const { return values_.Keys(); }

}  // namespace engine
