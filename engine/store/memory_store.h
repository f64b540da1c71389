// A store that lives only in memory: for tests and runs that must not touch disk.
#pragma once

#include "engine/store/key_value_store.h"
#include "engine/store/store_values.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Nothing to write; counts the calls so tests can see that the game asked.
  bool Save() override;
  int SaveCount() const { return saveCount_; }

  std::vector<std::string> Keys() const override;

 private:
  StoreValues values_;
  int saveCount_ = 0;
};

}  // namespace engine
