/*
 * Checks the sound generator through the clips it builds: their name, rate, length and peak level,
 * and that noise depends on its seed alone. NoteHz is checked against known pitches.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

TEST(SynthTest, ToneLengthRateAndPeakLimit) {
  Synth loud(0.5f);
  loud.Tone(0.0f, 0.5f, 440.0f, 3.0f, 0.0f);  // far over full scale
  loud.Tone(0.6f, 0.5f, 440.0f, 1.0f, 0.0f);  // past the end: dropped, no overrun
  const ClipRef clip = loud.Build("loud");
  EXPECT_EQ(clip->name, "loud");
  EXPECT_EQ(clip->sampleRate, Synth::kSampleRate);
  ASSERT_EQ(clip->samples->size(), static_cast<std::size_t>(0.5f * Synth::kSampleRate));
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  float peak = 0.0f;
  for (float s : *clip->samples) peak = std::max(peak, std::fabs(s));
  // The tone of amplitude 3.0 is brought down to a peak of 0.9, while the 0.5 tone below keeps its
  // level.
  EXPECT_NEAR(peak, 0.9f, 1e-4f);

  Synth quiet(0.1f);
  quiet.Tone(0.0f, 0.1f, 440.0f, 0.5f, 0.0f);
  const ClipRef soft = quiet.Build("quiet");
  peak = 0.0f;
  for (float s : *soft->samples) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.5f, 0.01f);  // left as it is
}

TEST(SynthTest, NoiseRepeatsForASeedAndNotesFollowTheScale) {
  auto noise = [](unsigned seed) {
    Synth s(0.05f);
    s.Noise(0.0f, 0.05f, 0.5f, 0.0f, 4000.0f, seed);
    return *s.Build("noise")->samples;
  };
  EXPECT_EQ(noise(3), noise(3));
  EXPECT_NE(noise(3), noise(4));
  EXPECT_FLOAT_EQ(NoteHz(69), 440.0f);
  EXPECT_NEAR(NoteHz(81), 880.0f, 1e-3f);
  // Nine semitones below note 69: 440 * 2^(-9/12) = 261.626. Twelve above it, note 81 is double,
  // 880.
  EXPECT_NEAR(NoteHz(60), 261.626f, 1e-2f);
}

}  // namespace
}  // namespace engine
