/*
 * Checks the best ride kept for each level, first in memory and then across a closed and reopened
 * store. Submit decides whether a ride is a new best, and SetReplay then attaches the recording to
 * it, so the two are called in that order. Times are compared and kept in whole hundredths of a
 * second.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/core/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "game/core/LevelRecords.h"

namespace game {
namespace {

TEST(LevelRecords, OnlyAQuickerRideTakesTheBest) {
  engine::MemoryStore store;
  LevelRecords records(store);
  struct Ride {
    double seconds;
    double fuel;
    bool newBest;
    int bestHundredths;
  };
  // The rides run in order against one record. 125.004 s is kept as 12500 hundredths, so 125.0 s
  // only equals it and is refused; 99.996 s rounds up to 10000.
  const Ride rides[] = {
      {125.004, 12.5, true, 12500},  // the first completed ride
      {130.0, 20.0, false, 12500},   // slower
      {125.0, 30.0, false, 12500},   // only as quick
      {99.996, 3.25, true, 10000},   // quicker
  };
  for (const Ride& ride : rides) {
    EXPECT_EQ(records.Submit(2, ride.seconds, ride.fuel), ride.newBest) << ride.seconds;
    // A ride that is no new best sets this back to -1; the level of an earlier best does not
    // linger.
    EXPECT_EQ(LevelRecords::LatestNewBest(), ride.newBest ? 2 : -1) << ride.seconds;
    EXPECT_EQ(records.Best(2)->hundredths, ride.bestHundredths) << ride.seconds;
  }
  EXPECT_DOUBLE_EQ(records.Best(2)->Fuel(), 3.25);
  EXPECT_FALSE(records.Best(3));

  records.SetReplay(2, "a.tsr");
  EXPECT_EQ(records.Best(2)->replay, "a.tsr");
  records.Submit(2, 50.0, 1.0);
  EXPECT_EQ(records.Best(2)->replay, "") << "a new best's recording is set anew";
  EXPECT_EQ(LevelRecords::FormatTime(83.456), "1:23.46");
  EXPECT_EQ(LevelRecords::FormatTime(5.0), "0:05.00");
}

TEST(LevelRecords, TheBestTimeSurvivesARestart) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("taxishift-records-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    engine::Result<std::unique_ptr<engine::KeyValueStore>> store = engine::OpenDataStore(dir);
    ASSERT_TRUE(store) << store.Error();
    LevelRecords records(**store);
    ASSERT_TRUE(records.Submit(6, 301.5, 17.25));
    records.SetReplay(6, "20260101-000000-level07.tsr");
  }
  engine::Result<std::unique_ptr<engine::KeyValueStore>> reopened = engine::OpenDataStore(dir);
  ASSERT_TRUE(reopened) << reopened.Error();
  const std::optional<LevelRecord> best = LevelRecords(**reopened).Best(6);
  ASSERT_TRUE(best);
  EXPECT_DOUBLE_EQ(best->Seconds(), 301.5);
  EXPECT_DOUBLE_EQ(best->Fuel(), 17.25);
  EXPECT_EQ(best->replay, "20260101-000000-level07.tsr");
  // Closes the store before its directory is deleted.
  reopened->reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
