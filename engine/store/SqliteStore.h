#pragma once
// The key-value store on SQLite: DATA/prefs.sqlite3, table
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
// with kind "int" or "string". Every write is committed before the call returns.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (or creates) the database. A file that is unreadable or corrupt is moved aside as
  // prefs.sqlite3.corrupt-<UTC time> and a fresh one is made. nullptr (with a log line) when no
  // database can be opened at that path at all.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
  ~SqliteStore() override;

  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool Prepare();
  bool LoadAll();
  void Write(const std::string& key, const std::variant<int, std::string>& value);

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  // Everything stored, read once at open; reads never touch the file.
  std::map<std::string, std::variant<int, std::string>> values_;
};

// The store of a data directory: creates DIR (mode 0700) and opens DIR/prefs.sqlite3. When the
// directory cannot be written, logs a plain line and returns an in-memory store.
std::unique_ptr<KeyValueStore> OpenDataStore(const std::filesystem::path& dataDir);

}  // namespace engine
