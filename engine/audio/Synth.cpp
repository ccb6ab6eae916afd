/*
 * Builds sounds by addition: Tone and Noise each describe a sample as a function of time, and
 * ForSpan runs that function and adds the results into one shared buffer, so overlapping calls
 * mix. Build comes last, since it moves the buffer into the clip and leaves nothing to add into.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace engine {

void Synth::Tone(float start, float length, float frequency, float amplitude, float decay, float attack) {
  ForSpan(start, length, [&](float t, float) {
    return amplitude * Envelope(t, length, attack, decay) * std::sin(kTau * frequency * t);
  });
}

void Synth::Noise(float start, float length, float amplitude, float decay, float cutoff, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> white(-1.0f, 1.0f);
  // A cutoff of 1000 Hz gives about 0.13, so state moves 13% of the way to each new random value.
  const float a = 1.0f - std::exp(-kTau * cutoff / kSampleRate);
  float state = 0.0f;
  ForSpan(start, length, [&](float t, float) {
    state += a * (white(random) - state);
    return amplitude * Envelope(t, length, 0.001f, decay) * state;
  });
}

void Synth::ForSpan(float start, float length, const std::function<float(float, float)>& sample) {
  // A negative start begins at the first sample with t still 0, so the sound is moved, not cut.
  const auto first = static_cast<std::size_t>(std::max(0.0f, start) * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    samples_[first + i] += sample(t, start + t);
  }
}

ClipRef Synth::Build(std::string name) {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  if (peak > 0.9f) {
    for (float& s : samples_) s *= 0.9f / peak;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = kSampleRate;
  clip->length = static_cast<float>(samples_.size()) / kSampleRate;
  clip->samples = std::make_shared<const std::vector<float>>(std::move(samples_));
  return clip;
}

float Synth::Envelope(float t, float length, float attack, float decay) {
  const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
  const float fall = decay > 0.0f ? std::exp(-t / decay) : 1.0f;
  // Fades to zero so the sound does not end in a click: 5 ms before the end the factor is 0.5.
  const float release = std::clamp((length - t) / 0.01f, 0.0f, 1.0f);
  return rise * fall * release;
}

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

}  // namespace engine
