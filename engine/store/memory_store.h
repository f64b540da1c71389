// A store that lives only in memory: for tests and runs that must not touch disk,
// and the stand-in for a save that cannot be opened, whose every Save fails
// with the reason so that no flush is reported as saved.
#pragma once

#include <string>
#include <utility>

#include "engine/store/key_value_store.h"
#include "engine/store/store_values.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore() = default;
  // A stand-in: values are kept for the run, and Save() fails with `cannotSave`.
  explicit MemoryStore(std::string cannotSave) : cannotSave_(std::move(cannotSave)) {}

  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Nothing to write (false for a stand-in); counts the calls so tests can see that the game asked.
  bool Save() override;
  std::string LastSaveError() const override { return cannotSave_; }
  int SaveCount() const { return saveCount_; }

  std::vector<std::string> Keys() const override;

 private:
  StoreValues values_;
  int saveCount_ = 0;
  std::string cannotSave_;
};

}  // namespace engine
