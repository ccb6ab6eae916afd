/*
 * Keeps a list of started voices and logs each change to them instead of making sound. StartVoice
 * adds a voice, the other calls find it by id, and Record stamps the entry with the time last
 * passed to SetTime. Nothing here ends a voice when its clip runs out; it stays listed until
 * StopVoice is called.
 */
#include "engine/audio/AudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId RecordingAudioBackend::StartVoice(const std::string& source, const ClipRef& clip, float volume, bool loop,
                                          float /*offset*/) {
  // Ids count up from 1, which leaves 0 free for AudioSource to mean no voice.
  Voice voice{next_++, source, clip ? clip->name : std::string(), volume, loop};
  voices_.push_back(voice);
  ++starts_[voice.clip];
  Record(Kind::Start, voice);
  return voice.id;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::FindVoice(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void RecordingAudioBackend::Record(Kind kind, const Voice& voice) {
  // Dropping the oldest entry before adding keeps the log from ever exceeding the limit.
  if (entries_.size() >= kKeptEntries) entries_.pop_front();
  entries_.push_back(Entry{time_, kind, voice.id, voice.source, voice.clip, voice.volume, voice.loop});
}

void RecordingAudioBackend::SetVoicePaused(VoiceId id, bool paused) {
  for (Voice& voice : voices_) {
    if (voice.id != id || voice.paused == paused) continue;
    voice.paused = paused;
    Record(paused ? Kind::Pause : Kind::Resume, voice);
  }
}

void RecordingAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
  for (Voice& voice : voices_) {
    // Setting the volume a voice already has adds no entry, so repeating it each frame does not
    // fill the log.
    if (voice.id != id || voice.volume == volume) continue;
    voice.volume = volume;
    Record(Kind::Volume, voice);
  }
}

void RecordingAudioBackend::StopVoice(VoiceId id) {
  // Logged before the erase, since the entry is copied from the voice. An unknown id does nothing.
  if (const Voice* voice = FindVoice(id)) Record(Kind::Stop, *voice);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

int RecordingAudioBackend::StartsOf(const std::string& clip) const {
  auto it = starts_.find(clip);
  return it == starts_.end() ? 0 : it->second;
}

// Clip names in the order the voices started; a clip played by two voices appears twice.
std::vector<std::string> RecordingAudioBackend::Audible() const {
  std::vector<std::string> out;
  for (const Voice& voice : voices_) {
    if (!voice.paused) out.push_back(voice.clip);
  }
  return out;
}

}  // namespace engine
