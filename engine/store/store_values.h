// In-memory typed values shared by the store implementations.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using StoreValue = std::variant<int32_t, float, std::string>;

// "int", "float" or "string": the words used in logs and in the save file.
const char* StoreTypeName(const StoreValue& value);

class StoreValues {
 public:
  using Map = std::map<std::string, StoreValue, std::less<>>;

  // Typed reads: absent key → default; wrong type → default plus a warning.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  float GetFloat(std::string_view key, float defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;

  void Set(std::string_view key, StoreValue value);
  const StoreValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  bool Erase(std::string_view key);
  void Clear() { values_.clear(); }

  std::vector<std::string> Keys() const;
  const Map& All() const { return values_; }

 private:
  Map values_;
};

}  // namespace engine
