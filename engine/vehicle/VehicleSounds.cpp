/*
 * Computes the car's sounds sample by sample. A clip is built on the first call of its function
 * and kept in a static, so later calls share the same one. Make fills a clip from a function of
 * time and noise, while the engine loop goes through Synth. The loops last one second and build
 * their tones from whole numbers of cycles, so the tones end where they began.
 */
#include "engine/vehicle/VehicleSounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Random.h"

namespace engine::vehicle_sounds {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

// sample is a plain function pointer, so the lambdas passed in cannot capture. The noise has a
// fixed seed and is drawn in sample order, so rebuilding a clip repeats it. Half a second makes
// 11025 samples.
ClipRef Make(const char* name, float seconds, float (*sample)(float t, Random& noise)) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->length = seconds;
  clip->sampleRate = kRate;
  auto samples = std::make_shared<std::vector<float>>(static_cast<std::size_t>(seconds * kRate));
  Random noise(7);
  for (std::size_t i = 0; i < samples->size(); ++i) {
    (*samples)[i] = std::clamp(sample(static_cast<float>(i) / kRate, noise), -1.0f, 1.0f);
  }
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace

ClipRef EngineStart() {
  static const ClipRef clip = Make("EngineStart", 1.0f, [](float t, Random& noise) {
    // The starter whirring at ~12 turns a second, then a rising idle.
    const float crank = t < 0.6f ? std::sin(kTau * 110.0f * t) * (0.5f + 0.5f * std::sin(kTau * 12.0f * t)) : 0.0f;
    // Fades in from 0.5 s to full at 0.75 s, overlapping the starter by 0.1 s. Because t also
    // multiplies the rising frequency, the pitch heard climbs from 60 to 90 Hz.
    const float idle =
        t >= 0.5f ? std::sin(kTau * (45.0f + 30.0f * (t - 0.5f)) * t) * std::min(1.0f, (t - 0.5f) * 4.0f) : 0.0f;
    return 0.35f * crank + 0.45f * idle + 0.05f * noise.Range(-1.0f, 1.0f);
  });
  return clip;
}

ClipRef Crash() {
  static const ClipRef clip = Make("Crash", 0.5f, [](float t, Random& noise) {
    // Down to about 1% at 0.5 s, so the clip's end does not click.
    const float decay = std::exp(-t * 9.0f);
    return decay * (0.7f * noise.Range(-1.0f, 1.0f) + 0.3f * std::sin(kTau * 70.0f * t));
  });
  return clip;
}

ClipRef EngineLoop() {
  static const ClipRef clip = [] {
    // Every partial is a whole number of cycles a second, so the loop is seamless.
    Synth s(1.0f);
    s.ForSpan(0.0f, 1.0f, [](float t, float) {
      float v = 0.0f;
      for (int h = 1; h <= 12; ++h) {
        // Harmonics of 36 Hz up to 432 Hz, with the even ones halved: the second gets 0.25, the
        // third 0.33. The h * h phase offsets keep their peaks from piling up at one moment.
        const float amplitude = (h % 2 == 0 ? 0.5f : 1.0f) / static_cast<float>(h);
        v += amplitude * std::sin(kTau * 36.0f * static_cast<float>(h) * t + static_cast<float>(h * h));
      }
      const float throb = 0.8f + 0.2f * std::sin(kTau * 9.0f * t);
      return 0.35f * v * throb;
    });
    return s.Build("EngineLoop");
  }();
  return clip;
}

ClipRef ExhaustLoop() {
  static const ClipRef clip = Make("ExhaustLoop", 1.0f, [](float t, Random& noise) {
    // Whole cycles of every partial in one second, so the loop has no seam.
    const float pulse = std::sin(kTau * 40.0f * t) * (0.6f + 0.4f * std::sin(kTau * 4.0f * t));
    return 0.3f * pulse + 0.08f * noise.Range(-1.0f, 1.0f);
  });
  return clip;
}

}  // namespace engine::vehicle_sounds
