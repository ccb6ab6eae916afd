#pragma once
// Sounds made in code: a buffer of mono samples that tones, noise bursts and arbitrary
// generators are added into, then built into a clip (peaks kept a little under full scale).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr float kTau = 6.28318530718f;

  explicit Synth(float seconds) : samples_(static_cast<std::size_t>(seconds * kSampleRate), 0.0f) {}

  std::size_t Size() const { return samples_.size(); }
  float& operator[](std::size_t i) { return samples_[i]; }

  // A sine from `start` for `length` seconds, with a short attack and an exponential decay
  // (decay 0: held, with a short release).
  void Tone(float start, float length, float frequency, float amplitude, float decay, float attack = 0.004f);
  // Band-limited noise burst (one-pole low-pass at `cutoff`), repeatable for a seed.
  void Noise(float start, float length, float amplitude, float decay, float cutoff, unsigned seed);
  // Adds sample(t, start + t) for `length` seconds from `start`, t counted from `start`.
  void ForSpan(float start, float length, const std::function<float(float, float)>& sample);
  // The clip, its peaks scaled down to 0.9 when they are louder.
  ClipRef Build(std::string name);

  // Attack, decay and a 10 ms release at the end of `length`.
  static float Envelope(float t, float length, float attack, float decay);

 private:
  std::vector<float> samples_;
};

// The frequency of a MIDI note number (69 is A4, 440 Hz).
float NoteHz(int midi);

}  // namespace engine
