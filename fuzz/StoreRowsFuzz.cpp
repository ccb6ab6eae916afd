// The store's rows, as a file made by another program or by hand may hold them: each input
// line is a row of the prefs table, written into a fresh database that the store then opens.
//
//   #N                  (first line only) the table's shape: one of kShapes below
//   CELL<TAB>CELL<TAB>CELL    key, kind and value; a missing cell is NULL
//
// A cell's first byte gives its type: 'i' an integer (the decimal text after it), 'r' a real
// number, 't' text (the bytes after it), 'b' a blob (the bytes after it), anything else NULL.
// Every row of the contract's kind (a text key, kind "int" with an integer that fits an int, or
// kind "string" with text) reads back as it is stored.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/SqliteStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Shape {
  const char* create;  // the table, and what else the file holds
  const char* insert;  // a row into it
  bool contract;       // the store reads its rows as they are
};

constexpr Shape kShapes[] = {
    {"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)",
     "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", true},
    {"CREATE TABLE prefs(key, kind, value)", "INSERT INTO prefs VALUES(?1, ?2, ?3)", false},
    {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, extra)",
     "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3, 1)", false},
    {"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value TEXT NOT NULL)",
     "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", false},
    {"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID",
     "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", false},
    {"CREATE TABLE prefs(name, type, data)", "INSERT INTO prefs VALUES(?1, ?2, ?3)", false},
    {"CREATE TABLE kept(key, kind, value); CREATE VIEW prefs AS SELECT * FROM kept",
     "INSERT INTO kept VALUES(?1, ?2, ?3)", false},
    {"CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value ANY NOT NULL) STRICT",
     "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", false},
};

// A folder of this run's own, on a memory file system where there is one, removed at exit.
struct ScratchFolder {
  ScratchFolder() {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string name = (base / "taxishift-fuzz-store-XXXXXX").string();
    fuzz::Check(::mkdtemp(name.data()) != nullptr, "no scratch folder");
    path = name;
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

void Bind(sqlite3_stmt* insert, int index, std::string_view cell) {
  const std::string rest(cell.empty() ? std::string_view{} : cell.substr(1));
  switch (cell.empty() ? '\0' : cell.front()) {
    case 'i': sqlite3_bind_int64(insert, index, std::strtoll(rest.c_str(), nullptr, 10)); break;
    case 'r': sqlite3_bind_double(insert, index, std::strtod(rest.c_str(), nullptr)); break;
    case 't': sqlite3_bind_text(insert, index, rest.data(), static_cast<int>(rest.size()), SQLITE_TRANSIENT); break;
    case 'b': sqlite3_bind_blob(insert, index, rest.data(), static_cast<int>(rest.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(insert, index); break;
  }
}

using Stored = std::map<std::string, engine::prefs::Value>;

// Writes the rows into a new database at `file`; the contract's rows it holds afterwards.
Stored WriteRows(const std::filesystem::path& file, std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  const Shape* shape = &kShapes[0];
  if (!lines.front().empty() && lines.front().front() == '#') {
    shape = &kShapes[std::strtoul(std::string(lines.front().substr(1)).c_str(), nullptr, 10) % std::size(kShapes)];
    lines.erase(lines.begin());
  }
  sqlite3* db = nullptr;
  fuzz::Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "cannot make the database");
  sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  fuzz::Check(sqlite3_exec(db, shape->create, nullptr, nullptr, nullptr) == SQLITE_OK, "cannot make the table",
              shape->create);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, shape->insert, -1, &insert, nullptr);
  for (const std::string_view line : lines) {
    const std::vector<std::string_view> cells = Split(line, '\t');
    for (int column = 0; column < 3; ++column) {
      Bind(insert, column + 1, column < static_cast<int>(cells.size()) ? cells[column] : std::string_view{});
    }
    sqlite3_step(insert);  // rows the table's constraints refuse are not written
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Stored stored;
  sqlite3_stmt* rows = nullptr;
  if (shape->contract &&
      sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
    while (sqlite3_step(rows) == SQLITE_ROW) {
      auto cell = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));  // before its length
        return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(rows, column)));
      };
      if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || sqlite3_column_type(rows, 1) != SQLITE_TEXT) continue;
      const std::string kind = cell(1);
      const int type = sqlite3_column_type(rows, 2);
      if (kind == "int" && type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(rows, 2);
        if (number >= INT_MIN && number <= INT_MAX) stored[cell(0)] = static_cast<int>(number);
      } else if (kind == "string" && type == SQLITE_TEXT) {
        stored[cell(0)] = cell(2);
      }
    }
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return stored;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = Scratch() / "data";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  const Stored stored = WriteRows(dir / "prefs.sqlite3", fuzz::Text(data, size));

  engine::Result<std::unique_ptr<engine::KeyValueStore>> store =
      engine::OpenDataStore(dir, {.openWait = std::chrono::milliseconds(0)});
  fuzz::Check(static_cast<bool>(store), "the store does not open", store ? "" : store.Error());
  for (const auto& [key, value] : stored) {
    if (const int* number = std::get_if<int>(&value)) {
      fuzz::Check((*store)->HasKey(key) && (*store)->GetInt(key, *number ^ 1) == *number,
                  "a stored int reads otherwise", key);
    } else {
      const std::string& text = std::get<std::string>(value);
      fuzz::Check((*store)->HasKey(key) && (*store)->GetString(key, text + "?") == text,
                  "a stored string reads otherwise", key);
    }
  }
  (*store)->SetInt("fuzz", 1);
  fuzz::Check((*store)->GetInt("fuzz", 0) == 1, "a write does not read back");
  return 0;
}
