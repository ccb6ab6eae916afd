#pragma once
// The store's table and what a row of it may hold:
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
// kind "int" with an integer value that fits an int, or "string" with a text value. Files made
// by hand or by other tools can break any of that. A value of another type that still stands
// for one of its kind is read as that (the text '12' or the real 12.0 of kind int as 12, the
// integer 12 of kind string as "12"); other rows are skipped, and a table of another shape is
// replaced by the contract's table holding its valid rows.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Result.h"
#include "engine/store/Sqlite.h"

namespace engine::prefs {

using Value = StoredValue;

struct Row {
  std::string key;
  Value value;
};

inline constexpr std::string_view kCreate =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)";
inline constexpr std::string_view kSelect = "SELECT key, kind, value FROM prefs";
inline constexpr std::string_view kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
inline constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";
// Where a stored row that could not be read is kept before its key is written: a write must not
// destroy what nobody has read. ?1 is the key, ?2 the time it was replaced.
inline constexpr std::string_view kUnreadTable = "prefs_unread";
inline constexpr std::string_view kCreateUnread =
    "CREATE TABLE IF NOT EXISTS prefs_unread(key, kind, value, replaced TEXT NOT NULL)";
inline constexpr std::string_view kKeepUnread =
    "INSERT INTO prefs_unread SELECT key, kind, value, ?2 FROM prefs WHERE key = ?1";

// The current row of a statement whose columns are key, kind and value, as the contract reads
// it; or one line naming the key and what is wrong with the row.
Result<Row> ReadRow(const sqlite::Statement& row);

// A key as it can be shown on one line of the log, quoted.
std::string Shown(const std::string& key);

// Binds a key and its value to a statement prepared from kUpsert.
void BindUpsert(sqlite::Statement& upsert, const std::string& key, const Value& value);

// The time in names of what is kept aside (a damaged file, a replaced table): 20240102T030405Z.
std::string AsideStamp();

// Logs rows that are skipped, one line each; past a few dozen only their number, so a file of a
// million broken rows does not flood the log.
class SkippedRows {
 public:
  void Note(const std::string& why);
  ~SkippedRows();

 private:
  std::size_t count_ = 0;
};

// Makes the file's prefs table the contract's: creates it when missing; otherwise, when it has
// another shape, renames it to prefs_old_<time> and copies its valid rows into a new one (the
// old table stays, so nothing is lost). Something else named prefs (a view, an index) holds no
// rows and is dropped. Changes are made in one transaction, and only when needed. Returns
// SQLite's result code; `report` then holds SQLite's message on failure, or else a line saying
// what was changed (empty when the table was right).
int EnsureTable(sqlite::Connection& db, SkippedRows& skipped, std::string& report);

}  // namespace engine::prefs
