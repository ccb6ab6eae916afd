/*
 * Checks that a log line reaches both the opened file and the captured log, and that a failed open
 * names the path and leaves the earlier file in use. The log is global, so each test closes the
 * file before reading it back.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

class LogTest : public ScratchDirTest {
 protected:
  // Closes the log even when an ASSERT has ended the test early, so that no open file is carried
  // into the next test.
  void TearDown() override {
    log::CloseFile();
    ScratchDirTest::TearDown();
  }
  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(LogTest, LinesGoToTheOpenedFileAsWell) {
  const auto file = dir_ / "run.log";
  ASSERT_TRUE(log::OpenFile(file.string()));
  log::Warn("fuel at ", 12, "%");
  log::CloseFile();
  const std::string text = Read(file);
  EXPECT_NE(text.find("warn: fuel at 12%"), std::string::npos) << text;
  EXPECT_NE(log::TakeCaptured().find("fuel at 12%"), std::string::npos);
}

TEST_F(LogTest, AFileThatCannotBeOpenedFailsNamingItAndKeepsTheFileInUse) {
  const auto kept = dir_ / "kept.log";
  ASSERT_TRUE(log::OpenFile(kept.string()));
  // The directory in between does not exist, so the file cannot be created either.
  const auto missing = dir_ / "no-such-dir" / "run.log";
  const Status opened = log::OpenFile(missing.string());
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.Error().find(missing.string()), std::string::npos) << opened.Error();
  EXPECT_NE(opened.Error().find("No such file or directory"), std::string::npos) << opened.Error();
  log::Info("still here");
  log::CloseFile();
  EXPECT_NE(Read(kept).find("still here"), std::string::npos);
}

}  // namespace
}  // namespace engine
