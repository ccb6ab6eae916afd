#pragma once
// Plays the audio model's voices on the default sound device through SDL audio and the mixer.
// Without a device (a server, CI) it stays silent and says so once in the log.
#include <memory>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool HasDevice() const { return device_ != 0; }
  // Stops (and resumes) the device as a whole, for a window in the background.
  void SetDevicePaused(bool paused);
  Mixer& GetMixer() { return *mixer_; }

  VoiceId StartVoice(const std::string& source, const ClipRef& clip, float volume, bool loop, float offset) override;
  void SetVoicePaused(VoiceId voice, bool paused) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void StopVoice(VoiceId voice) override;

 private:
  static void Fill(void* self, Uint8* stream, int bytes);
  std::unique_ptr<Mixer> mixer_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace engine
