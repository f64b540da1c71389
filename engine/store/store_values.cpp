// Typed lookups with a warning when a key is read as the wrong type.
#include "engine/store/store_values.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Holds the typed map behind the stores. Typed reads go through Find and then ReadTyped, which
// hands back the value only when the stored type is exactly the one asked for. Nothing is
// converted: an int 5 read as float gives the default and a warning. Set, by contrast, may change
// a key's type.
template <typename T>
const char* TypeNameOf() {
  if constexpr (std::is_same_v<T, int32_t>) return "int";
  else if constexpr (std::is_same_v<T, float>) return "float";
  else return "string";
}

template <typename T, typename D>
T ReadTyped(const StoreValue* found, std::string_view key, D&& defaultValue) {
  if (found == nullptr) return T(defaultValue);
  if (const T* v = std::get_if<T>(found)) return *v;
  Log::Warning("Store key '" + std::string(key) + "' holds a " + StoreTypeName(*found) +
               ", read as " + TypeNameOf<T>() + "; using the default");
  return T(defaultValue);
}

}  // namespace

const char* StoreTypeName(const StoreValue& value) {
  // The index follows the order of types in StoreValue, so reorder both together. The words also
  // go into the save's type column, where a renamed one would not be recognised on load.
  switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
  }
}

int32_t StoreValues::GetInt(std::string_view key, int32_t defaultValue) const {
  return ReadTyped<int32_t>(Find(key), key, defaultValue);
}

float StoreValues::GetFloat(std::string_view key, float defaultValue) const {
  return ReadTyped<float>(Find(key), key, defaultValue);
}

std::string StoreValues::GetString(std::string_view key, std::string_view defaultValue) const {
  return ReadTyped<std::string>(Find(key), key, defaultValue);
}

void StoreValues::Set(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it != values_.end()) it->second = std::move(value);
  else values_.emplace(std::string(key), std::move(value));
}

const StoreValue* StoreValues::Find(std::string_view key) const {
  auto it = values_.find(key);
  // Points into the map: valid while other keys are added, but not after this key is erased or the
  // map cleared.
  return it == values_.end() ? nullptr : &it->second;
}

bool StoreValues::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

std::vector<std::string> StoreValues::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  // Map order is byte order, so "B" comes before "a".
  for (const auto& [k, v] : values_) keys.push_back(k);
  return keys;
}

}  // namespace engine
