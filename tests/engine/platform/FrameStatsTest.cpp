/*
 * Checks the figures a run reports about its speed: percentiles, the JSON lines for windowed and
 * headless runs, and the process's clock, memory and CPU time. Tests feed made-up frame times in
 * seconds into FrameStats, and stage times into a FrameProfile closed frame by frame with
 * EndFrame, then parse the JSON and compare milliseconds. The last two tests read the real process
 * instead, so they check bounds and not exact values.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <atomic>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/FrameProfile.h"
#include "engine/platform/diagnostics/FrameStats.h"

namespace engine {
namespace {

// The value is the one at rank percent / 100 * count, rounded up, in sorted order, never a mean of
// two: for 1, 2, 3, 4 at 50 the rank is 2 and the result 2, not 2.5. Percent 0 gives the smallest
// value and an empty list gives 0.
TEST(FrameStatsTest, PercentilesByNearestRank) {
  std::vector<double> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back(i);
  struct Case {
    std::vector<double> values;
    double percent;
    double expected;
  };
  const Case cases[] = {
      {hundred, 50, 50},     {hundred, 95, 95}, {hundred, 99, 99}, {hundred, 100, 100},
      {hundred, 0, 1},       {{7}, 99, 7},      {{}, 50, 0},       {{3, 1, 2}, 50, 2},  // unsorted input
      {{1, 2, 3, 4}, 50, 2},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Percentile(c.values, c.percent), c.expected) << c.percent;
}

TEST(FrameStatsTest, JsonLineCarriesTheFigures) {
  FrameStats stats;
  // 98 frames of 10 ms, one of 20 and one of 40 make 1.04 s, so about 96.15 fps. The 99th
  // percentile is the 99th of 100 sorted times, 20 ms; the slowest frame lies beyond it.
  for (int i = 0; i < 98; ++i) stats.AddFrame(0.010);
  stats.AddFrame(0.020);
  stats.AddFrame(0.040);
  stats.SetFirstFrame(0.25);
  const std::string line = stats.JsonLine();
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const auto json = nlohmann::json::parse(line);
  EXPECT_EQ(json["frames"], 100);
  EXPECT_NEAR(json["fps"].get<double>(), 100.0 / (98 * 0.010 + 0.060), 0.01);
  EXPECT_DOUBLE_EQ(json["frame_ms_p50"].get<double>(), 10.0);
  EXPECT_DOUBLE_EQ(json["frame_ms_p99"].get<double>(), 20.0);
  EXPECT_DOUBLE_EQ(json["first_frame_ms"].get<double>(), 250.0);
  EXPECT_GT(json["peak_rss_mb"].get<double>(), 1.0);
}

// A run's start screens are cheap frames with no 3D view: the view's figures leave them out.
TEST(FrameStatsTest, FramesWithAViewAreSummedApart) {
  FrameStats stats;
  for (int i = 0; i < 60; ++i) stats.AddFrame(0.005, false);
  // Of the 40 view frames the last takes 80 ms. Rank 0.99 * 40 = 39.6 rounds up to 40, so the
  // view's p99 is that slow frame, while the median over all 100 frames stays at 5 ms.
  for (int i = 0; i < 40; ++i) stats.AddFrame(i == 39 ? 0.080 : 0.040, true);
  const auto json = nlohmann::json::parse(stats.JsonLine());
  EXPECT_EQ(json["frames"], 100);
  EXPECT_DOUBLE_EQ(json["frame_ms_p50"].get<double>(), 5.0);
  const auto& view = json["with_3d_view"];
  EXPECT_EQ(view["frames"], 40);
  EXPECT_NEAR(view["fps"].get<double>(), 40.0 / (39 * 0.040 + 0.080), 0.01);
  EXPECT_DOUBLE_EQ(view["frame_ms_p50"].get<double>(), 40.0);
  EXPECT_DOUBLE_EQ(view["frame_ms_p99"].get<double>(), 80.0);

  // Without the second argument a frame counts as having no view, and the whole block is left out
  // instead of being filled with zeros.
  FrameStats noView;
  noView.AddFrame(0.005);
  EXPECT_FALSE(nlohmann::json::parse(noView.JsonLine()).contains("with_3d_view"));
}

TEST(FrameStatsTest, NoFramesGivesZerosNotNonsense) {
  const auto json = nlohmann::json::parse(FrameStats().JsonLine());
  EXPECT_EQ(json["frames"], 0);
  EXPECT_DOUBLE_EQ(json["fps"].get<double>(), 0.0);
  // A first frame that never came is null, since 0 would read as an instant start.
  EXPECT_TRUE(json["first_frame_ms"].is_null());
}

TEST(FrameStatsTest, TheProfileAddsStagesPixelsAndScale) {
  FrameStats stats;
  FrameProfile profile;
  profile.keepHistory = true;
  for (int i = 0; i < 4; ++i) {
    stats.AddFrame(0.010);
    profile.Add(FrameStage::Draw, 0.003);
    profile.Add(FrameStage::Present, 0.005);
    profile.Add(FramePart::PresentView, 0.004);
    // Text costs 2 ms in the last of four frames alone: the mean is 0.5 but the median, the second
    // of the sorted times, is 0. The two layouts counted in that frame average 0.5 in the same
    // way.
    profile.Add(FramePart::UiText, i == 3 ? 0.002 : 0.0);
    profile.Count(FrameCounter::TextLayouts, i == 3 ? 2 : 0);
    profile.Count(FrameCounter::UiDrawCalls, 3);
    profile.SetViewPixels(1280 * 720, 0.5);
    profile.EndFrame();
  }
  const auto json = nlohmann::json::parse(stats.JsonLine(&profile));
  EXPECT_DOUBLE_EQ(json["stage_ms"]["draw"]["mean"].get<double>(), 3.0);
  EXPECT_DOUBLE_EQ(json["stage_ms"]["present"]["p99"].get<double>(), 5.0);
  EXPECT_DOUBLE_EQ(json["stage_ms"]["physics"]["p50"].get<double>(), 0.0);
  EXPECT_EQ(json["stage_ms"].size(), 6u);
  // The ui and present stages carry their parts; the others none.
  EXPECT_DOUBLE_EQ(json["stage_ms"]["present"]["parts"]["view"]["mean"].get<double>(), 4.0);
  EXPECT_EQ(json["stage_ms"]["present"]["parts"].size(), 4u);
  EXPECT_DOUBLE_EQ(json["stage_ms"]["ui"]["parts"]["text"]["mean"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(json["stage_ms"]["ui"]["parts"]["text"]["p50"].get<double>(), 0.0);
  EXPECT_EQ(json["stage_ms"]["ui"]["parts"].size(), 7u);
  EXPECT_FALSE(json["stage_ms"]["draw"].contains("parts"));
  EXPECT_DOUBLE_EQ(json["counts_per_frame"]["text_layouts"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(json["counts_per_frame"]["ui_draw_calls"].get<double>(), 3.0);
  EXPECT_EQ(json["counts_per_frame"].size(), static_cast<std::size_t>(kFrameCounterCount));
  EXPECT_GE(json["cpu_ms_per_frame"]["main"].get<double>(), 0.0);
  // 1280 * 720 is 921600 pixels, or 0.9216 million, written with two decimals.
  EXPECT_DOUBLE_EQ(json["view_mpixels"].get<double>(), 0.92);
  EXPECT_DOUBLE_EQ(json["render_scale"].get<double>(), 0.5);
  EXPECT_FALSE(nlohmann::json::parse(stats.JsonLine()).contains("stage_ms"));
}

TEST(FrameStatsTest, HeadlessLineGivesSpeedAgainstRealTime) {
  FrameProfile profile;
  profile.keepHistory = true;
  for (int i = 0; i < 60; ++i) {
    profile.Add(FrameStage::Physics, 0.0001);
    profile.EndFrame();
  }
  // 120 game seconds in 0.4 s of wall time is 300 times real time, and 400 ms / 120 gives 3.33 ms
  // per game second. The frame count comes from the profile.
  const auto json = nlohmann::json::parse(HeadlessStatsLine(120.0, 0.4, profile));
  EXPECT_DOUBLE_EQ(json["times_real_time"].get<double>(), 300.0);
  EXPECT_DOUBLE_EQ(json["wall_ms_per_game_s"].get<double>(), 3.33);
  EXPECT_EQ(json["frames"], 60);
  EXPECT_DOUBLE_EQ(json["stage_ms_mean"]["physics"].get<double>(), 0.1);
  // With no time passed the speed is 0, not the result of dividing by zero, which JSON cannot
  // hold.
  EXPECT_DOUBLE_EQ(nlohmann::json::parse(HeadlessStatsLine(0.0, 0.0, profile))["times_real_time"].get<double>(), 0.0);
}

TEST(FrameStatsTest, ProcessClockAndMemoryAreSane) {
  const double since = SecondsSinceProcessStart();
  EXPECT_GE(since, 0.0);
  EXPECT_LT(since, 3600.0);
  EXPECT_GT(PeakRssMegabytes(), 1.0);
}

// The main thread's CPU time and the other threads' are told apart.
TEST(FrameStatsTest, ThreadCpuTimeIsSplitBetweenTheMainThreadAndTheOthers) {
  // Burns the calling thread's own CPU time, not wall time, so waiting for a busy machine does not
  // count towards the amount.
  auto spin = [](double seconds) {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    const double until = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 + seconds;
    while (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 < until) {
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    }
  };
  const ThreadCpu before = ThreadCpuSeconds();
  std::atomic<bool> spun{false}, done{false};
  std::thread other([&] {
    spin(0.08);
    spun = true;
    while (!done) std::this_thread::yield();  // still listed when the times are read
  });
  while (!spun) std::this_thread::yield();
  // Read after the other thread has spun and before the main one does. The main thread also uses
  // CPU while it waits, so its share is measured from here and not from the first reading.
  const ThreadCpu middle = ThreadCpuSeconds();
  spin(0.08);
  const ThreadCpu after = ThreadCpuSeconds();
  // Must be set before the join, as the other thread loops until it sees it.
  done = true;
  other.join();
  // Each thread burnt 0.08 s; asking for 0.05 leaves room for coarse accounting of CPU time.
  EXPECT_GE(middle.others - before.others, 0.05);
  EXPECT_GE(after.main - middle.main, 0.05);
}

}  // namespace
}  // namespace engine
