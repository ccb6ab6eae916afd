// What a write that has returned is worth: it survives the process being killed, and a write
// that fails is kept and stored once the file takes writes again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"

namespace engine {
namespace {

class StoreDurabilityTest : public StoreFixture {};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A child process takes the data directory as the game does, writes keys as fast as it can and
// acknowledges each write over a pipe once the call has returned; it is killed with SIGKILL
// mid-stream. Every acknowledged write must be in the file, and the lock must be free again.
TEST_F(StoreDurabilityTest, AcknowledgedWritesSurviveSigkill) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(acks[0]);
      Result<DataDirLock> lock = DataDirLock::Take(dir);
      if (!lock) ::_exit(2);
      auto store = OpenStore();
      for (int i = 0;; ++i) {
        store->SetInt("int" + std::to_string(i), i);
        store->SetString("text" + std::to_string(i), "value " + std::to_string(i));
        if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
      }
    }
    ::close(acks[1]);
    int last = -1;
    int acked = 0;
    const int killAt = 150 + 100 * round;
    while (::read(acks[0], &acked, sizeof acked) == sizeof acked) {
      last = acked;
      if (last == killAt) ::kill(child, SIGKILL);
    }
    ::close(acks[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
    ASSERT_GE(last, killAt);
    Result<DataDirLock> lock = DataDirLock::Take(dir);
    EXPECT_TRUE(lock) << lock.Error();

    auto store = OpenStore();
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    int lost = 0;
    for (int i = 0; i <= last; ++i) {
      lost += store->GetInt("int" + std::to_string(i), -1) == i ? 0 : 1;
      lost += store->GetString("text" + std::to_string(i)) == "value " + std::to_string(i) ? 0 : 1;
    }
    EXPECT_EQ(lost, 0) << "of " << 2 * (last + 1) << " acknowledged writes";
  }
}

// While another program holds the write lock every write fails; the log says so once, the values
// stay readable, and the first write after the lock is gone stores them all.
TEST_F(StoreDurabilityTest, FailedWritesAreLoggedOnceAndStoredLater) {
  auto store = OpenStore();
  store->SetInt("kept", 1);
  store->SetInt("removed", 1);
  auto other = std::make_unique<OtherConnection>(file);
  other->Exec("BEGIN EXCLUSIVE");
  log::TakeCaptured();
  for (int cash = 1; cash <= 5; ++cash) store->SetInt("totalcash", cash);
  store->SetString("language", "Deutsch");
  store->DeleteKey("removed");
  const std::string logged = log::TakeCaptured();
  EXPECT_EQ(CountOf(logged, "could not store"), 1) << logged;
  EXPECT_EQ(store->GetInt("totalcash", 0), 5);
  EXPECT_FALSE(store->HasKey("removed"));

  other.reset();
  store->SetInt("later", 1);
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("totalcash", 0), 5);
  EXPECT_EQ(reopened->GetString("language"), "Deutsch");
  EXPECT_EQ(reopened->GetInt("kept", 0), 1);
  EXPECT_EQ(reopened->GetInt("later", 0), 1);
  EXPECT_FALSE(reopened->HasKey("removed"));
}

// Flush moves every committed write from the write-ahead log into the database file itself, so
// the file alone, copied without its log, holds them; closing the store does the same.
TEST_F(StoreDurabilityTest, FlushAndCloseSyncTheLogIntoTheFile) {
  const fs::path copy = dir_ / "copy.sqlite3";
  auto fileAloneHolds = [&](const std::string& key) {
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    return OtherConnection(copy).Query("SELECT value FROM prefs WHERE key = '" + key + "'");
  };
  auto store = OpenStore();
  auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
  ASSERT_NE(sqlite, nullptr);
  ASSERT_TRUE(sqlite->Flush()) << "the new table reaches the file";
  store->SetInt("totalcash", 1500);
  EXPECT_EQ(fileAloneHolds("totalcash"), "") << "a committed write waits in the log";
  const Status flushed = sqlite->Flush();
  ASSERT_TRUE(flushed) << flushed.Error();
  EXPECT_EQ(fileAloneHolds("totalcash"), "1500");

  store->SetInt("totalcash", 1700);
  store.reset();
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3-wal")) << "closing folds the log into the file";
  EXPECT_EQ(fileAloneHolds("totalcash"), "1700");
}

}  // namespace
}  // namespace engine
