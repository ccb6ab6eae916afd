#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ScratchDirTest {
 protected:
  // The data directory itself is made by the store.
  void SetUp() override {
    ScratchDirTest::SetUp();
    dir = dir_ / "data";
  }
  fs::path dir;
};

// Reads a value with a separate connection, as another process would see it.
std::string ReadBack(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "SELECT kind || ':' || value FROM prefs WHERE key = ?1", -1, &query, nullptr);
  sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string out = sqlite3_step(query) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) : "";
  sqlite3_finalize(query);
  sqlite3_close(db);
  return out;
}

TEST_F(StoreTest, EveryWriteIsCommittedAndSurvivesReopening) {
  {
    auto store = OpenDataStore(dir);
    store->SetInt("totalcash", 1500);
    store->SetString("language", "Deutsch");
    store->SetInt("totalcash", 1700);  // overwrite
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    // Visible to another reader before the store is closed.
    EXPECT_EQ(ReadBack(dir / "prefs.sqlite3", "totalcash"), "int:1700");
    EXPECT_EQ(ReadBack(dir / "prefs.sqlite3", "language"), "string:Deutsch");
  }
  auto reopened = OpenDataStore(dir);
  EXPECT_EQ(reopened->GetInt("totalcash", 0), 1700);
  EXPECT_EQ(reopened->GetString("language"), "Deutsch");
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_EQ(reopened->GetInt("LevelsUnlocked", 1), 1) << "absent keys read as the default";
  EXPECT_EQ(reopened->GetInt("language", 7), 7) << "a string read as an int is the default";
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(StoreTest, CorruptOrForeignFilesAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& file) { std::ofstream(file) << "this is not a database, just some text padding it out"; }},
      {"a prefs table of another shape",
       [](const fs::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, number INT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(dir / "prefs.sqlite3");
    log::TakeCaptured();
    auto store = OpenDataStore(dir);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->SetInt("totalcash", 5);
    EXPECT_EQ(ReadBack(dir / "prefs.sqlite3", "totalcash"), "int:5");
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      asideFiles += entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(asideFiles, 1);
    EXPECT_NE(log::TakeCaptured().find("moved aside"), std::string::npos);
  }
}

TEST_F(StoreTest, UnwritableDataDirectoryFallsBackToMemory) {
  fs::create_directories(dir);
  std::ofstream(dir / "plain-file") << "x";
  auto store = OpenDataStore(dir / "plain-file" / "data");  // a path under a file
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  store->SetInt("totalcash", 10);
  EXPECT_EQ(store->GetInt("totalcash", 0), 10);
  EXPECT_NE(log::TakeCaptured().find("cannot be written"), std::string::npos);
}

}  // namespace
}  // namespace engine
