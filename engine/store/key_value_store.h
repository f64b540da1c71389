// The persistent key-value store the game saves through: typed values, explicit save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One value per key. Setting a key with another type replaces the old value;
// reading it with the wrong type gives the caller's default and a warning
// naming the key, so a type slip in game code shows up in the log instead of
// as a silently reinterpreted number.
//
// Main thread only.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Writes every change since the last save in one step. False (and logged)
  // when the write failed; the changes stay pending for the next try.
  virtual bool Save() = 0;
  // Why the last Save failed, naming the file it was for; empty after one that worked.
  virtual std::string LastSaveError() const { return {}; }

  // Every key currently held (pending changes included), sorted.
  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace engine
