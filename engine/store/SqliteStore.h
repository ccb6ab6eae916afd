#pragma once
// The key-value store on SQLite: DATA/prefs.sqlite3, table
//   prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
// with kind "int" or "string".
//
// Every write is committed before the call returns, to the write-ahead log with
// synchronous=NORMAL: a write that has returned survives the game being killed (it is in the
// operating system's hands), and costs no disk sync, so the main thread can write during play.
// Only a power loss can take the writes since the last sync; Flush() syncs, and so does closing.
// The writes of a transaction (KeyValueStore::BeginTransaction) are committed together.
//
// A stored row that could not be read (skipped at open, or a text read as an int that is no
// number) is not destroyed by a write of its key: the write first copies it into the table
// prefs_unread, and the log says so.
//
// A store opened read-only (its directory cannot be written, or its disk is full) reads what is
// stored; writes are kept in memory for the run.
#include <chrono>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Result.h"
#include "engine/store/PrefsTable.h"
#include "engine/store/Sqlite.h"

namespace engine {

struct StoreOptions {
  // How long opening waits for a database another program holds.
  std::chrono::milliseconds openWait{5000};
  // How long a write waits for it; a write that cannot be made is kept and made later.
  std::chrono::milliseconds writeWait{20};
  // Called just before each change reaches the file (a row written or removed, a transaction
  // committed), so that a test can stop the process at any of them.
  std::function<void()> beforeEachWrite;
};

class SqliteStore final : public KeyValueStore {
 public:
  ~SqliteStore() override;

  int GetInt(const std::string& key, int fallback) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, Value> Entries() const override { return values_; }

  // Stores the writes an earlier failure held back, then syncs everything committed so far to
  // the disk (a checkpoint of the write-ahead log). It costs disk syncs: call it at quiet moments
  // such as scene changes. Closing the store does it too.
  Status Flush() override;

  void BeginTransaction() override { ++transactions_; }
  void EndTransaction() override;

  // Opened read-only: nothing written in this run reaches the file.
  bool ReadOnly() const { return access_ != sqlite::Connection::Access::ReadWrite; }

 private:
  friend Result<std::unique_ptr<KeyValueStore>> OpenDataStore(const std::filesystem::path&, const StoreOptions&);
  enum class Trouble { Locked, Damaged, DiskFull, Unusable };
  struct OpenFailure {
    Trouble trouble = Trouble::Unusable;
    std::string why;
  };

  SqliteStore(std::filesystem::path file, const StoreOptions& options, sqlite::Connection::Access access)
      : file_(std::move(file)), options_(options), access_(access) {}
  bool Open(OpenFailure& failure);
  // True when rc is a success; otherwise fills `failure` with the kind of trouble and what
  // SQLite said (or `said`), naming the step for trouble of no known kind.
  bool Check(OpenFailure& failure, int rc, const char* step, std::optional<std::string> said = std::nullopt) const;
  void UseWriteAheadLog();
  const prefs::Value* Find(const std::string& key) const;
  void Write(const std::string& key, std::optional<prefs::Value> value);
  bool StorePending();
  // Runs a statement that changes the file; SQLITE_OK when it did.
  int Change(sqlite::Statement& statement);
  int KeepUnread(const std::string& key, const std::string& stamp);

  std::filesystem::path file_;
  StoreOptions options_;
  sqlite::Connection::Access access_;
  bool open_ = false;
  sqlite::Connection db_;  // declared before the statements, which go first
  sqlite::Statement upsert_;
  sqlite::Statement remove_;
  sqlite::Statement keepUnread_;  // prepared when first needed
  // Everything stored, read once at open; reads never touch the file.
  std::map<std::string, prefs::Value> values_;
  // Keys whose value (or absence) in values_ is not in the file yet because a write failed, or
  // because a transaction is still open.
  std::set<std::string> pending_;
  // Keys whose stored row could not be read: kept aside before they are written. GetInt adds
  // the keys of texts that are no number.
  mutable std::set<std::string> unread_;
  int transactions_ = 0;
  // Kinds of write failure (SQLite's primary result codes) logged since writes last worked.
  std::set<int> reported_;
};

// The store of a data directory: creates DIR (mode 0700) and opens DIR/prefs.sqlite3 (mode 0600).
// A file SQLite reports as not a database or as damaged is moved aside as
// prefs.sqlite3.corrupt-<UTC time> and a fresh store starts; a file another program holds is
// waited for (options.openWait) and, if it stays locked, is the one failure returned. When the
// directory cannot be written, or the disk is full, an existing file is opened read-only and one
// line says that new progress cannot be saved and why. When there is no file to read, or it
// cannot be opened otherwise, logs a plain line and returns an in-memory store.
Result<std::unique_ptr<KeyValueStore>> OpenDataStore(const std::filesystem::path& dataDir,
                                                     const StoreOptions& options = {});

}  // namespace engine
