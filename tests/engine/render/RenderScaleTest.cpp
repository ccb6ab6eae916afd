#include <gtest/gtest.h>

#include <vector>

#include "engine/render/frame/RenderScale.h"

namespace engine {
namespace {

// Feeds blocks of frames of the given milliseconds; returns the scale after each block.
std::vector<float> FeedBlocks(RenderScale& scale, const std::vector<double>& blockMs) {
  std::vector<float> after;
  for (double ms : blockMs) {
    for (int i = 0; i < RenderScale::kBlock; ++i) scale.AddFrame(ms / 1000.0);
    after.push_back(scale.Value());
  }
  return after;
}

TEST(RenderScaleTest, AutomaticModeHoldsTheFrameRateWithinBounds) {
  struct Case {
    const char* what;
    std::vector<double> blockMs;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"fast frames stay at full scale", {8, 8}, {1.0f, 1.0f}},
      // 60 ms against 16.7: sqrt(16.7 / 60) = 0.53, on the grid 0.55.
      {"slow frames lower the scale by the pixels over", {60}, {0.55f}},
      {"clearly over the target goes straight to the top scaled value", {18}, {0.6f}},
      {"at the display's rate, give or take, holds", {17, 16.9, 17.4}, {1.0f, 1.0f, 1.0f}},
      {"very slow frames stop at the lower bound", {100, 100}, {0.5f, 0.5f}},
      // 8 ms at 0.5: 8 * (0.55 / 0.5)^2 = 9.7 ms, well inside the target.
      // At 0.6, 8 ms would be 22 at full scale: it stays.
      {"well under the target raises one step at a time", {100, 8, 8, 8}, {0.5f, 0.55f, 0.6f, 0.6f}},
      // At 0.6, 15 ms would be 42 at full scale: it holds; 5 ms would be 13.9: back to full.
      {"a little under the target holds", {25, 15, 15}, {0.6f, 0.6f, 0.6f}},
      {"from the top scaled value back to full scale", {25, 5}, {0.6f, 1.0f}},
      // At 0.55, 13.5 ms would be 16.1 at 0.6: over nine tenths of the target, so it waits.
      {"a step up that would come near the target waits", {60, 13.5}, {0.55f, 0.55f}},
  };
  for (const Case& c : cases) {
    RenderScale scale;
    EXPECT_TRUE(scale.Automatic());
    EXPECT_EQ(FeedBlocks(scale, c.blockMs), c.expected) << c.what;
  }
}

TEST(RenderScaleTest, OneStallInABlockDoesNotMoveTheScale) {
  RenderScale scale;
  for (int i = 0; i < RenderScale::kBlock; ++i) EXPECT_FALSE(scale.AddFrame(i == 5 ? 0.2 : 0.010));
  EXPECT_FLOAT_EQ(scale.Value(), 1.0f);
  // A block of slow frames reports the change on its last frame.
  for (int i = 0; i < RenderScale::kBlock - 1; ++i) EXPECT_FALSE(scale.AddFrame(0.030));
  EXPECT_TRUE(scale.AddFrame(0.030));
  EXPECT_LT(scale.Value(), 1.0f);
}

TEST(RenderScaleTest, AFixedScaleIgnoresFrameTimesAndSitsOnTheGrid) {
  RenderScale scale;
  scale.Set(0.62f);
  EXPECT_FALSE(scale.Automatic());
  EXPECT_FLOAT_EQ(scale.Value(), 0.6f);
  FeedBlocks(scale, {100, 100});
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
      {"auto", true, std::nullopt, 0}, {"1", true, 1.0f, 100},  {"0.5", true, 0.5f, 50},
      {"0.75", true, 0.75f, 75},       {"0.49", false, {}, 0},  {"2", false, {}, 0},
      {"half", false, {}, 0},          {"0.8 ", false, {}, 0},  {"nan", false, {}, 0},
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
