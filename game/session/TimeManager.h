#pragma once
// A level countdown in whole-second ticks, offered beside the HUD's countdown: announces each
// tick, gives the out-of-time dialog on the first time-out and fails the level on the second.
#include <string>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace Velmora {

class TimeManager : public Singleton<TimeManager> {
 public:
  TimeManager() = default;
  TimeManager(const TimeManager&) = default;

  static constexpr const char* kTick = "StartContinuousTimer";
  static inline engine::Event<float> OnTimeChanged;

  bool hasInitialised = false;
  float extraTimeAdded = 0.0f;
  float maxTimer = 0.0f;
  float remainingTime = 0.0f;
  int failTimes = 0;

  // The session controller's time of the selected level.
  void Initialise();
  void SetTimer(float seconds);
  void AddTime(float seconds);
  int GetRemainingTimer() const;
  std::string GetTimeSpent();
  void StartTimer();
  void PauseTimer();
  void StopTimer();
  void ResumeTimer();
  void StartContinuousTimer();

 protected:
  const engine::MethodTable& Methods() const override;
};

}  // namespace Velmora
