#include "engine/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// SQLite folds the log into the file by itself, inside a commit, once it holds this many pages.
// That commit waits for disk syncs, so Flush() at quiet moments does the folding instead; this
// only bounds the log (about 40 MB) when nobody calls Flush().
constexpr int kAutoCheckpointPages = 10000;
// Quick-check problems quoted in the log; the rest are counted.
constexpr std::size_t kProblemsQuoted = 3;

bool Succeeded(int rc) { return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE; }

std::filesystem::path WithSuffix(std::filesystem::path file, const std::string& suffix) { return file += suffix; }

// What the quick check found, on one line: its first problems as SQLite words them (one a line,
// under "*** in database main ***" headings, which are dropped), and how many more there are.
std::string Summary(const std::vector<std::string>& rows) {
  std::vector<std::string> problems;
  for (const std::string& row : rows) {
    std::istringstream lines(row);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.rfind("*** in database ", 0) != 0) problems.push_back(line);
    }
  }
  std::string summary;
  for (std::size_t i = 0; i < problems.size() && i < kProblemsQuoted; ++i) summary += (i ? "; " : "") + problems[i];
  if (problems.size() > kProblemsQuoted) {
    summary += "; and " + std::to_string(problems.size() - kProblemsQuoted) + " more problems";
  }
  return summary;
}

// Whether a failure came from a disk (or the user's quota) without room, as SQLite or the system
// call under it says.
bool DiskFull(int rc, sqlite3* db) {
  const int cause = db != nullptr ? sqlite3_system_errno(db) : 0;
  return (rc & 0xff) == SQLITE_FULL || cause == ENOSPC || cause == EDQUOT;
}

std::string DiskFullLine(const std::filesystem::path& dataDir) {
  return "the disk holding " + dataDir.string() + " is full";
}

// SQLite creates files readable by all (0644); the store is private like the rest of the data
// directory. Its -wal and -shm files take the mode of the database file.
void CreatePrivate(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

// Moves a damaged database and the files SQLite keeps beside it out of the way, under a name no
// earlier move used.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + prefs::AsideStamp());
  std::filesystem::path aside = base;
  std::error_code probe;
  for (int n = 2; std::filesystem::exists(aside, probe); ++n) aside = WithSuffix(base, "-" + std::to_string(n));
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) return Fail(error.message());
  for (const char* companion : kCompanions) {
    const std::filesystem::path from = WithSuffix(file, companion);
    if (std::filesystem::exists(from, error)) std::filesystem::rename(from, WithSuffix(aside, companion), error);
    if (error) return Fail("moved " + aside.string() + " but not " + from.string() + ": " + error.message());
  }
  return aside;
}

}  // namespace

bool SqliteStore::Check(OpenFailure& failure, int rc, const char* step, std::optional<std::string> said) const {
  if (Succeeded(rc)) return true;
  if (!said) said = db_.Message();
  const int primary = rc & 0xff;
  failure.trouble = primary == SQLITE_BUSY || primary == SQLITE_LOCKED      ? Trouble::Locked
                    : primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Trouble::Damaged
                    : DiskFull(rc, db_.Handle())                            ? Trouble::DiskFull
                                                                            : Trouble::Unusable;
  failure.why = failure.trouble == Trouble::Unusable ? std::string(step) + ": " + *said : *said;
  return false;
}

bool SqliteStore::Open(OpenFailure& failure) {
  if (!ReadOnly()) CreatePrivate(file_);
  if (!Check(failure, db_.Open(file_, access_), "open")) return false;
  sqlite3_busy_timeout(db_.Handle(), static_cast<int>(options_.openWait.count()));
  // Triggers and views in the file are code the store did not write: one that never ends would
  // hang every write. The store needs neither.
  sqlite3_db_config(db_.Handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_.Handle(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);

  sqlite::Statement quickCheck;
  if (!Check(failure, db_.Prepare("PRAGMA quick_check", quickCheck), "quick check")) return false;
  std::vector<std::string> problems;
  int rc;
  while ((rc = quickCheck.Step()) == SQLITE_ROW) problems.push_back(quickCheck.Text(0));
  if (!Check(failure, rc, "quick check")) return false;
  if (problems != std::vector<std::string>{"ok"}) {
    failure = {Trouble::Damaged, "quick check: " + Summary(problems)};
    return false;
  }

  prefs::SkippedRows skipped;
  sqlite::Statement all;
  if (ReadOnly()) {
    // Nothing can be made right in the file: a store without the table has nothing to read.
    if (db_.Prepare(prefs::kSelect, all) != SQLITE_OK) {
      open_ = true;
      return true;
    }
  } else {
    UseWriteAheadLog();
    std::string report;
    if (!Check(failure, prefs::EnsureTable(db_, skipped, report), "making the table", report)) return false;
    if (!report.empty()) log::Warn(report);
    if (!Check(failure, db_.Prepare(prefs::kUpsert, upsert_), "preparing writes") ||
        !Check(failure, db_.Prepare(prefs::kDelete, remove_), "preparing writes") ||
        !Check(failure, db_.Prepare(prefs::kSelect, all), "reading")) {
      return false;
    }
  }
  while ((rc = all.Step()) == SQLITE_ROW) {
    Result<prefs::Row> row = prefs::ReadRow(all);
    if (row) {
      values_.insert_or_assign(std::move(row->key), std::move(row->value));
    } else {
      skipped.Note(row.Error());
      if (all.Type(0) == SQLITE_TEXT) unread_.insert(all.Text(0));
    }
  }
  if (!Check(failure, rc, "reading")) return false;
  sqlite3_busy_timeout(db_.Handle(), static_cast<int>(options_.writeWait.count()));
  open_ = true;
  return true;
}

// The write-ahead log lets a commit return once its pages are written, not synced. Switching to
// it needs the file to itself; when another program reads it just then, this run keeps the
// rollback journal, and every write syncs.
void SqliteStore::UseWriteAheadLog() {
  sqlite::Statement mode;
  int rc = db_.Prepare("PRAGMA journal_mode = WAL", mode);
  if (rc == SQLITE_OK) rc = mode.Step();
  if (rc == SQLITE_ROW && mode.Text(0) == "wal") {
    db_.Exec("PRAGMA synchronous = NORMAL");
    sqlite3_wal_autocheckpoint(db_.Handle(), kAutoCheckpointPages);
    return;
  }
  db_.Exec("PRAGMA synchronous = FULL");
  if (rc != SQLITE_ROW && DiskFull(rc, db_.Handle())) {
    // Writes fail until there is room again; this line says so, in place of the first failure.
    log::Warn(DiskFullLine(file_.parent_path()),
              ": the saved progress is shown, and new progress is kept for this run until the disk has room");
    reported_.insert(SQLITE_FULL);
    return;
  }
  log::Warn("the store ", file_.string(), " keeps its rollback journal for this run (",
            rc == SQLITE_ROW ? "journal mode " + mode.Text(0) : db_.Message(), "); every write waits for the disk");
}

SqliteStore::~SqliteStore() {
  if (!open_ || ReadOnly()) return;
  sqlite3_busy_timeout(db_.Handle(), static_cast<int>(options_.openWait.count()));
  if (Status flushed = Flush(); !flushed) log::Error(flushed.Error(), pending_.empty() ? "" : "; they are lost");
}

Status SqliteStore::Flush() {
  if (ReadOnly()) return Ok();
  if (!StorePending()) {
    return Fail("the store " + file_.string() + " could not take " + std::to_string(pending_.size()) + " values yet");
  }
  int logged = 0;
  int copied = 0;
  if (sqlite3_wal_checkpoint_v2(db_.Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied) != SQLITE_OK) {
    return Fail("cannot sync the store " + file_.string() + ": " + db_.Message());
  }
  // A reader still using older pages keeps the newest ones in the log; sync the log itself.
  if (copied < logged) {
    const int fd = ::open(WithSuffix(file_, "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced) return Fail("cannot sync the write-ahead log of the store " + file_.string());
  }
  return Ok();
}

const prefs::Value* SqliteStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int SqliteStore::GetInt(const std::string& key, int fallback) const {
  const prefs::Value* value = Find(key);
  if (value == nullptr) return fallback;
  if (const std::optional<int> number = StoredInt(*value)) return *number;
  if (unread_.insert(key).second) {
    log::Warn("stored key ", prefs::Shown(key), " holds the text ", prefs::Shown(std::get<std::string>(*value)),
              " where a whole number is read; it reads as ", fallback);
  }
  return fallback;
}

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
  const prefs::Value* value = Find(key);
  return value ? StoredText(*value) : fallback;
}

bool SqliteStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }
void SqliteStore::SetInt(const std::string& key, int value) { Write(key, value); }
void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }
void SqliteStore::DeleteKey(const std::string& key) { Write(key, std::nullopt); }

void SqliteStore::Write(const std::string& key, std::optional<prefs::Value> value) {
  if (value) {
    values_.insert_or_assign(key, std::move(*value));
  } else {
    values_.erase(key);
  }
  pending_.insert(key);
  if (transactions_ == 0) StorePending();
}

void SqliteStore::EndTransaction() {
  if (transactions_ > 0 && --transactions_ == 0) StorePending();
}

int SqliteStore::Change(sqlite::Statement& statement) {
  if (options_.beforeEachWrite) options_.beforeEachWrite();
  const int rc = statement.Step();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqliteStore::KeepUnread(const std::string& key, const std::string& stamp) {
  if (!keepUnread_) {
    if (const int rc = db_.Exec(std::string(prefs::kCreateUnread)); rc != SQLITE_OK) return rc;
    if (const int rc = db_.Prepare(prefs::kKeepUnread, keepUnread_); rc != SQLITE_OK) return rc;
  }
  keepUnread_.Reset();
  keepUnread_.Bind(1, key).Bind(2, stamp);
  return Change(keepUnread_);
}

// Writes every pending key: one statement for the usual single key, one transaction for more
// (and for a key whose unread row is kept aside first). On failure the keys stay pending and the
// first failure of each kind is logged, so a full disk gives one line, not one per write.
bool SqliteStore::StorePending() {
  if (pending_.empty()) return true;
  if (ReadOnly()) return false;  // kept in memory for the run, as the line at open said
  std::vector<std::string> keptAside;
  for (const std::string& key : pending_) {
    if (unread_.count(key) != 0) keptAside.push_back(key);
  }
  const bool batch = pending_.size() > 1 || !keptAside.empty();
  int rc = batch ? db_.Exec("BEGIN IMMEDIATE") : SQLITE_OK;
  std::string failedKey;
  const std::string stamp = keptAside.empty() ? std::string() : prefs::AsideStamp();
  for (auto key = keptAside.begin(); rc == SQLITE_OK && key != keptAside.end(); ++key) {
    rc = KeepUnread(*key, stamp);
    if (rc != SQLITE_OK) failedKey = *key;
  }
  for (auto key = pending_.begin(); rc == SQLITE_OK && key != pending_.end(); ++key) {
    const prefs::Value* value = Find(*key);
    sqlite::Statement& statement = value ? upsert_ : remove_;
    statement.Reset();
    if (value) {
      prefs::BindUpsert(statement, *key, *value);
    } else {
      statement.Bind(1, *key);
    }
    rc = Change(statement);
    if (rc != SQLITE_OK) failedKey = *key;
  }
  if (batch && rc == SQLITE_OK) {
    if (options_.beforeEachWrite) options_.beforeEachWrite();
    rc = db_.Exec("COMMIT");
  }
  if (rc != SQLITE_OK) {
    const std::string why = db_.Message();
    upsert_.Reset();
    remove_.Reset();
    keepUnread_.Reset();
    if (!sqlite3_get_autocommit(db_.Handle())) db_.Exec("ROLLBACK");
    if (reported_.insert(rc & 0xff).second) {
      log::Error("could not store ", failedKey.empty() ? "the latest values" : "'" + failedKey + "'", " in ",
                 file_.string(), " (", why, "); values are kept and stored with the next write that succeeds");
    }
    return false;
  }
  upsert_.Reset();
  remove_.Reset();
  keepUnread_.Reset();
  pending_.clear();
  for (const std::string& key : keptAside) {
    unread_.erase(key);
    log::Warn("stored key ", prefs::Shown(key),
              " held a value that could not be read; before it was written, the value", " was kept in the table ",
              prefs::kUnreadTable, " of ", file_.string());
  }
  if (!reported_.empty()) {
    log::Info("the store ", file_.string(), " takes writes again; every value is stored");
    reported_.clear();
  }
  return true;
}

Result<std::unique_ptr<KeyValueStore>> OpenDataStore(const std::filesystem::path& dataDir,
                                                     const StoreOptions& options) {
  using Access = sqlite::Connection::Access;
  auto inMemory = [] { return std::unique_ptr<KeyValueStore>(std::make_unique<MemoryStore>()); };
  const std::filesystem::path file = dataDir / kFileName;
  // What is stored, read but never written, when writing is impossible for `why`.
  auto readOnly = [&](const std::string& why) -> Result<std::unique_ptr<KeyValueStore>> {
    SqliteStore::OpenFailure failure;
    for (const Access access : {Access::ReadOnly, Access::Immutable}) {
      std::unique_ptr<SqliteStore> store(new SqliteStore(file, options, access));
      if (store->Open(failure)) {
        log::Warn(why, ": the saved progress is shown, but new progress cannot be saved in this run");
        return std::unique_ptr<KeyValueStore>(std::move(store));
      }
      if (failure.trouble == SqliteStore::Trouble::Locked) break;
    }
    log::Error(why, ", and the store ", file.string(), " cannot be read (", failure.why,
               "); progress is kept in memory for this run only");
    return inMemory();
  };
  std::error_code probe;
  if (Status ready = PrepareDataDirectory(dataDir); !ready) {
    if (std::filesystem::is_regular_file(file, probe)) return readOnly(ready.Error());
    log::Warn(ready.Error(), "; progress is kept in memory for this run only");
    return inMemory();
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, options, Access::ReadWrite));
  SqliteStore::OpenFailure failure;
  bool opened = store->Open(failure);
  if (!opened && failure.trouble == SqliteStore::Trouble::DiskFull) {
    store.reset();
    return readOnly(DiskFullLine(dataDir));
  }
  if (!opened && failure.trouble == SqliteStore::Trouble::Damaged) {
    store.reset();  // the file is closed before it moves
    Result<std::filesystem::path> aside = MoveAside(file);
    if (!aside) {
      log::Error("the store ", file.string(), " is damaged (", failure.why, ") and cannot be moved aside (",
                 aside.Error(), "); progress is kept in memory for this run only");
      return inMemory();
    }
    log::Warn("the store ", file.string(), " is damaged (", failure.why, "); moved aside as ", aside->string(),
              " and starting with a fresh store");
    store.reset(new SqliteStore(file, options, Access::ReadWrite));
    opened = store->Open(failure);
  }
  if (opened) return std::unique_ptr<KeyValueStore>(std::move(store));
  if (failure.trouble == SqliteStore::Trouble::Locked) {
    return Fail("the store " + file.string() + " is locked by another program (" + failure.why +
                "); close that program and start again");
  }
  log::Error("cannot open the store ", file.string(), " (", failure.why,
             "); progress is kept in memory for this run only");
  return inMemory();
}

}  // namespace engine
