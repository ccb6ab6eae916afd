#include "game/sounds/StockSounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "engine/audio/Synth.h"

namespace game {
namespace {

using engine::ClipRef;
using engine::NoteHz;
using engine::Synth;

constexpr float kTau = Synth::kTau;

ClipRef ButtonClick() {
  Synth s(0.07f);
  s.Tone(0.0f, 0.07f, 1850.0f, 0.5f, 0.009f, 0.0005f);
  s.Tone(0.0f, 0.07f, 920.0f, 0.35f, 0.014f, 0.0005f);
  s.Noise(0.0f, 0.02f, 0.3f, 0.003f, 6000.0f, 1);
  return s.Build("ButtonClick");
}

ClipRef DoorOpen() {
  Synth s(0.6f);
  // The handle's click, the latch letting go, then the door swinging on its hinge.
  s.Noise(0.0f, 0.03f, 0.6f, 0.006f, 5000.0f, 2);
  s.Tone(0.0f, 0.05f, 2400.0f, 0.25f, 0.008f, 0.0005f);
  s.Noise(0.07f, 0.04f, 0.7f, 0.008f, 3000.0f, 3);
  s.Tone(0.07f, 0.2f, 110.0f, 0.5f, 0.05f);
  s.Noise(0.12f, 0.45f, 0.25f, 0.15f, 900.0f, 4);
  return s.Build("DoorOpen");
}

ClipRef DoorClose() {
  Synth s(0.5f);
  // A heavy thump with the latch catching just after.
  s.Tone(0.0f, 0.45f, 62.0f, 0.9f, 0.09f, 0.002f);
  s.Tone(0.0f, 0.3f, 128.0f, 0.5f, 0.05f, 0.002f);
  s.Noise(0.0f, 0.2f, 0.7f, 0.04f, 700.0f, 5);
  s.Noise(0.08f, 0.03f, 0.4f, 0.006f, 4500.0f, 6);
  return s.Build("DoorClose");
}

ClipRef Horn() {
  Synth s(0.7f);
  // Two horns a major third apart, rich in odd harmonics.
  for (float base : {392.0f, 494.0f}) {
    for (int h = 1; h <= 7; h += 2) {
      s.Tone(0.0f, 0.7f, base * static_cast<float>(h), 0.32f / static_cast<float>(h), 0.0f, 0.012f);
    }
  }
  return s.Build("Horn");
}

ClipRef PhoneRing() {
  Synth s(3.0f);
  // Two trills of alternating tones, then quiet; the clip is one whole ring cycle.
  for (float burst : {0.0f, 1.0f}) {
    float phase = 0.0f;  // carried across the tone changes so they do not click
    s.ForSpan(burst, 0.8f, [&phase](float t, float) {
      const bool high = static_cast<int>(t * 30.0f) % 2 == 0;
      phase = std::fmod(phase + kTau * (high ? 1480.0f : 1175.0f) / Synth::kSampleRate, kTau);
      return 0.4f * Synth::Envelope(t, 0.8f, 0.01f, 0.0f) * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
    });
  }
  return s.Build("PhoneRing");
}

ClipRef CashTick() {
  Synth s(0.09f);
  for (auto [f, a] : {std::pair{2637.0f, 0.45f}, {3951.0f, 0.3f}, {5380.0f, 0.18f}})
    s.Tone(0.0f, 0.09f, f, a, 0.022f, 0.0005f);
  return s.Build("CashTick");
}

ClipRef MusicLoop() {
  // Eight seconds at 120 beats a minute: four bars of C, A minor, F and G, with bass, chords,
  // a plucked melody, kick and hi-hat. Every note dies out inside the loop, so it repeats cleanly.
  constexpr float kBeat = 0.5f;
  Synth s(8.0f);
  const int roots[4] = {48, 45, 41, 43};  // C3 A2 F2 G2
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int melody[16] = {76, 74, 72, 74, 72, 71, 69, 71, 69, 72, 77, 76, 74, 71, 67, 71};
  for (int bar = 0; bar < 4; ++bar) {
    const float barStart = static_cast<float>(bar) * 4.0f * kBeat;
    for (int beat = 0; beat < 4; ++beat) {
      const float t = barStart + static_cast<float>(beat) * kBeat;
      s.Tone(t, kBeat * 0.95f, NoteHz(roots[bar]), 0.28f, 0.25f);
      s.Tone(t, kBeat * 0.95f, NoteHz(roots[bar] + 12), 0.1f, 0.15f);
      if (beat % 2 == 0) {
        s.ForSpan(t, 0.25f, [](float u, float) {  // kick: a falling sine
          const float f = 50.0f + 90.0f * std::exp(-u / 0.03f);
          return 0.5f * std::exp(-u / 0.08f) * std::sin(kTau * f * u);
        });
      }
      for (int half = 0; half < 2; ++half) {
        s.Noise(t + static_cast<float>(half) * kBeat * 0.5f, 0.06f, half == 0 ? 0.08f : 0.05f, 0.012f, 9000.0f,
                static_cast<unsigned>(100 + bar * 8 + beat * 2 + half));
      }
      s.Tone(t, kBeat * 0.9f, NoteHz(melody[bar * 4 + beat]), 0.16f, 0.18f);
      s.Tone(t, kBeat * 0.9f, NoteHz(melody[bar * 4 + beat] + 12), 0.04f, 0.1f);
    }
    for (int note : chords[bar]) s.Tone(barStart, 4.0f * kBeat * 0.98f, NoteHz(note), 0.07f, 1.2f, 0.05f);
  }
  return s.Build("MusicLoop");
}

const std::map<std::string, ClipRef (*)(), std::less<>>& Makers() {
  static const std::map<std::string, ClipRef (*)(), std::less<>> makers = {
      {"ButtonClick", ButtonClick}, {"DoorOpen", DoorOpen}, {"DoorClose", DoorClose}, {"Horn", Horn},
      {"PhoneRing", PhoneRing},     {"CashTick", CashTick}, {"MusicLoop", MusicLoop},
  };
  return makers;
}

}  // namespace

ClipRef StockSound(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, ClipRef, std::less<>> made;
  std::lock_guard lock(mutex);
  if (auto it = made.find(name); it != made.end()) return it->second;
  auto maker = Makers().find(name);
  if (maker == Makers().end()) return nullptr;
  ClipRef clip = maker->second();
  made.emplace(std::string(name), clip);
  return clip;
}

const std::vector<std::string>& StockSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, maker] : Makers()) out.push_back(name);
    return out;
  }();
  return names;
}

}  // namespace game
