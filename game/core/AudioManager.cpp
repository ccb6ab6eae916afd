/*
 * Keeps the sound and music switches in step with the store and plays the effects. Initialise, run
 * from Start, loads both switches; a toggle flips its flag, saves it and then tells the listeners,
 * which can therefore read the new state already. The effect methods do nothing while sound is off
 * or when their source is gone.
 */
#include "game/core/AudioManager.h"

#include "game/core/Constants.h"

namespace Velmora {

void AudioManager::Initialise() {
  engine::KeyValueStore& store = GetWorld().Store();
  // The stored value is inverted: 0, also the default when nothing is saved, means on.
  isMusicEnabled = store.GetInt(Constants::IS_MUSIC_ENABLED, 0) == 0;
  isSoundEnabled = store.GetInt(Constants::IS_SOUND_ENABLED, 0) == 0;
  // Raised only for a switch that is off, after both flags are loaded, so listeners must take on
  // as their starting state.
  if (!isSoundEnabled) OnSoundStatusChangedEvent.Raise(false);
  if (!isMusicEnabled) OnMusicStatusChangedEvent.Raise(false);
}

void AudioManager::ToggleSoundStatus() {
  const bool was = isSoundEnabled;
  isSoundEnabled = !was;
  // Stored 1 exactly when the switch is now off.
  GetWorld().Store().SetInt(Constants::IS_SOUND_ENABLED, was ? 1 : 0);
  if (OnSoundStatusChangedEvent.HasHandlers()) OnSoundStatusChangedEvent.Raise(isSoundEnabled);
}

void AudioManager::ToggleMusicStatus() {
  const bool was = isMusicEnabled;
  isMusicEnabled = !was;
  GetWorld().Store().SetInt(Constants::IS_MUSIC_ENABLED, was ? 1 : 0);
  if (OnMusicStatusChangedEvent.HasHandlers()) OnMusicStatusChangedEvent.Raise(isMusicEnabled);
}

void AudioManager::PlayButtonClickSound() {
  if (!isSoundEnabled) return;
  if (engine::AudioSource* source = ButtonClick.Get()) source->PlayOneShot(btnPressSound);
}

void AudioManager::PlayDoorOpen() {
  if (!isSoundEnabled) return;
  if (engine::AudioSource* source = CarDoorOpen.Get()) source->PlayOneShot(doorOpenSound);
}

void AudioManager::PlayDoorClose() {
  if (!isSoundEnabled) return;
  if (engine::AudioSource* source = CarDoorClose.Get()) source->PlayOneShot(doorCloseSound);
}

// Leaves the source's loop flag alone, so whether the clip repeats depends on how the source is
// set up.
void AudioManager::PlayLoopSound(const engine::ClipRef& clip, float volume) {
  if (!isSoundEnabled) return;
  engine::AudioSource* source = loopAudioSource.Get();
  if (source == nullptr) return;
  source->SetVolume(volume);
  source->clip = clip;
  source->Play();
}

// The clip is ignored: whatever the shared loop source is playing stops.
void AudioManager::StopLoopSound(const engine::ClipRef& /*clip*/, float volume) {
  if (!isSoundEnabled) return;
  engine::AudioSource* source = loopAudioSource.Get();
  if (source == nullptr) return;
  source->SetVolume(volume);
  source->clip = nullptr;
  source->Stop();
}

// Plays the clip already set on the source.
void AudioManager::PlayClipLow(float volume) {
  if (!isSoundEnabled) return;
  engine::AudioSource* source = lowSoundSource.Get();
  if (source == nullptr) return;
  source->SetVolume(volume);
  source->Play();
}

// A new source reference in the class needs its own line here.
void AudioManager::OnCloned(const engine::CloneMap& map) {
  map.Remap(ButtonClick);
  map.Remap(CarDoorOpen);
  map.Remap(CarDoorClose);
  map.Remap(lowSoundSource);
  map.Remap(loopAudioSource);
}

}  // namespace Velmora
