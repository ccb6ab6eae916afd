#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "StoreFixture.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class StoreTest : public StoreFixture {};

// Reads a value with a separate connection, as another process would see it.
std::string ReadBack(const fs::path& file, const std::string& key) {
  return OtherConnection(file).Query("SELECT kind || ':' || value FROM prefs WHERE key = '" + key + "'");
}

TEST_F(StoreTest, EveryWriteIsCommittedAndSurvivesReopening) {
  {
    auto store = OpenStore();
    store->SetInt("totalcash", 1500);
    store->SetString("language", "Deutsch");
    store->SetInt("totalcash", 1700);  // overwrite
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    // Visible to another reader before the store is closed.
    EXPECT_EQ(ReadBack(file, "totalcash"), "int:1700");
    EXPECT_EQ(ReadBack(file, "language"), "string:Deutsch");
    EXPECT_EQ(ReadBack(file, "gone"), "");
  }
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("totalcash", 0), 1700);
  EXPECT_EQ(reopened->GetString("language"), "Deutsch");
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_EQ(reopened->GetInt("LevelsUnlocked", 1), 1) << "absent keys read as the default";
  EXPECT_EQ(reopened->GetInt("language", 7), 7) << "a text that is no number read as an int is the default";
  EXPECT_EQ(reopened->GetString("totalcash", "none"), "1700") << "an int read as a string is its digits";
}

// The writes of a transaction reach the file together when the outermost one ends; until then
// the store reads them and another reader does not. Each change to the file is announced first.
TEST_F(StoreTest, WritesOfATransactionReachTheFileTogether) {
  int steps = 0;
  auto opened = OpenDataStore(dir, {.beforeEachWrite = [&steps] { ++steps; }});
  ASSERT_TRUE(opened) << opened.Error();
  KeyValueStore& store = **opened;
  store.SetInt("totalcash", 100);
  EXPECT_EQ(steps, 1) << "a single write is one change";
  {
    StoreTransaction outer(store);
    store.SetInt("totalcash", 350);
    {
      StoreTransaction inner(store);
      store.SetInt("LevelsUnlocked", 2);
    }
    EXPECT_EQ(store.GetInt("totalcash", 0), 350);
    EXPECT_EQ(ReadBack(file, "totalcash"), "int:100");
    EXPECT_EQ(ReadBack(file, "LevelsUnlocked"), "");
    EXPECT_EQ(steps, 1);
  }
  EXPECT_EQ(ReadBack(file, "totalcash"), "int:350");
  EXPECT_EQ(ReadBack(file, "LevelsUnlocked"), "int:2");
  EXPECT_EQ(steps, 4) << "two rows and the commit";
}

TEST_F(StoreTest, FilesArePrivateToTheUser) {
  auto store = OpenStore();
  store->SetInt("totalcash", 1);
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("prefs.sqlite3", 0) != 0) continue;
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// A file SQLite cannot read as a database, or whose pages fail the quick check, is kept aside for
// inspection and a fresh store takes its place; the log says what SQLite found.
TEST_F(StoreTest, DamagedFilesAreMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* said;  // what the log must quote; empty: the first problem the quick check reports
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& f) { std::ofstream(f) << "this is not a database, just some text padding it out"; },
       "file is not a database"},
      {"a damaged page",
       [](const fs::path& f) {
         {
           OtherConnection db(f, true);
           db.Exec(kContractTable);
           db.Exec(
               "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 200) "
               "INSERT INTO prefs SELECT 'key' || x, 'int', x FROM n");
         }
         std::fstream bytes(f, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(2 * 4096 + 100);  // inside the key index
         bytes << std::string(300, '\xff');
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file);
    std::string said = c.said;
    if (said.empty()) {
      fs::copy_file(file, dir_ / "copy.sqlite3", fs::copy_options::overwrite_existing);
      said = OtherConnection(dir_ / "copy.sqlite3").Query("PRAGMA quick_check");
      said = said.substr(said.find('\n') + 1);  // past the "*** in database main ***" heading
      said = said.substr(0, said.find('\n'));   // the first problem
      ASSERT_NE(said, "ok");
    }
    log::TakeCaptured();
    auto store = OpenStore();
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    store->SetInt("totalcash", 5);
    EXPECT_EQ(ReadBack(file, "totalcash"), "int:5");
    EXPECT_EQ(CountFiles("prefs.sqlite3.corrupt-"), 1);
    const std::string logged = log::TakeCaptured();
    EXPECT_NE(logged.find("moved aside"), std::string::npos) << logged;
    EXPECT_NE(logged.find(said), std::string::npos) << logged;
  }
}

// A database another program holds is waited for; when it stays locked the store is not opened,
// and the file is never taken for a damaged one.
TEST_F(StoreTest, LockedStoreIsWaitedForAndNeverMovedAside) {
  struct Case {
    const char* what;
    const char* lock;    // run by the other program before the store opens
    int releaseAfterMs;  // -1: held until the store has given up
    bool opens;
  };
  const Case cases[] = {
      {"held exclusively throughout", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", -1, false},
      {"released while the store waits", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", 300, true},
      {"a reader in a long read transaction", "BEGIN; SELECT count(*) FROM prefs", -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      OtherConnection previous(file, true);  // as an earlier build left it
      previous.Exec(kContractTable);
      previous.Exec("INSERT INTO prefs VALUES('totalcash', 'int', 4200)");
    }
    auto other = std::make_unique<OtherConnection>(file);
    other->Exec(c.lock);
    std::thread release;
    if (c.releaseAfterMs >= 0) {
      release = std::thread([&other, &c] {
        std::this_thread::sleep_for(std::chrono::milliseconds(c.releaseAfterMs));
        other.reset();
      });
    }
    log::TakeCaptured();
    {
      auto store = TryOpenStore();
      if (release.joinable()) release.join();
      const std::string logged = log::TakeCaptured();
      EXPECT_EQ(CountFiles("prefs.sqlite3.corrupt-"), 0) << logged;
      EXPECT_EQ(logged.find("moved aside"), std::string::npos) << logged;
      EXPECT_EQ(store.Ok(), c.opens) << logged;
      if (store) {
        EXPECT_NE(dynamic_cast<SqliteStore*>(store->get()), nullptr);
        EXPECT_EQ((*store)->GetInt("totalcash", 0), 4200);
      } else {
        EXPECT_EQ(store.Error(), "the store " + file.string() +
                                     " is locked by another program (database is locked); close that program and "
                                     "start again");
      }
    }
    other.reset();
    EXPECT_EQ(OtherConnection(file).Query("SELECT value FROM prefs WHERE key = 'totalcash'"), "4200");
  }
}

TEST_F(StoreTest, UnwritableDataDirectoryFallsBackToMemory) {
  fs::create_directories(dir);
  std::ofstream(dir / "plain-file") << "x";
  dir = dir / "plain-file" / "data";  // a path under a file
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(dynamic_cast<SqliteStore*>(store.get()), nullptr);
  store->SetInt("totalcash", 10);
  EXPECT_EQ(store->GetInt("totalcash", 0), 10);
  EXPECT_NE(log::TakeCaptured().find("cannot be written"), std::string::npos);
}

}  // namespace
}  // namespace engine
