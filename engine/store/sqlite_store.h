// The save file: a KeyValueStore kept in one SQLite database.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_handle.h"
#include "engine/store/store_values.h"

namespace engine {

class SqliteStore;

struct StoreOpenResult {
  std::unique_ptr<SqliteStore> store;  // null when the store could not be opened
  std::string error;                   // why, for the caller to report
  std::string setAsidePath;            // where an unusable old file was moved, if one was
  std::size_t salvagedValues = 0;      // values of a damaged file carried into the fresh one
};

// Every value is loaded into memory at open; Set… changes memory only, and
// Save() writes all changes since the last save in one transaction. In WAL
// mode with synchronous=FULL a process killed at any instant leaves the last
// committed save whole, and a committed save also survives a power cut.
//
// A file that is not a database, fails its check, or was written by a newer
// build is logged, renamed aside (never overwritten) and a fresh store starts.
// Destroying the store saves what is still pending, as an orderly quit should.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr int SCHEMA_VERSION = 1;
  // How long a save waits for another program's lock before it fails and is retried.
  static constexpr int SAVE_BUSY_TIMEOUT_MS = 2;

  // Creates missing parent folders. Fails only when no usable store can be
  // made at `path` (unwritable folder, file locked by another program...).
  static StoreOpenResult Open(const std::string& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool Save() override;
  std::string LastSaveError() const override { return lastSaveError_; }
  std::vector<std::string> Keys() const override;

  bool HasUnsavedChanges() const { return clearAll_ || !dirty_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  struct OpenedTag {
    explicit OpenedTag() = default;
  };

 public:
  // Only Open() can make the tag, so every store has been through its checks.
  SqliteStore(OpenedTag, std::string path, SqliteDbPtr db, StoreValues values);

 private:
  void MarkDirty(std::string_view key);
  // Lays the values read back from a damaged file into this fresh store and saves them.
  std::size_t TakeSalvage(const StoreValues& salvaged);
  bool WriteChanges(SqliteError* error);

  std::string path_;
  SqliteDbPtr db_;
  StoreValues values_;                          // saved values with pending changes applied
  std::set<std::string, std::less<>> dirty_;   // keys changed since the last save
  bool clearAll_ = false;                       // DeleteAll since the last save
  std::string lastSaveError_;
};

}  // namespace engine
