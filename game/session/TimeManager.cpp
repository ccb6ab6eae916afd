/*
 * Counts a level's time down one second per repeating tick and reports each expiry to GameManager
 * with a running count. Pausing and stopping both just cancel the tick and keep the remaining
 * time, so resuming carries on from there.
 */
#include "game/session/TimeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/StaticDataHandler.h"
#include "game/session/CountdownText.h"
#include "game/session/GameManager.h"

namespace Velmora {

const engine::MethodTable& TimeManager::Methods() const {
  // The tick is invoked by name, so kTick has to be listed here.
  static const engine::MethodTable table =
      engine::MethodTable::Of<TimeManager>({{kTick, &TimeManager::StartContinuousTimer}});
  return table;
}

void TimeManager::Initialise() {
  const GameManager* game = GameManager::_instance.Get();
  // Without a session controller the limit is 0, and the first tick already expires.
  const float limit = static_cast<float>(
      game != nullptr ? GameManager::Entry(game->time, StaticDataHandler::Instance()->SelectedLevel) : 0);
  maxTimer = limit;
  remainingTime = limit < 0.0f ? 0.0f : limit;
  hasInitialised = true;
}

void TimeManager::SetTimer(float seconds) {
  // Call this after Initialise or the first StartTimer; before them, the level's limit would
  // replace this one.
  maxTimer = seconds;
  remainingTime = seconds < 0.0f ? 0.0f : seconds;
}

void TimeManager::AddTime(float seconds) {
  extraTimeAdded += seconds;
  remainingTime += seconds;
}

int TimeManager::GetRemainingTimer() const { return static_cast<int>(remainingTime); }

std::string TimeManager::GetTimeSpent() {
  engine::log::Info("TimeManager: limit ", maxTimer, " s, added ", extraTimeAdded, " s, left ", remainingTime, " s");
  return FormatTimeSpent(maxTimer + extraTimeAdded - remainingTime);
}

void TimeManager::StartTimer() {
  if (!hasInitialised) Initialise();
  // A second repeating tick would take off two seconds for each one that passes.
  if (!IsInvoking(kTick)) InvokeRepeating(kTick, 0.0f, 1.0f);
}

void TimeManager::PauseTimer() { CancelInvoke(kTick); }
void TimeManager::StopTimer() { CancelInvoke(kTick); }
void TimeManager::ResumeTimer() { StartTimer(); }

void TimeManager::StartContinuousTimer() {
  if (remainingTime > 0.0f) remainingTime -= 1.0f;
  // A fractional time can end below zero: 0.5 becomes -0.5 and expires on that same tick.
  if (remainingTime <= 0.0f) {
    StopTimer();
    GameManager::TimeRanOut(++failTimes);
  }
  // Handlers hear of the expiring tick too, after the session controller has been told.
  if (OnTimeChanged.HasHandlers()) OnTimeChanged.Raise(remainingTime);
}

}  // namespace Velmora
