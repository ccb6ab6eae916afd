#pragma once
// A scratch data directory for store tests, and a connection to the store file of the kind
// another program (a backup tool, the sqlite3 shell, an older build) would hold.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ScratchDirTest.h"

namespace engine {

namespace fs = std::filesystem;

class StoreFixture : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    dir = dir_ / "data";  // made by the store
    file = dir / "prefs.sqlite3";
  }
  // The store as the game opens it, with waits short enough for tests.
  Result<std::unique_ptr<KeyValueStore>> TryOpenStore() {
    using namespace std::chrono_literals;
    return OpenDataStore(dir, {.openWait = 1000ms, .writeWait = 10ms});
  }
  // The same, for tests where the file is not locked.
  std::unique_ptr<KeyValueStore> OpenStore() {
    auto store = TryOpenStore();
    EXPECT_TRUE(store) << store.Error();
    return store ? std::move(*store) : nullptr;
  }
  // Files in the data directory whose name starts with prefix.
  int CountFiles(const std::string& prefix) const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
  }

  fs::path dir;
  fs::path file;
};

// Another program's connection to a database file, opened read-write without creating it.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file, bool create = false) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
  }
  ~OtherConnection() { sqlite3_close_v2(db_); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  // Runs statements that must succeed.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    sqlite3_free(error);
  }
  // The first row of a query, its columns joined by '|'; empty when there is no row.
  std::string Query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string row;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    } else if (sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const unsigned char* text = sqlite3_column_text(statement, i);
        row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
    }
    sqlite3_finalize(statement);
    return row;
  }

 private:
  sqlite3* db_ = nullptr;
};

inline constexpr const char* kContractTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)";

}  // namespace engine
