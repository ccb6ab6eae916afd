#include "engine/platform/sdl/SdlAudioBackend.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// While it lives, what is written to the standard error goes nowhere: the sound libraries
// under SDL write their own lines there while they look for a device, about ten of them on a
// machine without one, where one line of the game's own says it all.
class HeldBackStandardError {
 public:
  HeldBackStandardError() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
  }
  ~HeldBackStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  HeldBackStandardError(const HeldBackStandardError&) = delete;
  HeldBackStandardError& operator=(const HeldBackStandardError&) = delete;

 private:
  int saved_ = -1;
};

void RunsSilent(const char* reason) { log::Warn("no sound device (", reason, "): the game runs silent"); }

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  std::optional<HeldBackStandardError> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    RunsSilent(SDL_GetError());
    mixer_ = std::make_unique<Mixer>();
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;  // about 21 ms: low enough for taps, safe against underruns
  wanted.callback = &SdlAudioBackend::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The mixer must exist before the device calls back.
  mixer_ = std::make_unique<Mixer>(wanted.freq);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  quiet.reset();
  if (device_ == 0) {
    RunsSilent(SDL_GetError());
    return;
  }
  if (obtained.freq != wanted.freq) mixer_ = std::make_unique<Mixer>(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
  log::Info("sound: ", SDL_GetCurrentAudioDriver(), ", ", obtained.freq, " Hz");
}

SdlAudioBackend::~SdlAudioBackend() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Fill(void* self, Uint8* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  backend->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

VoiceId SdlAudioBackend::StartVoice(const std::string& /*source*/, const ClipRef& clip, float volume, bool loop,
                                    float offset) {
  return mixer_->Start(clip, volume, loop, offset);
}

void SdlAudioBackend::SetVoicePaused(VoiceId voice, bool paused) { mixer_->SetPaused(voice, paused); }
void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) { mixer_->SetVolume(voice, volume); }
void SdlAudioBackend::StopVoice(VoiceId voice) { mixer_->Stop(voice); }

void SdlAudioBackend::SetDevicePaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
