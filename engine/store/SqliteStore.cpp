#include "engine/store/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Whether the file is a database whose prefs table (if any) has the expected shape and whose
// pages read back intact.
bool Healthy(sqlite3* db, std::string& why) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  bool ok = sqlite3_step(check) == SQLITE_ROW &&
            std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
  if (!ok) why = sqlite3_errmsg(db);
  sqlite3_finalize(check);
  if (!ok) return false;

  // An existing prefs table must have key, kind and value columns.
  sqlite3_stmt* columns = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &columns, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  int found = 0;
  int total = 0;
  while (sqlite3_step(columns) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
    ++total;
    found += (name == "key" || name == "kind" || name == "value") ? 1 : 0;
  }
  sqlite3_finalize(columns);
  if (total > 0 && found != 3) {
    why = "table prefs does not have the columns key, kind and value";
    return false;
  }
  return true;
}

sqlite3* OpenFile(const std::filesystem::path& file, std::string& why) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  if (!Healthy(db, why)) {
    sqlite3_close(db);
    return nullptr;
  }
  if (!Exec(db,
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)")) {
    why = sqlite3_errmsg(db);
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file) {
  std::string why;
  sqlite3* db = OpenFile(file, why);
  if (db == nullptr && std::filesystem::exists(file)) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + UtcStamp();
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
      log::Error("the store ", file.string(), " is unreadable (", why, ") and cannot be moved aside: ", error.message());
      return nullptr;
    }
    std::filesystem::path journal = file;
    journal += "-journal";
    if (std::filesystem::exists(journal)) {
      std::filesystem::path journalAside = aside;
      journalAside += "-journal";
      std::filesystem::rename(journal, journalAside, error);
    }
    log::Warn("the store ", file.string(), " is unreadable (", why, "); moved aside as ", aside.string(),
              " and starting with a fresh store");
    db = OpenFile(file, why);
  }
  if (db == nullptr) {
    log::Error("cannot open the store ", file.string(), ": ", why);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  if (!store->Prepare() || !store->LoadAll()) {
    log::Error("cannot read the store ", file.string(), ": ", sqlite3_errmsg(db));
    return nullptr;
  }
  return store;
}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close(db_);
}

bool SqliteStore::Prepare() {
  return sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr) == SQLITE_OK;
}

bool SqliteStore::LoadAll() {
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    const std::string kind = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
    if (kind == "int" && sqlite3_column_type(all, 2) == SQLITE_INTEGER) {
      values_[key] = static_cast<int>(sqlite3_column_int64(all, 2));
    } else if (kind == "string") {
      const unsigned char* text = sqlite3_column_text(all, 2);
      values_[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
    } else {
      log::Warn("stored key '", key, "' has kind '", kind, "' that is not int or string; it reads as absent");
    }
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE;
}

void SqliteStore::Write(const std::string& key, const std::variant<int, std::string>& value) {
  values_[key] = value;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int64(upsert_, 3, *number);
  } else {
    sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE) {
    log::Error("could not store '", key, "': ", sqlite3_errmsg(db_), "; the value is kept for this run only");
  }
  sqlite3_reset(upsert_);
}

int SqliteStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

void SqliteStore::SetInt(const std::string& key, int value) { Write(key, value); }
void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }
bool SqliteStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SqliteStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(remove_) != SQLITE_DONE) log::Error("could not delete '", key, "': ", sqlite3_errmsg(db_));
  sqlite3_reset(remove_);
}

std::unique_ptr<KeyValueStore> OpenDataStore(const std::filesystem::path& dataDir) {
  std::error_code error;
  // Only a directory made here gets the private mode; an existing one is the user's choice.
  if (std::filesystem::create_directories(dataDir, error)) ::chmod(dataDir.c_str(), 0700);
  if (error || ::access(dataDir.c_str(), W_OK | X_OK) != 0) {
    const std::string reason = error ? error.message() : std::strerror(errno);
    log::Warn("data directory ", dataDir.string(), " cannot be written (", reason,
              "); progress is kept in memory for this run only");
    return std::make_unique<MemoryStore>();
  }
  if (auto store = SqliteStore::Open(dataDir / "prefs.sqlite3")) return store;
  log::Warn("progress is kept in memory for this run only");
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
