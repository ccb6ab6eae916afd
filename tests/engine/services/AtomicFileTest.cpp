/*
 * Checks that a write replaces a file as a whole or leaves things as they were, and that a read
 * gives back the text or an error naming the path. Failures come back as values, so the tests look
 * at the result, then at the error text and at what is left on disk.
 */
#include "engine/services/common/AtomicFile.h"

#include <gtest/gtest.h>

#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

class AtomicFileTest : public ScratchDirTest {};

TEST_F(AtomicFileTest, WritesReplaceTheWholeFileAndReadsGiveItBack) {
  const auto file = dir_ / "values.json";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  ASSERT_TRUE(WriteFileAtomically(file, "second, longer"));
  const Result<std::string> read = ReadWholeFile(file);
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(*read, "second, longer");
  // Masked to the read, write and execute bits, the mode must be 0600: the owner alone may read
  // and write.
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AtomicFileTest, FailuresNameThePathAndLeaveTheOldFile) {
  const Result<std::string> missing = ReadWholeFile(dir_ / "missing.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Error().find("missing.json"), std::string::npos) << missing.Error();

  // The missing parent folder is an error; it is not created on the way.
  const Status nowhere = WriteFileAtomically(dir_ / "no-such-dir" / "file", "x");
  EXPECT_FALSE(nowhere);
  EXPECT_NE(nowhere.Error().find("no-such-dir"), std::string::npos) << nowhere.Error();

  // A directory where the file should be: the rename fails and the directory stays.
  std::filesystem::create_directories(dir_ / "taken" / "inside");
  EXPECT_FALSE(WriteFileAtomically(dir_ / "taken", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken" / "inside"));
  // The search covers the full path, so the scratch directory's own path must not contain .tmp
  // either.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
  }
}

// What a read cannot use is reported as what it is, never by exception.
TEST_F(AtomicFileTest, ReadsOfADirectoryOrALinkLoopSayWhy) {
  std::filesystem::create_directories(dir_ / "folder");
  // A link may point at a name that does not exist yet, so the loop can be made in two steps.
  std::filesystem::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
  std::filesystem::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
  const struct {
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {dir_ / "folder", "it is a directory"},
      {dir_ / "loop-a", "Too many levels of symbolic links"},
      {dir_ / "loop-a" / "file", "cannot open"},
  };
  for (const auto& c : cases) {
    const Result<std::string> read = ReadWholeFile(c.path);
    ASSERT_FALSE(read) << c.path;
    EXPECT_NE(read.Error().find(c.path.string()), std::string::npos) << read.Error();
    EXPECT_NE(read.Error().find(c.reason), std::string::npos) << read.Error();
  }
}

}  // namespace
}  // namespace engine
