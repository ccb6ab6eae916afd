/*
 * Synthesizes the gallery's sound clips from tones and noise bursts laid out on a short timeline.
 * Each function holds its clip in a static local filled by a lambda, so the first call pays for
 * the synthesis and later calls return the same clip.
 */
#include "tools/gallery/GallerySounds.h"

#include "engine/audio/Synth.h"

namespace gallery::sounds {

using engine::ClipRef;
using engine::NoteHz;
using engine::Synth;

ClipRef Click() {
  static const ClipRef clip = [] {
    Synth s(0.05f);
    s.Tone(0.0f, 0.05f, 1600.0f, 0.5f, 0.008f, 0.0005f);
    return s.Build("ButtonClick");
  }();
  return clip;
}

ClipRef Horn() {
  static const ClipRef clip = [] {
    Synth s(0.5f);
    for (float f : {440.0f, 554.0f}) {
      s.Tone(0.0f, 0.5f, f, 0.3f, 0.0f, 0.01f);
      // A second tone at three times the pitch, 1320 Hz over 440 Hz, makes the horn harsher.
      s.Tone(0.0f, 0.5f, f * 3.0f, 0.1f, 0.0f, 0.01f);
    }
    return s.Build("Horn");
  }();
  return clip;
}

ClipRef DoorOpen() {
  static const ClipRef clip = [] {
    Synth s(0.4f);
    s.Noise(0.0f, 0.04f, 0.6f, 0.008f, 4000.0f, 11);  // the latch
    s.Tone(0.05f, 0.3f, 140.0f, 0.4f, 0.06f);         // the door swinging
    return s.Build("DoorOpen");
  }();
  return clip;
}

ClipRef DoorClose() {
  static const ClipRef clip = [] {
    Synth s(0.4f);
    s.Tone(0.0f, 0.35f, 70.0f, 0.8f, 0.08f, 0.002f);  // a thump
    s.Noise(0.0f, 0.15f, 0.5f, 0.03f, 800.0f, 12);
    return s.Build("DoorClose");
  }();
  return clip;
}

ClipRef Ring() {
  static const ClipRef clip = [] {
    Synth s(0.8f);
    // Twenty tones of 0.04 s laid end to end fill the 0.8 s; even steps sound at 1250 Hz and odd
    // ones at 1000 Hz.
    for (int k = 0; k < 20; ++k) s.Tone(static_cast<float>(k) * 0.04f, 0.04f, k % 2 ? 1000.0f : 1250.0f, 0.35f, 0.0f);
    return s.Build("PhoneRing");
  }();
  return clip;
}

ClipRef CashTick() {
  static const ClipRef clip = [] {
    Synth s(0.08f);
    s.Tone(0.0f, 0.08f, 2800.0f, 0.4f, 0.02f, 0.0005f);
    s.Tone(0.0f, 0.08f, 4200.0f, 0.25f, 0.015f, 0.0005f);
    return s.Build("CashTick");
  }();
  return clip;
}

ClipRef Music() {
  static const ClipRef clip = [] {
    // Two bars at 120 beats a minute, an arpeggio over a bass note per bar; every note dies
    // out before the loop ends.
    constexpr float kBeat = 0.5f;
    Synth s(4.0f);
    const int bass[2] = {45, 41};  // A2, F2
    const int arpeggio[2][4] = {{69, 72, 76, 72}, {65, 69, 72, 69}};
    for (int bar = 0; bar < 2; ++bar) {
      // A bar lasts four beats of 0.5 s, so the second one starts at 2.0 s.
      const float start = static_cast<float>(bar) * 4.0f * kBeat;
      s.Tone(start, 4.0f * kBeat * 0.95f, NoteHz(bass[bar]), 0.3f, 0.8f);
      for (int beat = 0; beat < 4; ++beat) {
        // Each note takes 0.45 s of its half-second beat. The last one starts at 3.5 s and ends at
        // 3.95 s, just inside the four-second clip.
        s.Tone(start + static_cast<float>(beat) * kBeat, kBeat * 0.9f, NoteHz(arpeggio[bar][beat]), 0.2f, 0.15f);
      }
    }
    return s.Build("MusicLoop");
  }();
  return clip;
}

}  // namespace gallery::sounds
