/*
 * Checks that a data directory has one holder at a time, that the lock moves with its object and
 * ends with it, and that a directory that cannot be made gives a success without a lock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/store/DataDirectory.h"
#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

class DataDirLockTest : public ScratchDirTest {};

TEST_F(DataDirLockTest, OneHolderAtATime) {
  const auto dir = dir_ / "data";
  std::optional<DataDirLock> first;
  {
    Result<DataDirLock> taken = DataDirLock::Take(dir);
    ASSERT_TRUE(taken) << taken.Error();
    EXPECT_TRUE(taken->Held());
    first.emplace(std::move(*taken));  // a moved lock is still held
  }
  EXPECT_TRUE(first->Held());
  // The test never creates `dir`; Take does, open to its owner alone.
  EXPECT_EQ(std::filesystem::status(dir).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  Result<DataDirLock> second = DataDirLock::Take(dir);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.Error(), "another copy of the game is using " + dir.string() + "; close it first");

  first.reset();
  Result<DataDirLock> third = DataDirLock::Take(dir);
  ASSERT_TRUE(third) << third.Error();
  EXPECT_TRUE(third->Held());
}

TEST_F(DataDirLockTest, UnwritableDirectoryTakesNoLockAndRefusesNothing) {
  // A regular file in the path keeps the directory from being created, whatever rights the user
  // has.
  std::ofstream(dir_ / "plain-file") << "x";
  Result<DataDirLock> taken = DataDirLock::Take(dir_ / "plain-file" / "data");
  ASSERT_TRUE(taken) << taken.Error();
  EXPECT_FALSE(taken->Held());
}

}  // namespace
}  // namespace engine
