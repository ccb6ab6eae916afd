/*
 * Wraps SQLite's C handles in owning objects and passes its result codes on to the caller.
 * Connection::Prepare fills a Statement, which is then bound, stepped, read while Step gives
 * SQLITE_ROW, and reset before it is bound again.
 */
#include "engine/store/Sqlite.h"

#include <sqlite3.h>

namespace engine::sqlite {

void Statement::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the text, so the
// caller's string may go away before Step.
Statement& Statement::Bind(int index, std::string_view text) {
  sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t number) {
  sqlite3_bind_int64(statement_.get(), index, number);
  return *this;
}

int Statement::Step() { return sqlite3_step(statement_.get()); }

void Statement::Reset() {
  if (!statement_) return;
  // sqlite3_reset repeats the error of the last step, which Step has already returned, so its
  // result is not used.
  sqlite3_reset(statement_.get());
  sqlite3_clear_bindings(statement_.get());
}

int Statement::Type(int column) const { return sqlite3_column_type(statement_.get(), column); }
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_.get(), column); }
double Statement::Real(int column) const { return sqlite3_column_double(statement_.get(), column); }

std::string Statement::Text(int column) const {
  // The text is fetched before its length: the call may convert the value (integer 12 to "12"),
  // and the byte count must be that of the converted form.
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

// close_v2 also copes with statements still alive: the connection goes once they are finalized.
void Connection::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

namespace {

// A file name as an SQLite URI with one query parameter: the characters a URI gives a meaning
// to are written as %XX.
std::string FileUri(const std::filesystem::path& file, const char* parameter) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : file.string()) {
    const auto byte = static_cast<unsigned char>(c);
    // Left as it is, '?' would start the parameters and '#' a fragment. '#' is 0x23, so a#1
    // becomes a%231.
    if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte >= 0x7f) {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?" + parameter;
}

}  // namespace

int Connection::Open(const std::filesystem::path& file, Access access) {
  sqlite3* db = nullptr;
  int rc = SQLITE_OK;
  switch (access) {
    case Access::ReadWrite:
      rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
      break;
    case Access::ReadOnly: rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); break;
    case Access::Immutable:
      rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      break;
  }
  // SQLite can hand back a handle even when opening fails. It is owned first, then asked for its
  // message, and only then closed.
  db_.reset(db);
  if (rc != SQLITE_OK) {
    openFailure_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    db_.reset();
  }
  return rc;
}

int Connection::Exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); }

int Connection::Prepare(std::string_view sql, Statement& out) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  // After a failed prepare the handle is null, so `out` ends up empty and whatever statement it
  // held before is finalized.
  out.statement_.reset(statement);
  return rc;
}

std::string Connection::Message() const { return db_ ? sqlite3_errmsg(db_.get()) : openFailure_; }

}  // namespace engine::sqlite
