#pragma once
// Owners of SQLite handles: a connection is closed and a statement finalized by its destructor.
// Functions return SQLite's result codes (SQLITE_OK, SQLITE_ROW, SQLITE_DONE or an error), so
// the caller can tell a busy database from a damaged one; Message() says what SQLite said.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

class Statement {
 public:
  Statement() = default;
  explicit operator bool() const { return statement_ != nullptr; }

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t number);
  int Step();
  // Ready to run again; bindings cleared. Does nothing to a statement never prepared.
  void Reset();

  // Columns of the current row.
  int Type(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, SQLITE_NULL, ...
  std::int64_t Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;

 private:
  friend class Connection;
  struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

class Connection {
 public:
  enum class Access {
    ReadWrite,  // creating the file when missing
    ReadOnly,   // an existing file, changes by others seen
    Immutable,  // an existing file that nothing changes while it is open: no locks, no -shm file
  };
  int Open(const std::filesystem::path& file, Access access = Access::ReadWrite);
  explicit operator bool() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_.get(); }

  int Exec(const char* sql);
  int Exec(const std::string& sql) { return Exec(sql.c_str()); }
  int Prepare(std::string_view sql, Statement& out);
  // The message of the last failure on this connection.
  std::string Message() const;

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Close> db_;
  std::string openFailure_;  // when the open itself failed there is no handle to ask
};

}  // namespace engine::sqlite
