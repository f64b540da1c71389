// Opening the save database. Anything that proves the file itself is bad
// (not a database, damaged, foreign, from a newer build) is "unusable" and gets
// set aside by the caller; anything else (locked, unwritable) is a plain
// failure, because the file may be fine and must not be moved.
#include "engine/store/sqlite_schema.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

using Outcome = SaveDbOpening::Outcome;

SaveDbOpening Fail(Outcome outcome, std::string reason, std::string tag = {}) {
  SaveDbOpening r;
  r.outcome = outcome;
  r.reason = std::move(reason);
  r.asideTag = std::move(tag);
  return r;
}

// Damage is the file's fault; anything else (busy, I/O, permissions) is not.
SaveDbOpening FromError(const SqliteError& error, const std::string& doing) {
  if (error.code == SQLITE_NOTADB) return Fail(Outcome::Unusable, "is not a database", "corrupt");
  if (error.code == SQLITE_CORRUPT)
    return Fail(Outcome::Unusable, "is damaged (" + error.message + ")", "corrupt");
  return Fail(Outcome::Failed, doing + " failed: " + error.message);
}

// Runs a one-column query and returns its first row's text (empty if no row).
std::optional<std::string> QueryText(sqlite3* db, std::string_view sql, SqliteError* error) {
  SqliteStatement stmt(db, sql, error);
  if (!stmt.Valid()) return std::nullopt;
  std::string first;
  bool any = false;
  int rc;
  while ((rc = stmt.Step()) == SQLITE_ROW) {
    if (!any) first = stmt.ColumnText(0);
    any = true;
  }
  if (rc != SQLITE_DONE) {
    *error = LastError(db);
    return std::nullopt;
  }
  return first;
}

std::optional<StoreValue> ReadRowValue(const SqliteStatement& row) {
  std::string type = row.ColumnText(1);
  int storage = row.ColumnType(2);
  if (type == "int" && storage == SQLITE_INTEGER) {
    int64_t v = row.ColumnInt64(2);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    return StoreValue(static_cast<int32_t>(v));
  }
  if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER))
    return StoreValue(static_cast<float>(row.ColumnDouble(2)));
  if (type == "string" && storage == SQLITE_TEXT) return StoreValue(row.ColumnText(2));
  return std::nullopt;
}

constexpr const char* CREATE_SCHEMA =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
    "INSERT INTO meta(key, value) VALUES('schema_version', ";

SqliteDbPtr OpenDb(const std::string& path, int flags, SaveDbOpening* failure) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  SqliteDbPtr db(raw);
  if (rc != SQLITE_OK) {
    *failure = Fail(Outcome::Failed, std::string("cannot open: ") +
                                         (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    return nullptr;
  }
  sqlite3_busy_timeout(db.get(), 2000);
  return db;
}

// Judges an existing file through a read-only connection: closing a writable
// one would checkpoint or delete the -wal, and a file about to be set aside
// must be kept exactly as it was found. A process killed while it wrote can
// leave a -wal that only a writable connection may recover (SQLite answers the
// read-only one with SQLITE_READONLY); that recovery replays committed
// transactions and is what any normal open does, so the check is then run on
// a writable connection.
std::optional<SaveDbOpening> CheckExisting(const std::string& path, int schemaVersion) {
  SaveDbOpening failure;
  SqliteDbPtr db = OpenDb(path, SQLITE_OPEN_READONLY, &failure);
  if (!db) return failure;

  SqliteError error;
  auto check = QueryText(db.get(), "PRAGMA quick_check", &error);
  if (!check && error.code == SQLITE_READONLY) {
    db = OpenDb(path, SQLITE_OPEN_READWRITE, &failure);
    if (!db) return failure;
    check = QueryText(db.get(), "PRAGMA quick_check", &error);
  }
  if (!check) return FromError(error, "checking the file");
  if (*check != "ok") return Fail(Outcome::Unusable, "fails its check (" + *check + ")", "corrupt");

  auto tables = QueryText(db.get(), "SELECT count(*) FROM sqlite_master WHERE type='table'", &error);
  if (!tables) return FromError(error, "reading the schema");
  if (*tables == "0") return std::nullopt;  // an empty database: ours to fill

  auto version = QueryText(db.get(),
                           "SELECT CASE WHEN typeof(value)='integer' THEN value ELSE 'bad' END "
                           "FROM meta WHERE key='schema_version'",
                           &error);
  if (!version || version->empty() || *version == "bad")
    return Fail(Outcome::Unusable, "holds no save schema version", "unknown");
  int64_t found = 0;
  std::from_chars(version->data(), version->data() + version->size(), found);
  if (found > schemaVersion)
    return Fail(Outcome::Unusable,
                "was written by a newer build (schema version " + *version + ")", "v" + *version);
  if (found < 1)
    return Fail(Outcome::Unusable, "has an unknown schema version " + *version, "unknown");
  // Versions 1..schemaVersion-1 would be migrated after the writable open,
  // inside one transaction.
  return std::nullopt;
}

}  // namespace

StoreValues SalvageValues(const std::string& path) {
  StoreValues salvaged;
  SaveDbOpening failure;
  SqliteDbPtr db = OpenDb(path, SQLITE_OPEN_READONLY, &failure);
  if (!db) return salvaged;
  // The table itself, not its key index, which may be the damaged part.
  SqliteStatement rows(db.get(), "SELECT key, type, value FROM kv NOT INDEXED", nullptr);
  if (!rows.Valid()) return salvaged;
  while (rows.Step() == SQLITE_ROW)
    if (auto value = ReadRowValue(rows)) salvaged.Set(rows.ColumnText(0), std::move(*value));
  return salvaged;
}

SaveDbOpening OpenSaveDb(const std::string& path, int schemaVersion) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    if (auto problem = CheckExisting(path, schemaVersion)) return std::move(*problem);
  }

  SaveDbOpening failure;
  SqliteDbPtr db = OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &failure);
  if (!db) return failure;
  SqliteError error;
  int rc;

  auto mode = QueryText(db.get(), "PRAGMA journal_mode=WAL", &error);
  if (!mode) return FromError(error, "switching to WAL");
  if (*mode != "wal")
    Log::Warning("Save store '" + path + "': journal mode stays '" + *mode +
                 "' (WAL unavailable); saves remain atomic");
  if (!SqliteExec(db.get(), "PRAGMA synchronous=FULL", &error))
    return FromError(error, "setting synchronous mode");

  auto tables = QueryText(db.get(), "SELECT count(*) FROM sqlite_master WHERE type='table'", &error);
  if (!tables) return FromError(error, "reading the schema");
  if (*tables == "0") {
    std::string sql = std::string(CREATE_SCHEMA) + std::to_string(schemaVersion) + ");COMMIT;";
    if (!SqliteExec(db.get(), sql, &error)) {
      SqliteExec(db.get(), "ROLLBACK", nullptr);
      return FromError(error, "creating the save tables");
    }
  }

  SqliteStatement rows(db.get(), "SELECT key, type, value FROM kv", &error);
  if (!rows.Valid())
    return Fail(Outcome::Unusable, "has a damaged schema (" + error.message + ")", "corrupt");
  SaveDbOpening r;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    std::string key = rows.ColumnText(0);
    if (auto value = ReadRowValue(rows)) {
      r.values.Set(key, std::move(*value));
    } else {
      Log::Warning("Save store '" + path + "': ignoring key '" + key + "' with an unreadable " +
                   "value of type '" + rows.ColumnText(1) + "'");
    }
  }
  if (rc != SQLITE_DONE) return FromError(LastError(db.get()), "reading the saved values");
  r.outcome = Outcome::Ready;
  r.db = std::move(db);
  return r;
}

}  // namespace engine
