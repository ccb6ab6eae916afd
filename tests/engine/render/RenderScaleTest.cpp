#include <gtest/gtest.h>

#include <vector>

#include "engine/render/frame/RenderScale.h"

namespace engine {
namespace {

// A block of frames alike: the frame, the wait for the 3D view, its rasterising, the scaling
// pass and the UI composite, in milliseconds, and the share of the window the UI covers.
struct Block {
  double frame, wait, raster, blit, composite = 0.0, cover = 0.0;
};

// Feeds blocks of frames; returns the scale after each block.
std::vector<float> FeedBlocks(RenderScale& scale, const std::vector<Block>& blocks) {
  std::vector<float> after;
  for (const Block& b : blocks) {
    for (int i = 0; i < RenderScale::kBlock; ++i) {
      scale.AddFrame(b.frame / 1000.0,
                     RenderScale::Gpu{b.wait / 1000.0, b.raster / 1000.0, b.blit / 1000.0, b.composite / 1000.0},
                     b.cover);
    }
    after.push_back(scale.Value());
  }
  return after;
}

TEST(RenderScaleTest, AutomaticModeStopsAtItsLowestScale) {
  // Blocks that take the scale to 0.5 without a floor keep it at 0.75 or above with one.
  const std::vector<std::vector<Block>> runs = {
      {{100, 80, 90, 0}, {60, 40, 45, 20}},
      {{18, 14, 20, 0}, {18, 14, 20, 0}},
      {{100, 80, 90, 0}, {8, 0, 4, 2}},
  };
  bool fellBelow = false;
  for (const std::vector<Block>& run : runs) {
    RenderScale free;
    for (const float value : FeedBlocks(free, run)) fellBelow = fellBelow || value < 0.75f;
    RenderScale floored;
    floored.lowest = 0.75f;
    for (const float value : FeedBlocks(floored, run)) EXPECT_GE(value, 0.75f);
  }
  EXPECT_TRUE(fellBelow) << "the runs go below the floor without one";
  // A floor raised under a lower scale lifts it at the next block.
  RenderScale scale;
  EXPECT_EQ(FeedBlocks(scale, {{100, 80, 90, 0}}), std::vector<float>{0.5f});
  scale.lowest = 0.75f;
  EXPECT_EQ(FeedBlocks(scale, {{60, 40, 45, 20}}), std::vector<float>{0.75f});
}

TEST(RenderScaleTest, AViewCopiedAtFullScaleTooCountsNoScalingPassAgainstGoingLower) {
  // 25 ms a frame, 12 of them waiting for 16 ms of rasterising. Counting a scaling pass of
  // half that, only 0.5 is worth it; with the view copied at full scale anyway, 0.65 meets the
  // target.
  RenderScale counted;
  EXPECT_EQ(FeedBlocks(counted, {{25, 12, 16, 0}}), std::vector<float>{0.5f});
  RenderScale copied;
  copied.copiedAtFullScale = true;
  EXPECT_EQ(FeedBlocks(copied, {{25, 12, 16, 0}}), std::vector<float>{0.65f});
}

TEST(RenderScaleTest, AutomaticModeTakesTheTimeOverTheTargetOutOfTheViewsRasterising) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
    std::vector<float> expected;
  };
  // The target is 60 fps, 16.7 ms. Until a scaling pass is seen it is taken to cost half the
  // full-scale view.
  const Case cases[] = {
      {"fast frames stay at full scale", {{8, 4, 6, 0}, {8, 4, 6, 0}}, {1.0f, 1.0f}},
      // 20 ms of rasterising, 14 of them waited for, and a 10 ms scaling pass: 0.65 takes 11.6 ms
      // off and brings 18 ms to 16.5; 0.7 would leave 17.8.
      {"a frame waiting for the view goes to the highest scale that meets the target", {{18, 14, 20, 0}}, {0.65f}},
      {"a frame held back by something else keeps the scale", {{25, 1, 8, 0}, {40, 0, 3, 0}}, {1.0f, 1.0f}},
      {"at the display's rate, give or take, holds",
       {{17, 10, 12, 0}, {16.9, 10, 12, 0}, {17.4, 10, 12, 0}},
       {1.0f, 1.0f, 1.0f}},
      {"a frame that no scale brings to the target goes to the fastest",
       {{100, 80, 90, 0}, {60, 40, 45, 20}},
       {0.5f, 0.5f}},
      // Foreseen at 21 ms, 0.5 came in at 27, slower than full scale's 25: back to full scale,
      // where the present waited 3 ms against 15 scaled, which scaling is not worth again.
      {"a lower scale no faster than full scale was goes back and stays",
       {{25, 12, 16, 0}, {27, 2, 4, 9, 6}, {25, 12, 16, 0, 3}},
       {0.5f, 1.0f, 1.0f}},
      // 0.5 lost to full scale with 27 ms: full scale at 26 ms stays though a 3 ms scaling pass
      // would seem to pay; at 30 ms, slower than 0.5 was, 0.55 is tried.
      {"full scale stays while no slower than the lower scale that lost to it",
       {{25, 12, 16, 0}, {27, 2, 4, 2, 2}, {26, 14, 18, 0, 1}, {30, 20, 24, 0, 1}},
       {0.5f, 1.0f, 1.0f, 0.55f}},
      // At 0.5, 4 ms of rasterising would be 4.8 at 0.55: the frame stays well inside the target.
      {"well under the target raises one step at a time",
       {{100, 80, 90, 0}, {8, 0, 4, 2}, {8, 0, 4, 2}, {8, 0, 4, 2}},
       {0.5f, 0.55f, 0.6f, 0.65f}},
      // 14.5 ms plus the 1.3 ms a step up adds is over nine tenths of the target.
      {"a step up that would come near the target waits", {{100, 80, 90, 0}, {14.5, 0, 6, 2}}, {0.5f, 0.5f}},
      // A page over the whole window: the scale learned under the HUD is dropped at once (not
      // raised a step a block), and full scale, fast enough behind the page, stays.
      {"a new cover of the window starts again from full scale",
       {{100, 80, 90, 0, 0, 0.3}, {60, 40, 45, 20, 0, 0.3}, {9, 0, 1, 6, 4, 1.0}, {8, 1, 3, 0, 4, 1.0}},
       {0.5f, 0.5f, 1.0f, 1.0f}},
      {"a cover that changes a little keeps the scale",
       {{100, 80, 90, 0, 0, 0.3}, {60, 40, 45, 20, 0, 0.45}},
       {0.5f, 0.5f}},
      {"a page going away keeps the scale", {{100, 80, 90, 0, 0, 0.6}, {60, 40, 45, 20, 0, 0.1}}, {0.5f, 0.5f}},
      // At full scale on a new page, a lower scale is weighed with the guess again at once, not
      // with the scaling pass seen on the page before (there 30 ms, which would hold it).
      {"a new cover forgets the scaling pass seen",
       {{25, 12, 16, 0}, {27, 2, 4, 30, 6}, {25, 12, 16, 0, 3, 0.6}},
       {0.5f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    RenderScale scale;
    EXPECT_TRUE(scale.Automatic());
    EXPECT_EQ(FeedBlocks(scale, c.blocks), c.expected) << c.what;
  }
}

// The scaling pass's cost, once seen below full scale, is what going below it again is weighed
// against: a cheap one is worth it for a frame 1.3 ms over the target that waits 5 ms for the
// view, a dear one is not.
TEST(RenderScaleTest, TheScalingPassSeenIsWhatLeavingFullScaleIsWeighedAgainst) {
  struct Case {
    double blitMs;
    bool scales;
  };
  for (const Case& c : {Case{2.0, true}, Case{6.0, false}}) {
    RenderScale scale;
    EXPECT_EQ(FeedBlocks(scale, {{18, 9, 10, 0}}), std::vector<float>{0.6f});
    for (int i = 0; i < 10 && scale.Value() < 1.0f; ++i) FeedBlocks(scale, {{8, 0, 4, c.blitMs}});
    ASSERT_FLOAT_EQ(scale.Value(), 1.0f) << "back at full scale once well inside the target";
    EXPECT_EQ(FeedBlocks(scale, {{18, 5, 10, 0}})[0] < 1.0f, c.scales) << c.blitMs;
  }
}

TEST(RenderScaleTest, OneStallInABlockDoesNotMoveTheScale) {
  RenderScale scale;
  const RenderScale::Gpu busyView{0.012, 0.016, 0.0, 0.0};
  for (int i = 0; i < RenderScale::kBlock; ++i) EXPECT_FALSE(scale.AddFrame(i == 5 ? 0.2 : 0.010, busyView));
  EXPECT_FLOAT_EQ(scale.Value(), 1.0f);
  // A block of slow frames reports the change on its last frame.
  for (int i = 0; i < RenderScale::kBlock - 1; ++i) EXPECT_FALSE(scale.AddFrame(0.030, busyView));
  EXPECT_TRUE(scale.AddFrame(0.030, busyView));
  EXPECT_LT(scale.Value(), 1.0f);
}

TEST(RenderScaleTest, AFixedScaleIgnoresFrameTimesAndSitsOnTheGrid) {
  RenderScale scale;
  scale.Set(0.62f);
  EXPECT_FALSE(scale.Automatic());
  EXPECT_FLOAT_EQ(scale.Value(), 0.6f);
  FeedBlocks(scale, {{100, 80, 90, 0}, {60, 40, 45, 20}});
  EXPECT_FLOAT_EQ(scale.Value(), 0.6f);
  scale.Set(std::nullopt);
  EXPECT_TRUE(scale.Automatic());
  EXPECT_FLOAT_EQ(scale.Value(), 1.0f);
}

TEST(RenderScaleTest, ParsedAndStoredForms) {
  struct Case {
    const char* text;
    bool ok;
    std::optional<float> value;
    int percent;
  };
  const Case cases[] = {
      {"auto", true, std::nullopt, 0}, {"1", true, 1.0f, 100}, {"0.5", true, 0.5f, 50},
      {"0.75", true, 0.75f, 75},       {"0.49", false, {}, 0}, {"2", false, {}, 0},
      {"half", false, {}, 0},          {"0.8 ", false, {}, 0}, {"nan", false, {}, 0},
  };
  for (const Case& c : cases) {
    const Result<std::optional<float>> parsed = RenderScale::Parse(c.text);
    ASSERT_EQ(static_cast<bool>(parsed), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_NE(parsed.Error().find(c.text), std::string::npos) << "the message names the value";
      continue;
    }
    EXPECT_EQ(*parsed, c.value) << c.text;
    EXPECT_EQ(RenderScale::ToPercent(*parsed), c.percent) << c.text;
    EXPECT_EQ(RenderScale::FromPercent(c.percent), c.value) << c.text;
  }
  // Stored values out of range are brought into it rather than refused.
  EXPECT_EQ(RenderScale::FromPercent(-3), std::nullopt);
  EXPECT_EQ(RenderScale::FromPercent(400), 1.0f);
  EXPECT_EQ(RenderScale::FromPercent(10), 0.5f);
}

}  // namespace
}  // namespace engine
