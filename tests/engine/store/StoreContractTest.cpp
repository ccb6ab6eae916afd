// Stores made by hand or by other tools: rows that break the table's contract are skipped, a
// table of another shape is migrated into the contract's table, and nothing in a file can make
// the store hang.
#include <gtest/gtest.h>

#include <map>
#include <variant>
#include <vector>

#include "StoreFixture.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

class StoreContractTest : public StoreFixture {};

using Expected = std::map<std::string, std::variant<int, std::string>>;

TEST_F(StoreContractTest, HandMadeTablesAreReadDefensivelyAndMigrated) {
  struct Case {
    const char* what;
    const char* table;
    const char* rows;
    Expected readable;
    std::vector<std::string> skipped;  // each named in the log
    bool migrated;                     // the old table is kept beside the new one
  };
  const Case cases[] = {
      {"as the previous build wrote it",
       kContractTable,
       "INSERT INTO prefs VALUES('totalcash', 'int', 1500), ('language', 'string', 'Deutsch')",
       {{"totalcash", 1500}, {"language", "Deutsch"}},
       {},
       false},
      {"a primary key without NOT NULL",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)",
       "INSERT INTO prefs VALUES(NULL, 'int', 1), ('totalcash', 'int', 1500), ('nokind', NULL, 3), "
       "('language', 'string', 'Deutsch'), ('novalue', 'string', NULL), ('float', 'float', 1.5), "
       "('textcash', 'int', '12'), ('huge', 'int', 1099511627776), ('numbername', 'string', 12)",
       {{"totalcash", 1500}, {"language", "Deutsch"}, {"textcash", 12}, {"numbername", "12"}},
       {"(no key)", "nokind", "novalue", "float", "huge"},
       true},
      {"no unique key, a key written twice",
       "CREATE TABLE prefs(key TEXT, kind TEXT, value)",
       "INSERT INTO prefs VALUES('totalcash', 'int', 100), ('language', 'string', 'English'), "
       "('totalcash', 'int', 200)",
       {{"totalcash", 200}, {"language", "English"}},
       {},
       true},
      {"columns of another shape",
       "CREATE TABLE prefs(name TEXT, number INT)",
       "INSERT INTO prefs VALUES('totalcash', 5)",
       {},
       {},
       true},
      {"the contract's table with rows of the wrong type",
       kContractTable,
       "INSERT INTO prefs VALUES('totalcash', 'int', 1500), ('textcash', 'int', '12'), ('float', 'float', 1), "
       "('realcash', 'int', 300.0), ('fraction', 'int', 2.5), ('words', 'int', 'seven'), ('blob', 'string', x'00')",
       {{"totalcash", 1500}, {"textcash", 12}, {"realcash", 300}},
       {"float", "fraction", "words", "blob"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      OtherConnection db(file, true);
      db.Exec(c.table);
      db.Exec(c.rows);
    }
    log::TakeCaptured();
    {
      auto store = OpenStore();
      ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
      for (const auto& [key, value] : c.readable) {
        if (const int* number = std::get_if<int>(&value)) {
          EXPECT_EQ(store->GetInt(key, -1), *number) << key;
        } else {
          EXPECT_EQ(store->GetString(key, "?"), std::get<std::string>(value)) << key;
        }
      }
      const std::string logged = log::TakeCaptured();
      for (const std::string& key : c.skipped) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_NE(logged.find(key == "(no key)" ? "with no key" : "'" + key + "'"), std::string::npos) << key << " in\n"
                                                                                                       << logged;
      }
      EXPECT_EQ(CountFiles("prefs.sqlite3.corrupt-"), 0) << logged;
      store->SetInt("written", 7);
    }
    OtherConnection db(file);
    EXPECT_EQ(db.Query("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"), kContractTable);
    EXPECT_EQ(db.Query("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'prefs_old_%'"), c.migrated ? "1" : "0");
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("written", 0), 7) << "writes are stored";
    for (const auto& [key, value] : c.readable) EXPECT_TRUE(reopened->HasKey(key)) << key;
  }
}

// Triggers and views run code the store did not write. One that never ends must not hang the game.
TEST_F(StoreContractTest, CraftedSchemaCannotHangTheStore) {
  const char* kEndless = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n";
  struct Case {
    const char* what;
    std::vector<std::string> schema;
  };
  const Case cases[] = {
      {"endless triggers on every write",
       {kContractTable, "INSERT INTO prefs VALUES('totalcash', 'int', 1500)",
        std::string("CREATE TRIGGER a AFTER INSERT ON prefs BEGIN ") + kEndless + "; END",
        std::string("CREATE TRIGGER b AFTER UPDATE ON prefs BEGIN ") + kEndless + "; END",
        std::string("CREATE TRIGGER c AFTER DELETE ON prefs BEGIN ") + kEndless + "; END"}},
      {"prefs is an endless view",
       {"CREATE VIEW prefs AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
        "SELECT 'key' || x AS key, 'int' AS kind, x AS value FROM n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      OtherConnection db(file, true);
      db.Exec("PRAGMA recursive_triggers = ON");
      for (const std::string& sql : c.schema) db.Exec(sql);
    }
    {
      auto store = OpenStore();
      ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
      store->SetInt("totalcash", 2000);
      store->SetInt("other", 1);
      store->DeleteKey("other");
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("totalcash", 0), 2000);
    EXPECT_FALSE(reopened->HasKey("other"));
  }
}

// A stored value the game could not read is never destroyed by a write of its key: the row is
// copied into prefs_unread first, and the log names the key. A value it could read is simply
// overwritten.
TEST_F(StoreContractTest, ValuesThatCouldNotBeReadAreKeptAsideBeforeTheirKeyIsWritten) {
  struct Case {
    const char* what;
    const char* row;   // kind and value of LevelsUnlocked, as SQL
    int read;          // GetInt with the fallback 1
    const char* kept;  // the row in prefs_unread afterwards ("kind, quoted value"); empty: none
    bool deleted;      // the key is deleted rather than written
  };
  const Case cases[] = {
      {"an int", "'int', 5", 5, "", false},
      {"a number stored as text", "'string', '7'", 7, "", false},
      {"a text that is no number", "'string', 'seven'", 1, "string, 'seven'", false},
      {"a row skipped at open", "'int', x'07'", 1, "int, X'07'", false},
      {"a row skipped at open, deleted", "'count', 7", 1, "count, 7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      OtherConnection db(file, true);
      db.Exec(kContractTable);
      db.Exec(std::string("INSERT INTO prefs VALUES('LevelsUnlocked', ") + c.row + ")");
    }
    log::TakeCaptured();
    const bool unreadable = *c.kept != '\0';
    {
      auto store = OpenStore();
      EXPECT_EQ(store->GetInt("LevelsUnlocked", 1), c.read);
      EXPECT_EQ(log::TakeCaptured().find("'LevelsUnlocked'") != std::string::npos, unreadable)
          << "a line names the key";
      if (c.deleted) {
        store->DeleteKey("LevelsUnlocked");
      } else {
        store->SetInt("LevelsUnlocked", 8);
      }
      store->SetInt("LevelsUnlocked", 9);  // a second write keeps nothing more
    }
    OtherConnection db(file);
    EXPECT_EQ(db.Query("SELECT value FROM prefs WHERE key = 'LevelsUnlocked'"), "9");
    const std::string logged = log::TakeCaptured();
    if (unreadable) {
      EXPECT_EQ(db.Query("SELECT group_concat(kind || ', ' || quote(value), '; ') FROM prefs_unread"), c.kept);
      EXPECT_NE(logged.find("prefs_unread"), std::string::npos) << logged;
    } else {
      EXPECT_EQ(db.Query("SELECT count(*) FROM sqlite_schema WHERE name = 'prefs_unread'"), "0");
    }
  }
}

}  // namespace
}  // namespace engine
