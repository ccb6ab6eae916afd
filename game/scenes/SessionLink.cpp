/*
 * Passes the level pages' requests on to the live GameManager and Timer. Each call looks its
 * target up afresh and holds no pointer, so the pages can ask before the session exists. Requests
 * are then dropped, and queries give zero or empty text.
 */
#include "game/scenes/SessionLink.h"

#include "engine/vehicle/VehicleController.h"
#include "game/overlays/GlobalUIController.h"
#include "game/session/GameManager.h"
#include "game/session/Timer.h"

namespace {

GameManager::GameStatus ToGameStatus(LevelStatus status) {
  switch (status) {
    case LevelStatus::PAUSED: return GameManager::GameStatus::PAUSED;
    case LevelStatus::REVIVE: return GameManager::GameStatus::REVIVE;
    case LevelStatus::RESUME: return GameManager::GameStatus::RESUME;
    case LevelStatus::FAILED: return GameManager::GameStatus::FAILED;
    case LevelStatus::COMPLETED: return GameManager::GameStatus::COMPLETED;
    case LevelStatus::PAUSERESUME: return GameManager::GameStatus::PAUSERESUME;
  }
  // Reached only by a value outside the listed cases.
  return GameManager::GameStatus::PAUSERESUME;
}

}  // namespace

void SessionLink::OnEnable() { engine::SetShown(Velmora::GlobalUIController::Instance()->loadingScreen, false); }

void SessionLink::Setstatus(LevelStatus status) {
  if (GameManager* game = GameManager::_instance.Get()) game->Setstatus(ToGameStatus(status));
}

void SessionLink::AddFuel(int fuel) {
  if (GameManager* game = GameManager::_instance.Get()) game->AddFuel(fuel);
}

// Zero can mean an empty tank, but also that there is no session or no taxi yet.
float SessionLink::FuelTank() const {
  GameManager* game = GameManager::_instance.Get();
  const engine::VehicleController* car = game != nullptr ? game->Car() : nullptr;
  return car != nullptr ? car->FuelTank() : 0.0f;
}

std::string SessionLink::GetTimeSpent() const {
  Timer* countdown = Timer::instance.Get();
  return countdown != nullptr ? countdown->GetTimeSpent() : std::string();
}

double SessionLink::TimeSpentSeconds() const {
  const Timer* countdown = Timer::instance.Get();
  // Allowance plus added time minus what is left: 90 s with 120 s added and 30 s remaining gives
  // 180 s spent.
  return countdown != nullptr ? countdown->maxTimer + countdown->extraTimeAdded - countdown->runningTimer : 0.0;
}

void SessionLink::EndLevel() {
  if (GameManager* game = GameManager::_instance.Get()) game->EndLevel();
}

int SessionLink::LevelReward(int selectedLevel) const {
  const GameManager* game = GameManager::_instance.Get();
  // A level outside the reward table gets Entry's default fallback.
  return game != nullptr ? GameManager::Entry(game->RewardLevelwise, selectedLevel) : 0;
}
