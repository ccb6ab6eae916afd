/*
 * Takes the frame time off the level's limit, writes the result to the HUD and reports when it is
 * used up. canCount pauses the count, while Finish ends it for good.
 */
#include "game/session/Timer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/StaticDataHandler.h"
#include "game/session/CountdownText.h"
#include "game/session/GameManager.h"

void Timer::Start() {
  instance = this;
  const int level = Velmora::StaticDataHandler::Instance()->SelectedLevel;
  engine::log::Info("Timer: level ", level);
  const GameManager* game = GameManager::_instance.Get();
  maxTimer = static_cast<float>(game != nullptr ? GameManager::Entry(game->time, level) : 0);
  runningTimer = maxTimer;
}

void Timer::Finish() {
  finished_ = true;
  canCount = false;
}

void Timer::Update() {
  if (finished_) {
    canCount = false;
    return;
  }
  // Crossing zero and expiring take two frames: 0.01 s less a 0.02 s frame leaves -0.01, which
  // fails this test on the next Update. Expiry itself does not need canCount.
  if (runningTimer >= 0.0f && canCount) {
    runningTimer -= GetWorld().DeltaTime();
    const std::string text = FormatCountdown(runningTimer);
    const std::size_t colon = text.find(':');
    Minits = text.substr(0, colon);
    Seconds = text.substr(colon + 1);
    if (engine::Text* display = timerText.Get()) display->text = text;
  } else if (runningTimer <= 0.0f && !doOnce) {
    Expire();
  }
}

void Timer::Expire() {
  canCount = false;
  // Keeps Update from expiring again on every frame while the time stays at zero.
  doOnce = true;
  if (engine::Text* display = timerText.Get()) display->text = "00:00";
  runningTimer = 0.0f;
  // Told last, so that nothing the session controller changes on the timer is overwritten here.
  GameManager::TimeRanOut(++failTimes);
}

void Timer::AddTime(float seconds) {
  runningTimer += seconds;
  extraTimeAdded += seconds;
}

std::string Timer::GetTimeSpent() {
  engine::log::Info("Timer: limit ", maxTimer, " s, added ", extraTimeAdded, " s, left ", runningTimer, " s");
  // Added time counts towards the limit: 90 s plus 30 s added, with 20 s left, makes 100 s spent.
  return FormatTimeSpent(maxTimer + extraTimeAdded - runningTimer);
}
