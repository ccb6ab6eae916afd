#pragma once
// Owns the audio backend and advances every playing source in game time.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  AudioSystem() : backend_(std::make_unique<RecordingAudioBackend>()) {}
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

  AudioBackend& Backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }
  // The headless recorder, or nullptr when a real device plays.
  RecordingAudioBackend* Recorder() { return dynamic_cast<RecordingAudioBackend*>(backend_.get()); }

  void FrameStep(World& world, float dt) override;

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
};

}  // namespace engine
