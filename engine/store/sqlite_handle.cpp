// Thin RAII layer over the SQLite C API.
#include "engine/store/sqlite_handle.h"

#include <sqlite3.h>

namespace engine {

// Wraps the SQLite C calls so that connections and statements are released by their owners and
// errors come out as a SqliteError. A statement is prepared in its constructor and must be Valid
// before use; then come binding, Step and column reads, with Reset between runs.
void SqliteDbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteError LastError(sqlite3* db) {
  // Cuts an extended code to its primary one: 778 & 0xff is 10, SQLITE_IOERR. Call this before
  // anything else uses the connection, or the error may be replaced.
  return SqliteError{sqlite3_errcode(db) & 0xff, sqlite3_errmsg(db)};
}

bool SqliteExec(sqlite3* db, std::string_view sql, SqliteError* error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  if (error) {
    error->code = rc & 0xff;
    // The text is copied here, so the sqlite3_free below cannot pull it away.
    error->message = message ? message : sqlite3_errstr(rc);
  }
  sqlite3_free(message);
  return false;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, SqliteError* error) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  stmt_.reset(raw);
  if (rc != SQLITE_OK) {
    stmt_.reset();
    if (error) *error = LastError(db);
  }
}

int SqliteStatement::Step() { return sqlite3_step(stmt_.get()) & 0xff; }

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
}

void SqliteStatement::BindText(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not live until Step.
  sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()),
                    SQLITE_TRANSIENT);
}

void SqliteStatement::BindInt64(int index, int64_t value) {
  sqlite3_bind_int64(stmt_.get(), index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
  sqlite3_bind_double(stmt_.get(), index, value);
}

int SqliteStatement::ColumnType(int index) const {
  return sqlite3_column_type(stmt_.get(), index);
}

int64_t SqliteStatement::ColumnInt64(int index) const {
  return sqlite3_column_int64(stmt_.get(), index);
}

double SqliteStatement::ColumnDouble(int index) const {
  return sqlite3_column_double(stmt_.get(), index);
}

std::string SqliteStatement::ColumnText(int index) const {
  const auto* text = sqlite3_column_text(stmt_.get(), index);
  // Asked after the text, since reading a value as text may convert it and change its byte count.
  int bytes = sqlite3_column_bytes(stmt_.get(), index);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

}  // namespace engine
