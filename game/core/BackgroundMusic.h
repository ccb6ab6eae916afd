#pragma once
// The looping background track; follows the music switch.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace Velmora {

class BackgroundMusic : public Singleton<BackgroundMusic> {
 public:
  BackgroundMusic() = default;
  BackgroundMusic(const BackgroundMusic&) = default;

  engine::ClipRef BGMusicMain;
  engine::Ref<engine::AudioSource> CurrentAudioSource;

  void StartBGMusic();
  void PauseBGMusic();
  void ResumeBGMusic();
  void OnMusicStatusChangedEvent(bool isMusicEnabled);

 protected:
  // Replaces the single-instance step: only takes the object's audio source.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Velmora
