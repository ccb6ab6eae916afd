#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// A clip of constant value, so mixed levels are easy to read.
ClipRef Constant(float value, int samples, int rate = 48000) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "constant";
  clip->sampleRate = rate;
  clip->length = static_cast<float>(samples) / static_cast<float>(rate);
  clip->samples = std::make_shared<const std::vector<float>>(samples, value);
  return clip;
}

class MixerTest : public ::testing::Test {
 protected:
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
  }
  Mixer mixer{48000};
};

TEST_F(MixerTest, OneShotsOverlapAndEnd) {
  mixer.SetMasterVolume(1.0f);
  mixer.Start(Constant(0.25f, 100), 1.0f, false, 0.0f);
  mixer.Start(Constant(0.25f, 50), 0.5f, false, 0.0f);
  const std::vector<float> out = Mix(120);
  EXPECT_FLOAT_EQ(out[0], 0.375f);      // both, the second at half volume
  EXPECT_FLOAT_EQ(out[1], 0.375f);      // both channels
  EXPECT_FLOAT_EQ(out[2 * 60], 0.25f);  // the short one has ended
  EXPECT_FLOAT_EQ(out[2 * 110], 0.0f);  // and the long one
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(MixerTest, LoopsWrapAndPauseResumeVolumeStop) {
  mixer.SetMasterVolume(1.0f);
  const VoiceId loop = mixer.Start(Constant(0.5f, 10), 1.0f, true, 0.0f);
  std::vector<float> out = Mix(35);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.5f; }));
  mixer.SetPaused(loop, true);
  out = Mix(10);
  EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
  mixer.SetPaused(loop, false);
  mixer.SetVolume(loop, 0.5f);
  EXPECT_FLOAT_EQ(Mix(4)[0], 0.25f);
  mixer.Stop(loop);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  EXPECT_FLOAT_EQ(Mix(4)[0], 0.0f);
}

TEST_F(MixerTest, ClipsOfAnotherRateAreResampledAndLoudSumsClip) {
  mixer.SetMasterVolume(1.0f);
  mixer.Start(Constant(0.3f, 24000, 24000), 1.0f, false, 0.0f);  // one second at half the rate
  for (int i = 0; i < 4; ++i) mixer.Start(Constant(0.3f, 48000 * 2), 1.0f, false, 0.0f);
  std::vector<float> out = Mix(48000 - 10);
  EXPECT_FLOAT_EQ(out[0], 1.0f);      // 1.5 clipped
  EXPECT_EQ(mixer.VoiceCount(), 5u);  // still playing after nearly a second of output
  Mix(20);
  EXPECT_EQ(mixer.VoiceCount(), 4u);
}

TEST_F(MixerTest, SilentClipsAndOffsetsAreHandled) {
  const VoiceId silent = mixer.Start(SilentClip("headless", 1.0f), 1.0f, false, 0.0f);
  EXPECT_NE(silent, 0u);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
  mixer.Start(Constant(0.5f, 48000), 1.0f, false, 0.999f);  // starts near its end
  Mix(100);
  EXPECT_EQ(mixer.VoiceCount(), 0u);
}

}  // namespace
}  // namespace engine
