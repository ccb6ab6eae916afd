#pragma once
// The dialog over a paused level: each showing asks for the pause interstitial and reports the
// pause; once the interstitial has closed the rectangle banner follows. Its buttons resume the
// ride, restart the level or go back to the main menu. It pops in on every showing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Pause : public engine::Component {
 public:
  Pause() = default;
  Pause(const Pause&) = default;

  engine::Ref<engine::Object> BG;
  engine::Ref<engine::Object> ContinueBtn;
  engine::Ref<engine::Object> RetryBtn;
  engine::Ref<engine::Object> HomeBtn;

  void OnInterstitialClosed();
  void Continue();
  void Retry();
  void Home();
  void ScallingButtons();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const engine::CloneMap& map) override;
};
