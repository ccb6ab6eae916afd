#pragma once
// Plays clips from an object: one main voice (Play, Pause, UnPause, Stop, looping) and any
// number of overlapping one-shots. Hiding the object stops it.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other)
      : Component(other), clip(other.clip), loop(other.loop), playOnAwake(other.playOnAwake), volume_(other.volume_) {}

  ClipRef clip;
  bool loop = false;
  bool playOnAwake = false;

  float Volume() const { return volume_; }
  void SetVolume(float volume);

  // Starts the clip from its beginning.
  void Play();
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  // Whether the main voice is playing (not paused, not finished); one-shots do not count.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  float PlaybackTime() const { return position_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    VoiceId voice;
    float remaining;
  };
  AudioSystem& System() const;
  void Advance(float dt);
  void StopEverything();

  float volume_ = 1.0f;
  State state_ = State::Stopped;
  VoiceId voice_ = 0;
  float position_ = 0.0f;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
