#pragma once
// The sound and music switches (kept in the store, 1 meaning off), the few effects other parts
// ask for, and the notifications when a switch changes.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace Velmora {

class AudioManager : public Singleton<AudioManager> {
 public:
  AudioManager() = default;
  AudioManager(const AudioManager&) = default;

  static inline engine::Event<bool> OnSoundStatusChangedEvent;
  static inline engine::Event<bool> OnMusicStatusChangedEvent;

  // Sources and clips configured with the scene.
  engine::Ref<engine::AudioSource> ButtonClick;
  engine::Ref<engine::AudioSource> CarDoorOpen;
  engine::Ref<engine::AudioSource> CarDoorClose;
  engine::Ref<engine::AudioSource> lowSoundSource;
  engine::Ref<engine::AudioSource> loopAudioSource;
  engine::ClipRef btnPressSound;
  engine::ClipRef ringtoneSound;
  engine::ClipRef doorOpenSound;
  engine::ClipRef doorCloseSound;

  bool IsSoundEnabled() const { return isSoundEnabled; }
  bool IsMusicEnabled() const { return isMusicEnabled; }
  void ToggleSoundStatus();
  void ToggleMusicStatus();

  void PlayButtonClickSound();
  void PlayDoorOpen();
  void PlayDoorClose();
  void PlayLoopSound(const engine::ClipRef& clip, float volume);
  void StopLoopSound(const engine::ClipRef& clip, float volume);
  void PlayClipLow(float volume);

  // Repeats the start step.
  void Initialise();

 protected:
  void Start() override { Initialise(); }
  void OnCloned(const engine::CloneMap& map) override;

 private:
  bool isSoundEnabled = true;
  bool isMusicEnabled = true;
};

}  // namespace Velmora
