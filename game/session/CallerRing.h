#pragma once
// The ringtone of the dialer panel: rings while the panel is shown.
#include "engine/core/Component.h"
#include "game/core/AudioManager.h"

class CallerRing : public engine::Component {
 protected:
  void OnEnable() override {
    Velmora::AudioManager* audio = Velmora::AudioManager::Instance();
    audio->PlayLoopSound(audio->ringtoneSound, 1.0f);
  }
  void OnDisable() override {
    Velmora::AudioManager* audio = Velmora::AudioManager::Instance();
    audio->StopLoopSound(audio->ringtoneSound, 1.0f);
  }
};
