#include "engine/store/Sqlite.h"

#include <sqlite3.h>

namespace engine::sqlite {

void Statement::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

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
  sqlite3_reset(statement_.get());
  sqlite3_clear_bindings(statement_.get());
}

int Statement::Type(int column) const { return sqlite3_column_type(statement_.get(), column); }
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_.get(), column); }

std::string Statement::Text(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_.get(), column);
  if (text == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column)));
}

// close_v2 also copes with statements still alive: the connection goes once they are finalized.
void Connection::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

int Connection::Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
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
  out.statement_.reset(statement);
  return rc;
}

std::string Connection::Message() const { return db_ ? sqlite3_errmsg(db_.get()) : openFailure_; }

}  // namespace engine::sqlite
