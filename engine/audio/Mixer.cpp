/*
 * Mixes mono voices into one interleaved stereo buffer. Each voice holds a fractional position in
 * its clip's samples and a step per output frame; Mix reads at the position, moves it on and drops
 * the voices that have ended. Mix and the control calls lock the same mutex, so they may come from
 * different threads, and a control call waits while a buffer is being mixed.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId Mixer::Start(const ClipRef& clip, float volume, bool loop, float offsetSeconds) {
  std::lock_guard lock(mutex_);
  const VoiceId id = next_++;
  // A clip without samples (made for headless runs) is silent; it still gets an id.
  if (!clip || !clip->samples || clip->samples->empty() || clip->sampleRate <= 0) return id;
  // Converts seconds to a sample position: 0.5 s at 44100 Hz is 22050. Negative offsets start at
  // 0.
  const double start = std::max(0.0, static_cast<double>(offsetSeconds) * clip->sampleRate);
  const double length = static_cast<double>(clip->samples->size());
  // A looping voice wraps an offset past the end. Any other voice keeps it, stays silent and is
  // removed by the next Mix that finds it unpaused or not. The step covers differing rates: a
  // 22050 Hz clip in a 44100 Hz output moves 0.5 samples per frame.
  voices_.push_back(Voice{id, clip, loop ? std::fmod(start, length) : start,
                          static_cast<double>(clip->sampleRate) / static_cast<double>(sampleRate_),
                          std::clamp(volume, 0.0f, 1.0f), loop});
  return id;
}

void Mixer::SetPaused(VoiceId id, bool paused) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id == id) v.paused = paused;
  }
}

void Mixer::SetVolume(VoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.id == id) v.volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(volume, 0.0f, 1.0f);
}

std::size_t Mixer::VoiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::Mix(float* out, int frames) {
  // Voices are added on top of each other, so the buffer has to start silent. `out` needs room for
  // two floats per frame.
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const std::vector<float>& samples = *v.clip->samples;
    const double length = static_cast<double>(samples.size());
    const float gain = v.volume * master_;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (!v.loop) break;
        // fmod keeps the fraction past the end, so the loop does not drift: 100.5 in 100 samples
        // goes on at 0.5.
        v.position = std::fmod(v.position, length);
      }
      // Linear interpolation between neighbouring samples (clips may have another rate).
      const auto i = static_cast<std::size_t>(v.position);
      const float t = static_cast<float>(v.position - static_cast<double>(i));
      // After the last sample a looping voice blends towards the first one; otherwise the last
      // sample is its own neighbour.
      const std::size_t j = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
      const float s = (samples[i] + (samples[j] - samples[i]) * t) * gain;
      out[2 * f] += s;
      out[2 * f + 1] += s;
      v.position += v.step;
    }
  }
  // Erased after the loop, because removing a voice inside it would invalidate the iteration.
  std::erase_if(voices_,
                [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->samples->size()); });
  // Clamped after summing, since voices within range can exceed it together: 0.8 and 0.8 make 1.6,
  // cut to 1.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
