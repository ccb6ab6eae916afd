#pragma once
// The level countdown on the HUD: counts the level's time limit down while `canCount` is set,
// hands out extra time, and tells the session controller when the time is up: the first expiry
// offers the out-of-time dialog, the second fails the level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class Timer : public engine::Component {
 public:
  Timer() = default;
  Timer(const Timer&) = default;

  static inline engine::Ref<Timer> instance;

  float maxTimer = 0.0f;
  float runningTimer = 0.0f;
  engine::Ref<engine::Text> timerText;
  bool canCount = true;
  bool doOnce = false;
  std::string Minits;
  std::string Seconds;
  float extraTimeAdded = 0.0f;
  int failTimes = 0;

  void AddTime(float seconds);
  // The level is decided: the countdown stops for good, whoever sets `canCount` again, and so
  // never expires (no out-of-time dialog).
  void Finish();
  std::string GetTimeSpent();

 protected:
  void Start() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override { map.Remap(timerText); }

 private:
  void Expire();

  bool finished_ = false;
};
