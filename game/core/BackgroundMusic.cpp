/*
 * Plays one looping track on the audio source of its own object and follows the music switch. It
 * listens to AudioManager's event only while enabled, and StartBGMusic is the one place that sets
 * up the track and checks the switch.
 */
#include "game/core/BackgroundMusic.h"

#include "engine/core/Object.h"
#include "game/core/AudioManager.h"

namespace Velmora {

void BackgroundMusic::Awake() { CurrentAudioSource = GetObject().GetComponent<engine::AudioSource>(); }

void BackgroundMusic::OnEnable() {
  AudioManager::OnMusicStatusChangedEvent.Add(this, &BackgroundMusic::OnMusicStatusChangedEvent);
}

void BackgroundMusic::OnDisable() {
  AudioManager::OnMusicStatusChangedEvent.Remove(this, &BackgroundMusic::OnMusicStatusChangedEvent);
}

void BackgroundMusic::StartBGMusic() {
  engine::AudioSource* source = CurrentAudioSource.Get();
  if (source == nullptr || !AudioManager::Instance()->IsMusicEnabled() || source->IsPlaying()) return;
  source->clip = BGMusicMain;
  source->loop = true;
  source->Play();
}

// Works as a toggle: with nothing playing it tries to start the track. When called for music going
// off, the switch is already off, so StartBGMusic returns at once.
void BackgroundMusic::PauseBGMusic() {
  engine::AudioSource* source = CurrentAudioSource.Get();
  if (source != nullptr && source->IsPlaying()) {
    source->Pause();
  } else {
    StartBGMusic();
  }
}

void BackgroundMusic::ResumeBGMusic() {
  engine::AudioSource* source = CurrentAudioSource.Get();
  if (source != nullptr && source->IsPlaying()) return;
  StartBGMusic();
}

void BackgroundMusic::OnMusicStatusChangedEvent(bool isMusicEnabled) {
  if (isMusicEnabled) {
    ResumeBGMusic();
  } else {
    PauseBGMusic();
  }
}

}  // namespace Velmora
