#pragma once
// The start-up controller of the first scene: puts the loading overlay over the logo at 3 s,
// takes the one start-up decision at 5 s (on whether remote configuration has reported and
// the launch interstitial is loaded) and then opens the tap-to-start screen with the music.
#include <atomic>

#include "engine/core/Component.h"

class InitController : public engine::Component {
 public:
  InitController() = default;
  InitController(const InitController&) = delete;

  // Set once the decision has been taken on the branch where remote configuration finished.
  bool isInto = false;
  // Set when remote configuration reports that its start-up fetch is over. Written by that
  // report, which may come on a worker thread, only ever from false to true, and read once on
  // the main thread at 5 s; atomic, as a plain flag shared between threads is a data race.
  std::atomic<bool> isFirebase{false};

  void HandleLogo();
  void CheckFirebase();
  void OpenStartPanel();
  void FirebaseFetchCompleted(bool isTrue);

  static constexpr float kLogoSeconds = 3.0f;
  static constexpr float kDecisionSeconds = 5.0f;
  static constexpr float kLoadedDelaySeconds = 1.0f;
  // When the remote "splashinterstitialdelay" is empty or not an integer.
  static constexpr int kFallbackDelaySeconds = 5;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  const engine::MethodTable& Methods() const override;
};
