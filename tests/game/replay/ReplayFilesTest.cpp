/*
 * Checks how recordings are named, listed and pruned in a folder, and how the ghost's pose is read
 * from a recorded path. The folder tests share a fixture that starts each test with an empty
 * directory and fills it with stub files, since only names and presence matter there. The ghost
 * test needs no files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "game/replay/Ghost.h"
#include "game/replay/ReplayFiles.h"

namespace game {
namespace {

class ReplayFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("taxishift-replays-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Writes the file at once, because the next call for the same second and level must find the
  // name taken to arrive at "-2".
  std::filesystem::path Make(std::int64_t at, int level) {
    const std::filesystem::path path = NewRecordingPath(folder, at, level);
    std::ofstream(path) << "x";
    return path;
  }
  std::filesystem::path folder;
};

TEST_F(ReplayFilesTest, NamesSortByAgeAndNeverOverwrite) {
  EXPECT_EQ(Make(1767225600, 4).filename(), "20260101-000000-level05.tsr");
  EXPECT_EQ(Make(1767225600, 4).filename(), "20260101-000000-level05-2.tsr");
  Make(1767225601, 0);
  std::ofstream(folder / "notes.txt") << "not a recording";
  const std::vector<std::filesystem::path> listed = ListRecordings(folder);
  // Three recordings, as notes.txt is not counted.
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed.front().filename(), "20260101-000001-level01.tsr");
}

TEST_F(ReplayFilesTest, TheNewestAndTheBestRidesAreKept) {
  std::vector<std::filesystem::path> made;
  for (int i = 0; i < 55; ++i) made.push_back(Make(1767225600 + 60 * i, i % 15));
  const std::set<std::string> best = {made[0].filename().string(), made[3].filename().string()};
  // The newest 50 are 5 to 54. Of the five older ones, 0 and 3 are protected as best rides, so 1,
  // 2 and 4 go, leaving 52.
  EXPECT_EQ(PruneRecordings(folder, kRecordingsKept, best), 3u);
  EXPECT_EQ(ListRecordings(folder).size(), 52u);
  for (int i = 0; i < 55; ++i) {
    const bool kept = i >= 5 || i == 0 || i == 3;
    EXPECT_EQ(std::filesystem::exists(made[static_cast<std::size_t>(i)]), kept) << i;
  }
}

TEST(GhostPath, ThePoseBetweenSamplesAndHeldAtTheEnds) {
  const std::vector<PathSample> path = {
      {1.0f, {0.0f, 0.0f, 0.0f}, 3.0f}, {2.0f, {10.0f, 0.0f, 0.0f}, -3.0f}, {4.0f, {10.0f, 0.0f, 20.0f}, -3.0f}};
  struct Case {
    float at;
    glm::vec3 position;
    float yaw;
  };
  const Case cases[] = {
      {0.0f, {0.0f, 0.0f, 0.0f}, 3.0f},        // before the countdown: at the start
      {1.5f, {5.0f, 0.0f, 0.0f}, 3.1415926f},  // half way, turning the short way round
      {3.0f, {10.0f, 0.0f, 10.0f}, -3.0f},
      {9.0f, {10.0f, 0.0f, 20.0f}, -3.0f},  // past the end: where the ride ended
  };
  for (const Case& c : cases) {
    const PathSample pose = GhostCar::At(path, c.at);
    EXPECT_NEAR(pose.position.x, c.position.x, 1e-4f) << c.at;
    EXPECT_NEAR(pose.position.z, c.position.z, 1e-4f) << c.at;
    // The remainder compares angles modulo a full turn, so 3.1416 and -3.1416 count as equal.
    EXPECT_NEAR(std::remainder(pose.yaw - c.yaw, 6.2831853f), 0.0f, 1e-3f) << c.at;
  }
  // An empty path gives the origin.
  EXPECT_EQ(GhostCar::At({}, 3.0f).position, glm::vec3(0.0f));
}

}  // namespace
}  // namespace game
