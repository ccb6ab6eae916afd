/*
 * Inspects the samples of the engine, exhaust and crash clips without playing them.
 */
#include "engine/vehicle/VehicleSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Largest absolute sample. A clip with no samples gives 0, which fails the lower bound below.
float Peak(const ClipRef& clip) {
  float peak = 0.0f;
  for (float s : *clip->samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

TEST(VehicleSoundsTest, EverySoundIsAudibleInRangeAndMadeOnce) {
  for (ClipRef (*make)() :
       {vehicle_sounds::EngineStart, vehicle_sounds::Crash, vehicle_sounds::EngineLoop, vehicle_sounds::ExhaustLoop}) {
    const ClipRef clip = make();
    ASSERT_TRUE(clip && clip->samples);
    EXPECT_NEAR(clip->length, static_cast<float>(clip->samples->size()) / clip->sampleRate, 1e-4f) << clip->name;
    EXPECT_GT(Peak(clip), 0.1f) << clip->name;
    EXPECT_LE(Peak(clip), 1.0f) << clip->name;
    // A second call must return the same clip, not an equal copy.
    EXPECT_EQ(make(), clip) << clip->name;
  }
  EXPECT_EQ(vehicle_sounds::EngineLoop()->name, "EngineLoop");
}

TEST(VehicleSoundsTest, LoopsJoinWithoutAClick) {
  for (const ClipRef& clip : {vehicle_sounds::EngineLoop(), vehicle_sounds::ExhaustLoop()}) {
    const std::vector<float>& s = *clip->samples;
    // The biggest step between neighbouring samples is the yardstick: the jump from the last
    // sample back to the first may not exceed it.
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largest) << clip->name;
  }
}

}  // namespace
}  // namespace engine
