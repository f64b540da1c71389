// SqliteStore: values in memory, changes written in one transaction per save.
#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/file_aside.h"
#include "engine/store/sqlite_schema.h"

namespace engine {

// Keeps the save in memory and writes it back to one SQLite table in a transaction. Open gets a
// connection and the loaded values from OpenSaveDb; it sets an unusable file aside and tries once
// more. Setters and deletes change values_ and record the key in dirty_, or set clearAll_ for a
// full wipe, while reads look at values_ alone. Save has WriteChanges work through these marks and
// drops them only after the commit, so a failed save can be repeated.
StoreOpenResult SqliteStore::Open(const std::string& path) {
  StoreOpenResult result;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      result.error = "Cannot create the save folder '" + parent.string() + "': " + ec.message();
      return result;
    }
  }

  // Two tries: the file as found, then a fresh one if it had to be set aside.
  StoreValues salvaged;
  for (int attempt = 0; attempt < 2; ++attempt) {
    SaveDbOpening opening = OpenSaveDb(path, SCHEMA_VERSION);
    using Outcome = SaveDbOpening::Outcome;
    if (opening.outcome == Outcome::Ready) {
      result.store = std::make_unique<SqliteStore>(OpenedTag{}, path, std::move(opening.db),
                                                   std::move(opening.values));
      result.salvagedValues = result.store->TakeSalvage(salvaged);
      return result;
    }
    // A fresh file that is unusable too ends the second try here, so at most one file is set aside
    // per call.
    if (opening.outcome == Outcome::Failed || attempt == 1) {
      result.error = "Cannot open the save store '" + path + "': " + opening.reason;
      return result;
    }
    opening.db.reset();  // close before renaming
    // Only from damage: a newer build's file may mean its values differently.
    if (opening.asideTag == "corrupt") salvaged = SalvageValues(path);
    std::string moveError;
    // Has to follow the salvage, which still reads the file under its old path.
    auto aside = MoveAside(path, opening.asideTag, &moveError);
    if (!aside) {
      result.error = "Save store '" + path + "' " + opening.reason +
                     " and could not be set aside: " + moveError;
      return result;
    }
    Log::Error("Save store '" + path + "' " + opening.reason + "; kept it as '" + *aside +
               "' and started a fresh save");
    // Stays set even if the second try fails, so the caller can tell where the old file went.
    result.setAsidePath = *aside;
  }
  return result;
}

SqliteStore::SqliteStore(OpenedTag, std::string path, SqliteDbPtr db, StoreValues values)
    : path_(std::move(path)), db_(std::move(db)), values_(std::move(values)) {
  // Saves happen between frames: a lock held by another program makes a save
  // fail at once, to be tried again later, instead of holding the frame.
  sqlite3_busy_timeout(db_.get(), SAVE_BUSY_TIMEOUT_MS);
}

std::size_t SqliteStore::TakeSalvage(const StoreValues& salvaged) {
  std::size_t taken = 0;
  for (const auto& [key, value] : salvaged.All()) {
    values_.Set(key, value);
    // Marked as changed because the fresh database has no rows for these keys yet. If the Save
    // below fails they stay pending, and the count is returned all the same.
    MarkDirty(key);
    ++taken;
  }
  if (taken == 0) return 0;
  if (Save())
    Log::Warning("Save store '" + path_ + "': " + std::to_string(taken) +
               " values read back from the damaged save are kept in the fresh one");
  return taken;
}

SqliteStore::~SqliteStore() {
  if (HasUnsavedChanges()) Save();
}

int32_t SqliteStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return values_.GetInt(key, defaultValue);
}
float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}
std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void SqliteStore::MarkDirty(std::string_view key) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
  values_.Set(key, value);
  MarkDirty(key);
}
void SqliteStore::SetFloat(std::string_view key, float value) {
  values_.Set(key, value);
  MarkDirty(key);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
  values_.Set(key, std::string(value));
  MarkDirty(key);
}

bool SqliteStore::HasKey(std::string_view key) const { return values_.Has(key); }

void SqliteStore::DeleteKey(std::string_view key) {
  // Erasing the value while marking its key is what tells WriteChanges to delete the row; an
  // absent key leaves nothing to save.
  if (values_.Erase(key)) MarkDirty(key);
}

void SqliteStore::DeleteAll() {
  values_.Clear();
  // Earlier marks are no longer needed: with clearAll_ set, the save empties the table and writes
  // whatever values_ holds by then. DeleteAll, SetInt("a", 1), Save leaves the single row "a".
  dirty_.clear();
  clearAll_ = true;
}

std::vector<std::string> SqliteStore::Keys() const { return values_.Keys(); }

bool SqliteStore::Save() {
  if (!HasUnsavedChanges()) return true;
  SqliteError error;
  if (!WriteChanges(&error)) {
    // WriteChanges returns on failure without ending its transaction, and one left open would make
    // the next BEGIN fail. The null argument keeps the first error for the messages below.
    SqliteExec(db_.get(), "ROLLBACK", nullptr);
    lastSaveError_ = "cannot write '" + path_ + "': " + error.message;
    Log::Error("Saving to '" + path_ + "' failed: " + error.message +
               "; the changes are kept for the next save");
    return false;
  }
  lastSaveError_.clear();
  dirty_.clear();
  clearAll_ = false;
  return true;
}

bool SqliteStore::WriteChanges(SqliteError* error) {
  sqlite3* db = db_.get();
  // Takes the write lock up front, so a locked database fails here before any row is touched.
  if (!SqliteExec(db, "BEGIN IMMEDIATE", error)) return false;
  if (clearAll_ && !SqliteExec(db, "DELETE FROM kv", error)) return false;

  SqliteStatement upsert(db, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)",
                         error);
  SqliteStatement remove(db, "DELETE FROM kv WHERE key = ?1", error);
  if (!upsert.Valid() || !remove.Valid()) return false;

  auto write = [&](const std::string& key, const StoreValue* value) {
    SqliteStatement& stmt = value ? upsert : remove;
    stmt.BindText(1, key);
    if (value) {
      stmt.BindText(2, StoreTypeName(*value));
      if (auto* i = std::get_if<int32_t>(value)) stmt.BindInt64(3, *i);
      else if (auto* f = std::get_if<float>(value)) stmt.BindDouble(3, *f);
      else stmt.BindText(3, std::get<std::string>(*value));
    }
    int rc = stmt.Step();
    stmt.Reset();
    if (rc == SQLITE_DONE) return true;
    *error = LastError(db);
    return false;
  };

  if (clearAll_) {
    for (const auto& [key, value] : values_.All())
      if (!write(key, &value)) return false;
  } else {
    // Find gives null for a key erased since the last save, which write turns into a delete:
    // SetInt("a", 1) then DeleteKey("a") removes row "a", or matches nothing if it was never
    // saved.
    for (const std::string& key : dirty_)
      if (!write(key, values_.Find(key))) return false;
  }
  return SqliteExec(db, "COMMIT", error);
}

}  // namespace engine
