/*
 * Plays a main voice and one-shots through the audio backend and decides in game time when they
 * end. Sources register with AudioSystem, whose FrameStep calls Advance on them; the backend is
 * never asked whether a voice has finished. Advance counts `position_` up and each one-shot's
 * `remaining` down, and stops the voice when its clip is over. A `voice_` of 0 means there is no
 * main voice to control.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem& AudioSource::System() const { return GetWorld().GetSystem<AudioSystem>(); }

void AudioSource::SetVolume(float volume) {
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  if (clamped == volume_) return;
  volume_ = clamped;
  // Only the main voice follows the change; one-shots already running keep the volume they started
  // with.
  if (voice_ != 0) System().Backend().SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip) return;
  AudioSystem& system = System();
  // Sets the time now, so the start is not recorded with the time of the last frame step.
  system.Backend().SetTime(GetWorld().Time());
  // The old voice must be stopped before its id is overwritten, or nothing could stop it later.
  if (voice_ != 0) system.Backend().StopVoice(voice_);
  voice_ = system.Backend().StartVoice(GetObject().name, clip, volume_, loop, 0.0f);
  position_ = 0.0f;
  state_ = State::Playing;
  system.Register(*this);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  if (!IsActiveAndEnabled() || !oneShot) return;
  AudioSystem& system = System();
  system.Backend().SetTime(GetWorld().Time());
  // The product is clamped, not the scale: volume 0.5 with scale 1.5 plays at 0.75, while 0.8 with
  // scale 2 plays at 1.
  const VoiceId voice = system.Backend().StartVoice(GetObject().name, oneShot,
                                                    std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, 0.0f);
  oneShots_.push_back(OneShot{voice, oneShot->length});
  system.Register(*this);
}

void AudioSource::Pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  System().Backend().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
  // Resumes only from a pause; after Stop there is no voice left to resume.
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  System().Backend().SetVoicePaused(voice_, false);
}

void AudioSource::Stop() {
  if (voice_ != 0) System().Backend().StopVoice(voice_);
  voice_ = 0;
  state_ = State::Stopped;
  position_ = 0.0f;
}

void AudioSource::StopEverything() {
  Stop();
  AudioBackend& backend = System().Backend();
  for (const OneShot& shot : oneShots_) backend.StopVoice(shot.voice);
  oneShots_.clear();
}

void AudioSource::Advance(float dt) {
  if (state_ == State::Playing && clip) {
    position_ += dt;
    if (position_ >= clip->length) {
      if (loop) {
        // Keeps the overshoot: in a 3 second clip 3.1 becomes 0.1. The backend was told to loop,
        // so no new voice is started. A length of 0 is kept away from fmod, which would give NaN.
        position_ = clip->length > 0.0f ? std::fmod(position_, clip->length) : 0.0f;
      } else {
        Stop();
      }
    }
  }
  AudioBackend& backend = System().Backend();
  // One-shots run down on their own, even while the main voice is paused.
  std::erase_if(oneShots_, [&](OneShot& shot) {
    shot.remaining -= dt;
    if (shot.remaining > 0.0f) return false;
    backend.StopVoice(shot.voice);
    return true;
  });
}

void AudioSource::OnEnable() {
  System().Register(*this);
  if (playOnAwake && clip) Play();
}

// The source stays registered while disabled and leaves the list only in OnDestroy.
void AudioSource::OnDisable() { StopEverything(); }

void AudioSource::OnDestroy() { System().Unregister(*this); }

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::FrameStep(World& world, float dt) {
  backend_->SetTime(world.Time());
  // A copy, so sources registered or removed during the loop do not disturb the iteration.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* source : sources) {
    if (!source->IsDestroyed()) source->Advance(dt);
  }
}

}  // namespace engine
