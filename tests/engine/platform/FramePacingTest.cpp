#include "engine/platform/FramePacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(FramePacingTest, TheCapFollowsVsyncAndTheOptions) {
  const struct {
    const char* label;
    bool vsyncOption;
    std::optional<int> maxFps;
    bool vsyncWorks;
    int displayHz;
    std::optional<int> cap;
  } cases[] = {
      {"vsync works: the swap paces", true, std::nullopt, true, 60, std::nullopt},
      {"no vsync from the driver: the display's rate", true, std::nullopt, false, 75, 75},
      {"no vsync, rate unknown: 60", true, std::nullopt, false, 0, kFallbackRefreshHz},
      {"--no-vsync lifts the cap", false, std::nullopt, false, 60, std::nullopt},
      {"--max-fps with vsync", true, 30, true, 60, 30},
      {"--max-fps with --no-vsync", false, 240, false, 60, 240},
  };
  for (const auto& c : cases) {
    WindowOptions options;
    options.vsync = c.vsyncOption;
    options.maxFps = c.maxFps;
    EXPECT_EQ(FrameRateCap(options, c.vsyncWorks, c.displayHz), c.cap) << c.label;
  }
}

TEST(FramePacingTest, FramesAreSpacedEvenlyWithoutCatchUpBursts) {
  using Clock = FramePacer::Clock;
  FramePacer pacer(50);  // 20 ms a frame
  Clock::time_point now{};
  EXPECT_EQ(pacer.Wait(now), 20ms);
  now += 20ms + 5ms;  // the frame took 5 ms
  EXPECT_EQ(pacer.Wait(now), 15ms);
  now += 15ms + 25ms;  // a frame 5 ms late: the next one starts at once, on the old beat
  EXPECT_EQ(pacer.Wait(now), 0ms);
  now += 10ms;
  EXPECT_EQ(pacer.Wait(now), 5ms);
  now += 5ms + 100ms;  // far behind: counted afresh, not a burst of short frames
  EXPECT_EQ(pacer.Wait(now), 0ms);
  now += 1ms;
  EXPECT_EQ(pacer.Wait(now), 19ms);
}

TEST(FramePacingTest, WithoutARateNothingWaits) {
  FramePacer pacer;
  EXPECT_EQ(pacer.Wait(FramePacer::Clock::time_point{}), FramePacer::Clock::duration::zero());
  pacer.SetRate(0);
  EXPECT_FALSE(pacer.Rate());
  pacer.SetRate(10);
  EXPECT_EQ(pacer.Wait(FramePacer::Clock::time_point{}), std::chrono::milliseconds(100));
}

// The window's state pass by pass: an attended run pauses once and resumes once; a run that
// ends by itself keeps going in the background and reports no change on any pass.
TEST(FramePacingTest, TheBackgroundPauseChangesOnceEachWay) {
  struct Pass {
    bool focused, minimised;
    bool changed, paused;
  };
  const struct {
    const char* label;
    bool attended;
    std::vector<Pass> passes;
  } cases[] = {
      {"attended",
       true,
       {{true, false, false, false},
        {false, false, true, true},
        {false, false, false, true},
        {false, true, false, true},
        {true, true, false, true},
        {true, false, true, false},
        {true, false, false, false}}},
      {"unattended",
       false,
       {{false, false, false, false},
        {false, false, false, false},
        {true, true, false, false},
        {true, false, false, false}}},
  };
  for (const auto& c : cases) {
    BackgroundPause pause(c.attended);
    for (std::size_t i = 0; i < c.passes.size(); ++i) {
      const Pass& p = c.passes[i];
      EXPECT_EQ(pause.Update(p.focused, p.minimised), p.changed) << c.label << ", pass " << i;
      EXPECT_EQ(pause.Paused(), p.paused) << c.label << ", pass " << i;
    }
  }
}

}  // namespace
}  // namespace engine
