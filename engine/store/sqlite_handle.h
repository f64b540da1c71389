// RAII owners for SQLite connections and statements, without exposing sqlite3.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteDbCloser {
  void operator()(sqlite3* db) const;
};
using SqliteDbPtr = std::unique_ptr<sqlite3, SqliteDbCloser>;

// The code and message of the last failure on a connection.
struct SqliteError {
  int code = 0;  // primary result code (SQLITE_NOTADB, SQLITE_CORRUPT, ...)
  std::string message;
};
SqliteError LastError(sqlite3* db);

// Runs SQL that returns no rows; on failure fills `error` and returns false.
bool SqliteExec(sqlite3* db, std::string_view sql, SqliteError* error);

class SqliteStatement {
 public:
  // An empty statement (Valid() false) with `error` filled when preparing fails.
  SqliteStatement(sqlite3* db, std::string_view sql, SqliteError* error);

  bool Valid() const { return stmt_ != nullptr; }

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  void Reset();

  void BindText(int index, std::string_view text);
  void BindInt64(int index, int64_t value);
  void BindDouble(int index, double value);

  int ColumnType(int index) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
  int64_t ColumnInt64(int index) const;
  double ColumnDouble(int index) const;
  std::string ColumnText(int index) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
};

}  // namespace engine
