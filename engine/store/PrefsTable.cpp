/*
 * Reads stored rows and brings a file's prefs table into the expected shape. EnsureTable finds the
 * shape first and, unless it already fits, lets ChangeTable drop, rename, create and copy between
 * BEGIN IMMEDIATE and COMMIT. Copying goes through ReadRow and BindUpsert, so a migrated row
 * passes the same checks as any row read with ReadRow. Refused rows go to a SkippedRows object
 * that the caller owns, and its destructor logs the remainder.
 */
#include "engine/store/PrefsTable.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"

namespace engine::prefs {
namespace {

constexpr std::size_t kSkippedRowsLogged = 20;

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "nothing";
  }
}

// Contract means an exact match of the columns, Other a table that differs in any of them,
// NotATable a view or an index holding the name.
enum class Shape { Missing, Contract, Other, NotATable };

// Columns as pragma_table_info reports them for the contract's table.
struct Column {
  std::string name;
  std::string type;
  int notNull;
  int primaryKey;
  bool operator==(const Column&) const = default;
};

// Sets `shape` only when it returns SQLITE_OK, and `type` only when an object was found. SQLite
// compares object names without regard to case, so a table called Prefs has to be found here too.
int ReadShape(sqlite::Connection& db, Shape& shape, std::string& type) {
  sqlite::Statement object;
  int rc = db.Prepare(
      "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE AND type IN ('table', 'view', 'index')",
      object);
  if (rc != SQLITE_OK) return rc;
  rc = object.Step();
  if (rc == SQLITE_DONE) {
    shape = Shape::Missing;
    return SQLITE_OK;
  }
  if (rc != SQLITE_ROW) return rc;
  type = object.Text(0);
  if (type != "table") {
    shape = Shape::NotATable;
    return SQLITE_OK;
  }
  sqlite::Statement columns;
  // upper() lets a column declared as text match TEXT. pk is the column's place in the primary key
  // counted from 1, or 0 outside it.
  rc = db.Prepare("SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid", columns);
  if (rc != SQLITE_OK) return rc;
  std::vector<Column> found;
  while ((rc = columns.Step()) == SQLITE_ROW) {
    found.push_back(
        {columns.Text(0), columns.Text(1), static_cast<int>(columns.Int(2)), static_cast<int>(columns.Int(3))});
  }
  if (rc != SQLITE_DONE) return rc;
  // Order and flags count as well: a key declared TEXT PRIMARY KEY without NOT NULL reports
  // notnull 0, so that table is Other and gets rebuilt.
  const std::vector<Column> contract = {{"key", "TEXT", 1, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
  shape = found == contract ? Shape::Contract : Shape::Other;
  return SQLITE_OK;
}

// A name for the old table that no object of the file has yet.
int FreeOldName(sqlite::Connection& db, std::string& name) {
  sqlite::Statement taken;
  int rc = db.Prepare("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE", taken);
  if (rc != SQLITE_OK) return rc;
  const std::string base = "prefs_old_" + AsideStamp();
  // The stamp counts whole seconds, so a second rename within one second finds its name taken and
  // gets _2, then _3.
  for (int n = 1;; ++n) {
    name = n == 1 ? base : base + "_" + std::to_string(n);
    taken.Reset();
    rc = taken.Bind(1, name).Step();
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return rc;
  }
}

// Copies the valid rows of the old table into prefs; a key found twice keeps its last row.
int CopyRows(sqlite::Connection& db, const std::string& from, SkippedRows& skipped, int& copied, bool& readable) {
  sqlite::Statement rows;
  const std::string select = "SELECT key, kind, value FROM \"" + from + "\"";
  // A WITHOUT ROWID table refuses the ordered query, so the plain one is tried next. Only when
  // both fail are the columns taken as absent.
  readable = db.Prepare(select + " ORDER BY rowid", rows) == SQLITE_OK || db.Prepare(select, rows) == SQLITE_OK;
  if (!readable) return SQLITE_OK;  // no key, kind and value columns: nothing to copy
  sqlite::Statement upsert;
  int rc = db.Prepare(kUpsert, upsert);
  if (rc != SQLITE_OK) return rc;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    // An invalid row is passed over before the upsert, so it never replaces an earlier valid row
    // of the same key.
    Result<Row> row = ReadRow(rows);
    if (!row) {
      skipped.Note(row.Error());
      continue;
    }
    upsert.Reset();
    BindUpsert(upsert, row->key, row->value);
    const int stored = upsert.Step();
    if (stored != SQLITE_DONE) return stored;
    ++copied;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

// The limit counts bytes: a key of 61 shows its first 60 and three dots. The unsigned cast keeps
// UTF-8 bytes, negative where char is signed, from being taken for control characters.
std::string Shown(const std::string& key) {
  constexpr std::size_t kLongest = 60;
  std::string shown;
  for (char c : key.substr(0, kLongest)) shown += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  return "'" + shown + (key.size() > kLongest ? "...'" : "'");
}

std::string AsideStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

// Checks key, then kind, then value, so that a failure can name the key once it is known to be
// text.
Result<Row> ReadRow(const sqlite::Statement& row) {
  if (row.Type(0) == SQLITE_NULL) return Fail("a stored row with no key is skipped");
  if (row.Type(0) != SQLITE_TEXT)
    return Fail(std::string("a stored row whose key is ") + TypeName(row.Type(0)) + " is skipped");
  const std::string key = row.Text(0);
  if (row.Type(1) != SQLITE_TEXT) return Fail("stored key " + Shown(key) + " has no kind; it reads as absent");
  const std::string kind = row.Text(1);
  // Taken before any conversion of the value, since SQLite leaves the reported type undefined
  // after one.
  const int type = row.Type(2);
  if (kind == "int") {
    if (type == SQLITE_TEXT) {
      if (const std::optional<int> number = StoredInt(row.Text(2))) return Row{key, *number};
    } else if (type == SQLITE_FLOAT) {
      const double number = row.Real(2);
      // 12.0 equals its truncation and becomes 12; 12.5 does not and falls through to the failure
      // below. The range is tested before the cast because converting a double that does not fit
      // an int is undefined.
      if (number == std::trunc(number) && number >= INT_MIN && number <= INT_MAX)
        return Row{key, static_cast<int>(number)};
    }
    if (type != SQLITE_INTEGER) {
      return Fail("stored key " + Shown(key) + " of kind int holds " + TypeName(type) + " that is not a whole number" +
                  " in the range of an int; it reads as absent");
    }
    // Only real SQLite integers get here. They have 64 bits, so 3000000000 is refused instead of
    // being narrowed to another number.
    const std::int64_t number = row.Int(2);
    if (number < INT_MIN || number > INT_MAX) {
      return Fail("stored key " + Shown(key) + " holds " + std::to_string(number) +
                  ", out of the range of an int; it reads as absent");
    }
    return Row{key, static_cast<int>(number)};
  }
  if (kind == "string") {
    // Numbers pass because SQLite renders them as text on reading; a blob or NULL is refused.
    if (type != SQLITE_TEXT && type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
      return Fail("stored key " + Shown(key) + " of kind string holds " + TypeName(type) + "; it reads as absent");
    }
    return Row{key, row.Text(2)};
  }
  return Fail("stored key " + Shown(key) + " has kind " + Shown(kind) +
              " that is not int or string; it reads as absent");
}

// Kind and value are bound together so that they always agree. The caller resets the statement
// first, as SQLite refuses new bindings on one that has been stepped and not reset.
void BindUpsert(sqlite::Statement& upsert, const std::string& key, const Value& value) {
  upsert.Bind(1, key);
  if (const int* number = std::get_if<int>(&value)) {
    upsert.Bind(2, "int").Bind(3, std::int64_t{*number});
  } else {
    upsert.Bind(2, "string").Bind(3, std::get<std::string>(value));
  }
}

void SkippedRows::Note(const std::string& why) {
  if (++count_ <= kSkippedRowsLogged) log::Warn(why);
}

// With 25 skipped rows, 20 have had their own line and this one reports 5 more.
SkippedRows::~SkippedRows() {
  if (count_ > kSkippedRowsLogged) log::Warn(count_ - kSkippedRowsLogged, " more stored rows are skipped");
}

namespace {

// Runs inside the caller's transaction and returns at the first error, leaving the rollback to
// EnsureTable. `done` stays untouched when the table was merely missing.
int ChangeTable(sqlite::Connection& db, Shape shape, const std::string& type, SkippedRows& skipped, std::string& done) {
  int rc = SQLITE_OK;
  if (shape == Shape::NotATable) {
    rc = db.Exec(type == "view" ? "DROP VIEW prefs" : "DROP INDEX prefs");
    if (rc != SQLITE_OK) return rc;
    done = "the store had a " + type + " named prefs in place of its table; it was dropped";
  }
  std::string old;
  if (shape == Shape::Other) {
    if ((rc = FreeOldName(db, old)) != SQLITE_OK) return rc;
    // The legacy rename leaves views and triggers that name the table alone, so a broken one
    // cannot stop the migration.
    db.Exec("PRAGMA legacy_alter_table = ON");
    rc = db.Exec("ALTER TABLE prefs RENAME TO \"" + old + "\"");
    // Switched off before the rename's result is looked at, so that a failed rename does not leave
    // the setting on.
    db.Exec("PRAGMA legacy_alter_table = OFF");
    if (rc != SQLITE_OK) return rc;
  }
  // The name is free by now in each case: it was never used, its holder was dropped, or the old
  // table was renamed.
  if ((rc = db.Exec(std::string(kCreate))) != SQLITE_OK) return rc;
  if (shape == Shape::Other) {
    int copied = 0;
    bool readable = false;
    if ((rc = CopyRows(db, old, skipped, copied, readable)) != SQLITE_OK) return rc;
    done = "the store's table prefs is not \"" + std::string(kCreate) + "\"; " +
           (readable ? std::to_string(copied) + (copied == 1 ? " valid row was" : " valid rows were") +
                           " copied into a new one"
                     : std::string("its rows have no key, kind and value and were not copied")) +
           ", and the old table is kept as " + old;
  }
  return SQLITE_OK;
}

}  // namespace

int EnsureTable(sqlite::Connection& db, SkippedRows& skipped, std::string& report) {
  Shape shape = Shape::Missing;
  std::string type;
  int rc = ReadShape(db, shape, type);
  if (rc == SQLITE_OK && shape == Shape::Contract) return rc;
  // Takes the write lock at once, so a busy database fails here, before anything has been changed.
  if (rc == SQLITE_OK) rc = db.Exec("BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) rc = ChangeTable(db, shape, type, skipped, report);
  if (rc == SQLITE_OK) rc = db.Exec("COMMIT");
  if (rc != SQLITE_OK) {
    // The message is copied before ROLLBACK, which would replace it. If no transaction was begun,
    // ROLLBACK merely fails, and `rc` still holds the first error.
    report = db.Message();
    db.Exec("ROLLBACK");
  }
  return rc;
}

}  // namespace engine::prefs
