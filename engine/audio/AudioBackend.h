#pragma once
// What plays voices: the sound device in a window, a recorder in headless runs.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `source` names the object that plays, for diagnostics and tests.
  virtual VoiceId StartVoice(const std::string& source, const ClipRef& clip, float volume, bool loop, float offset) = 0;
  virtual void SetVoicePaused(VoiceId voice, bool paused) = 0;
  virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
  virtual void StopVoice(VoiceId voice) = 0;
  // Called by the audio system with the game time, so recorded entries carry it.
  virtual void SetTime(double /*time*/) {}
};

// Records what would be heard. The entry log keeps only the most recent entries, so a long
// headless run does not grow with every volume change; start counts cover the whole run.
class RecordingAudioBackend final : public AudioBackend {
 public:
  enum class Kind { Start, Pause, Resume, Volume, Stop };
  struct Entry {
    double time;
    Kind kind;
    VoiceId voice;
    std::string source;
    std::string clip;
    float volume;
    bool loop;
  };

  VoiceId StartVoice(const std::string& source, const ClipRef& clip, float volume, bool loop, float offset) override;
  void SetVoicePaused(VoiceId voice, bool paused) override;
  void SetVoiceVolume(VoiceId voice, float volume) override;
  void StopVoice(VoiceId voice) override;
  void SetTime(double time) override { time_ = time; }

  // At most this many entries are kept; older ones are dropped first.
  static constexpr std::size_t kKeptEntries = 4096;

  const std::deque<Entry>& Entries() const { return entries_; }
  void Clear() {
    entries_.clear();
    starts_.clear();
  }
  // How many voices of this clip were started since the last Clear().
  int StartsOf(const std::string& clip) const;
  // Voices that play now (started, not paused, not stopped).
  std::vector<std::string> Audible() const;

 private:
  struct Voice {
    VoiceId id;
    std::string source;
    std::string clip;
    float volume;
    bool loop;
    bool paused = false;
  };
  const Voice* FindVoice(VoiceId id) const;
  void Record(Kind kind, const Voice& voice);

  double time_ = 0.0;
  VoiceId next_ = 1;
  std::vector<Voice> voices_;
  std::deque<Entry> entries_;
  std::map<std::string, int, std::less<>> starts_;
};

}  // namespace engine
