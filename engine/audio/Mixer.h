#pragma once
// Mixes playing voices into interleaved stereo float frames. The sound device's thread calls
// Mix; the game thread starts, pauses, changes and stops voices; a mutex keeps them apart.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Mixer {
 public:
  explicit Mixer(int sampleRate = 48000) : sampleRate_(sampleRate) {}

  int SampleRate() const { return sampleRate_; }
  VoiceId Start(const ClipRef& clip, float volume, bool loop, float offsetSeconds);
  void SetPaused(VoiceId voice, bool paused);
  void SetVolume(VoiceId voice, float volume);
  void Stop(VoiceId voice);
  void StopAll();
  void SetMasterVolume(float volume);

  // Overwrites `frames` stereo frames (2 floats each). Finished one-shots drop out.
  void Mix(float* out, int frames);
  std::size_t VoiceCount() const;

 private:
  struct Voice {
    VoiceId id;
    ClipRef clip;
    double position;  // in clip samples
    double step;      // clip samples per output frame
    float volume;
    bool loop;
    bool paused = false;
  };
  mutable std::mutex mutex_;
  int sampleRate_;
  float master_ = 0.8f;
  VoiceId next_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace engine
