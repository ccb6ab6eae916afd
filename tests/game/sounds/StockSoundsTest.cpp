/*
 * Checks the built-in sound clips by reading their samples, without playing them. Each listed name
 * must give a clip that is loud enough, stays within full scale and is handed out again on the
 * next request. The two clips meant to repeat are also checked where their end meets their start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/sounds/StockSounds.h"

namespace game {
namespace {

TEST(StockSoundsTest, EveryStockSoundIsAudibleAndInRange) {
  ASSERT_EQ(StockSoundNames().size(), 7u);
  for (const std::string& name : StockSoundNames()) {
    const engine::ClipRef clip = StockSound(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    ASSERT_TRUE(clip->samples);
    EXPECT_NEAR(clip->length, static_cast<float>(clip->samples->size()) / clip->sampleRate, 1e-4f) << name;
    float peak = 0.0f;
    for (float s : *clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f) << name << " is too quiet";
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_EQ(StockSound(name), clip) << "made once";
  }
  EXPECT_EQ(StockSound("NoSuchSound"), nullptr);
}

TEST(StockSoundsTest, LoopsJoinWithoutAClick) {
  for (const char* name : {"MusicLoop", "PhoneRing"}) {
    const std::vector<float>& s = *StockSound(name)->samples;
    // The jump from the last sample back to the first is no bigger than the clip's usual steps.
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest) << name;
    // A fixed limit as well, because a clip with large steps of its own would make the relative
    // check above easy to pass.
    EXPECT_LT(std::fabs(s.front() - s.back()), 0.05f) << name;
  }
}

}  // namespace
}  // namespace game
