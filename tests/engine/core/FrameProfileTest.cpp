/*
 * Checks the bookkeeping of frame times. Times and counts go into the current frame, EndFrame
 * closes it, and the summaries are worked out over the kept history, so keepHistory has to be set
 * before the frames a summary should cover. The last test runs a World whose components burn real
 * time, to see which stage it books them to.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameProfile.h"
#include "engine/core/World.h"

namespace engine {
namespace {

TEST(FrameProfileTest, FramesAreSummedPerStageAndSummarizedOverTheHistory) {
  FrameProfile profile;
  profile.keepHistory = true;
  // 100 frames: draw 1 ms, but 2 ms in the last one; culling twice 0.25 ms in each frame.
  for (int i = 0; i < 100; ++i) {
    profile.Add(FrameStage::Draw, i == 99 ? 0.002 : 0.001);
    profile.Add(FrameStage::Culling, 0.00025);
    profile.Add(FrameStage::Culling, 0.00025);
    profile.SetViewPixels(1000 + i, i < 50 ? 1.0 : 0.5);
    profile.EndFrame();
  }
  EXPECT_EQ(profile.History().size(), 100u);
  EXPECT_DOUBLE_EQ(profile.Last()[FrameStage::Draw], 0.002);
  // 0.002 for the draw plus twice 0.00025 for culling.
  EXPECT_DOUBLE_EQ(profile.Last().Total(), 0.0025);
  EXPECT_DOUBLE_EQ(profile.Current().Total(), 0.0) << "a new frame starts empty";
  const FrameProfile::StageSummary draw = profile.Summarize(FrameStage::Draw);
  // (99 * 1 ms + 2 ms) / 100 = 1.01 ms.
  EXPECT_NEAR(draw.meanMs, 1.01, 1e-9);
  EXPECT_NEAR(draw.p50Ms, 1.0, 1e-9);
  EXPECT_NEAR(draw.p99Ms, 1.0, 1e-9);  // the one slow frame is the 100th percentile
  // The two culling times of a frame are summed before the percentile is taken: 0.25 + 0.25 = 0.5
  // ms.
  EXPECT_NEAR(profile.Summarize(FrameStage::Culling).p50Ms, 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(profile.Summarize(FrameStage::Physics).meanMs, 0.0);
  // The pixel counts run from 1000 to 1099, so their mean is 1049.5; the scale is 1.0 in one half
  // of the frames and 0.5 in the other, which gives 0.75.
  EXPECT_DOUBLE_EQ(profile.MeanViewPixels(), 1049.5);
  EXPECT_DOUBLE_EQ(profile.MeanRenderScale(), 0.75);
}

// A part is timed inside its stage, so its time goes to the part alone, unless the stage is
// not timed around it (the minimap, drawn among the components' steps).
TEST(FrameProfileTest, PartsAreBookedApartFromTheirStageUnlessAskedToCountInIt) {
  EXPECT_EQ(StageOf(FramePart::UiMinimap), FrameStage::Ui);
  EXPECT_EQ(StageOf(FramePart::PresentSwap), FrameStage::Present);
  FrameProfile profile;
  profile.keepHistory = true;
  { const PartTimer timer(&profile, FramePart::UiText); }
  { const PartTimer timer(&profile, FramePart::UiMinimap, true); }
  profile.Count(FrameCounter::GlyphsRasterized, 3);
  profile.Count(FrameCounter::GlyphsRasterized, 1);
  const FrameTimes& frame = profile.Current();
  EXPECT_GT(frame[FramePart::UiText], 0.0);
  EXPECT_GT(frame[FramePart::UiMinimap], 0.0);
  // The true given to the minimap's timer makes its time count in Ui as well; the text's time must
  // not show up there.
  EXPECT_NEAR(frame[FrameStage::Ui], frame[FramePart::UiMinimap], 1e-9);
  EXPECT_EQ(frame[FrameCounter::GlyphsRasterized], 4);
  profile.EndFrame();
  // A second, empty frame: the 4 glyphs spread over two frames make a mean of 2.0.
  profile.EndFrame();
  EXPECT_DOUBLE_EQ(profile.MeanCount(FrameCounter::GlyphsRasterized), 2.0);
  // Of the two samples, zero and the timed one, the median takes the lower, while the mean still
  // shows the text's time.
  EXPECT_DOUBLE_EQ(profile.Summarize(FramePart::UiText).p50Ms, 0.0);
  EXPECT_GT(profile.Summarize(FramePart::UiText).meanMs, 0.0);
}

TEST(FrameProfileTest, WithoutHistoryOnlyTheLastFrameIsKept) {
  FrameProfile profile;
  for (int i = 0; i < 10; ++i) {
    profile.Add(FrameStage::Logic, 0.001 * i);
    profile.EndFrame();
  }
  EXPECT_TRUE(profile.History().empty());
  EXPECT_DOUBLE_EQ(profile.Last()[FrameStage::Logic], 0.009);
  // A summary without history reads zero, even though Last() still holds a frame.
  EXPECT_DOUBLE_EQ(profile.Summarize(FrameStage::Logic).p99Ms, 0.0);
}

// Waits by polling the profile's own clock, so the time spent is never less than asked for on the
// clock that measures it.
void Spin(std::chrono::milliseconds time) {
  const auto until = FrameProfile::ClockType::now() + time;
  while (FrameProfile::ClockType::now() < until) {
  }
}

TEST(FrameProfileTest, TheWorldBooksPhysicsStepsAndTheRestOfTheFrameApart) {
  struct InStep : Component {
    void FixedUpdate() override { Spin(std::chrono::milliseconds(2)); }
  };
  struct InUpdate : Component {
    void Update() override { Spin(std::chrono::milliseconds(2)); }
  };
  // The same wait is put once in a fixed step and once in an update, and must turn up in Physics
  // or in Logic accordingly.
  for (const bool physics : {true, false}) {
    World world(std::make_unique<VirtualClock>(0.02));  // one fixed step a frame
    world.Profile().keepHistory = true;
    Object& busy = world.CreateObject("busy");
    if (physics) {
      busy.AddComponent<InStep>();
    } else {
      busy.AddComponent<InUpdate>();
    }
    world.RunFrames(3);
    ASSERT_EQ(world.Profile().History().size(), 3u);
    for (const FrameTimes& frame : world.Profile().History()) {
      // Only a lower bound is set, as a busy machine can stretch a frame beyond the 2 ms waited.
      EXPECT_GE(frame[physics ? FrameStage::Physics : FrameStage::Logic], 0.002) << physics;
      EXPECT_GE(frame[FrameStage::Logic], 0.0);
      EXPECT_DOUBLE_EQ(frame[FrameStage::Draw], 0.0) << "nothing draws without a render system";
    }
  }
}

}  // namespace
}  // namespace engine
