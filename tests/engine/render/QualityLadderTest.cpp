// The automatic quality: it gives way once the render scale is down to its floor or stuck,
// comes back up after frames well inside the target at full scale, never above its start nor to
// a step it had to leave soon after taking it; a fixed quality ignores the frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/frame/QualityLadder.h"
#include "engine/render/frame/RenderScale.h"

namespace engine {
namespace {

std::vector<RenderQuality> ThreeSteps() {
  std::vector<RenderQuality> steps(3);
  for (int i = 0; i < 3; ++i) steps[static_cast<std::size_t>(i)].shadowMapSize = i * 1024;
  return steps;
}

// Feeds a block of frames of `ms` milliseconds at `scale`; returns the step after it.
std::size_t Block(QualityLadder& ladder, double ms, float scale) {
  for (int i = 0; i < QualityLadder::kBlock; ++i) ladder.AddFrame(ms / 1000.0, scale);
  return ladder.Index();
}

TEST(QualityLadderTest, AutomaticGivesWayOnlyAtTheScalesFloorAndComesBackUpToNoStepItLeft) {
  QualityLadder ladder;
  ladder.Set(ThreeSteps(), std::nullopt, 2);
  ASSERT_TRUE(ladder.Automatic());
  EXPECT_FLOAT_EQ(ladder.LowestScale(), QualityLadder::kLowestScale);
  EXPECT_EQ(Block(ladder, 30.0, 1.0f), 2u) << "the scale gives way first";
  EXPECT_EQ(Block(ladder, 30.0, 0.9f), 2u);
  EXPECT_EQ(Block(ladder, 30.0, 0.8f), 2u);
  EXPECT_EQ(Block(ladder, 30.0, 0.75f), 1u) << "then the quality, one step";
  EXPECT_EQ(Block(ladder, 30.0, 0.75f), 0u);
  EXPECT_FLOAT_EQ(ladder.LowestScale(), RenderScale::kMin) << "at the cheapest step the scale may go lower";
  EXPECT_EQ(ladder.Current().shadowMapSize, 0);
  EXPECT_EQ(Block(ladder, 30.0, 0.5f), 0u);
  // Well inside the target at full scale: one step up after a few blocks.
  for (int i = 0; i + 1 < QualityLadder::kFastBlocks; ++i) EXPECT_EQ(Block(ladder, 5.0, 1.0f), 0u);
  EXPECT_EQ(Block(ladder, 5.0, 1.0f), 1u);
  EXPECT_FLOAT_EQ(ladder.LowestScale(), QualityLadder::kLowestScale);
  // Too slow again soon after: back down, and that step is not taken again.
  EXPECT_EQ(Block(ladder, 30.0, 0.75f), 0u);
  for (int i = 0; i < 3 * QualityLadder::kFastBlocks; ++i) Block(ladder, 5.0, 1.0f);
  EXPECT_EQ(ladder.Index(), 0u) << "step 1 turned out too slow as soon as it was taken";
}

TEST(QualityLadderTest, AScaleThatStaysPutThroughSlowBlocksLetsTheQualityGiveWay) {
  QualityLadder ladder;
  ladder.Set(ThreeSteps(), std::nullopt, 2);
  for (int i = 0; i + 1 < QualityLadder::kStuckBlocks; ++i) EXPECT_EQ(Block(ladder, 30.0, 1.0f), 2u);
  EXPECT_EQ(Block(ladder, 30.0, 1.0f), 1u) << "slow at one scale block after block";
  // And it never goes above where it started.
  QualityLadder middle;
  middle.Set(ThreeSteps(), std::nullopt, 1);
  for (int i = 0; i < 3 * QualityLadder::kFastBlocks; ++i) Block(middle, 5.0, 1.0f);
  EXPECT_EQ(middle.Index(), 1u);
}

TEST(QualityLadderTest, FastFramesBelowFullScaleOrNearTheTargetKeepTheStep) {
  QualityLadder ladder;
  ladder.Set(ThreeSteps(), std::nullopt, 1);
  ASSERT_EQ(Block(ladder, 30.0, 0.75f), 0u);
  for (int i = 0; i < 2 * QualityLadder::kSoonBlocks; ++i) Block(ladder, 14.0, 0.9f);  // long past the lowering
  for (int i = 0; i < 2 * QualityLadder::kFastBlocks; ++i) EXPECT_EQ(Block(ladder, 5.0, 0.9f), 0u);
  for (int i = 0; i < 2 * QualityLadder::kFastBlocks; ++i) EXPECT_EQ(Block(ladder, 14.0, 1.0f), 0u);
}

TEST(QualityLadderTest, AFixedStepIgnoresTheFrames) {
  QualityLadder ladder;
  ladder.Set(ThreeSteps(), 2);
  EXPECT_FALSE(ladder.Automatic());
  EXPECT_FLOAT_EQ(ladder.LowestScale(), RenderScale::kMin);
  EXPECT_EQ(Block(ladder, 100.0, 0.5f), 2u);
  ladder.Set(ThreeSteps(), 7);
  EXPECT_EQ(ladder.Index(), 2u) << "clamped to the steps there are";
}

}  // namespace
}  // namespace engine
