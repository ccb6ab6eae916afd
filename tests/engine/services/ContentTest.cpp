/*
 * Tests how the content directory is picked from a list of candidates and how the running
 * program's directory is found. A candidate counts when the marker exists beneath it as a file;
 * the first such one comes back as a resolved path, and without one the result is empty.
 */
#include "engine/services/common/Content.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScratchDirTest.h"

namespace engine {
namespace {

class ContentTest : public ScratchDirTest {};

TEST_F(ContentTest, TheFirstCandidateHoldingTheMarkerIsChosen) {
  std::filesystem::create_directories(dir_ / "installed" / "localization");
  std::filesystem::create_directories(dir_ / "source" / "localization");
  std::filesystem::create_directories(dir_ / "hollow" / "localization" / "terms.tsv");  // a directory, not the file
  std::ofstream(dir_ / "installed" / "localization" / "terms.tsv") << "term\tEnglish\n";
  std::ofstream(dir_ / "source" / "localization" / "terms.tsv") << "term\tEnglish\n";
  // Resolving either link fails, and filesystem calls without an error code argument throw on
  // that, so the search is also checked for exceptions.
  std::filesystem::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
  std::filesystem::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
  const std::string marker = "localization/terms.tsv";
  const struct {
    const char* label;
    std::vector<std::filesystem::path> candidates;
    std::optional<std::filesystem::path> chosen;
  } cases[] = {
      {"installed first", {dir_ / "installed", dir_ / "source"}, dir_ / "installed"},
      {"missing, then the source tree", {dir_ / "nowhere", dir_ / "source"}, dir_ / "source"},
      {"a link loop is passed over", {dir_ / "loop-a", dir_ / "source"}, dir_ / "source"},
      {"a directory where the marker should be", {dir_ / "hollow"}, std::nullopt},
      {"relative steps are resolved", {dir_ / "source" / ".." / "installed"}, dir_ / "installed"},
      {"an empty candidate is no candidate", {std::filesystem::path()}, std::nullopt},
      {"none", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<std::filesystem::path> found;
    EXPECT_NO_THROW(found = FindContentRoot(c.candidates, marker)) << c.label;
    // The expected path is made canonical too, since the scratch directory may itself lie behind a
    // link. If either side is empty, just their presence is compared.
    if (c.chosen && found) {
      EXPECT_EQ(*found, std::filesystem::weakly_canonical(*c.chosen)) << c.label;
    } else {
      EXPECT_EQ(found.has_value(), c.chosen.has_value()) << c.label;
    }
  }
}

TEST(ExecutableDirectoryTest, NamesTheDirectoryOfTheRunningProgram) {
  const std::filesystem::path dir = ExecutableDirectory("ignored-when-the-system-says");
  ASSERT_FALSE(dir.empty());
  // This is the file name of the test program itself, so renaming that program means changing it
  // here.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "test_engine_services")) << dir;
}

}  // namespace
}  // namespace engine
