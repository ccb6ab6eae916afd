#include "game/core/StaticDataHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/common/Reachability.h"
#include "game/core/Constants.h"

namespace Velmora {

std::string StaticDataHandler::CarUnlockedKey(int index) { return "Car_" + std::to_string(index) + "_Unlocked"; }

int StaticDataHandler::GetUnlockedCar(int index) { return GetWorld().Store().GetInt(CarUnlockedKey(index), 0); }

void StaticDataHandler::SetUnlockedCar(int index) { GetWorld().Store().SetInt(CarUnlockedKey(index), 1); }

int StaticDataHandler::GetUnlockedLevels() {
  const int stored = GetWorld().Store().GetInt(Constants::LEVELS_UNLOCKED, 1);
  // The first level is always open, and no count opens more than every level.
  const int unlocked = std::clamp(stored, 1, totalLevels + 1);
  if (unlocked != stored && reportedUnlocked_ != stored) {
    reportedUnlocked_ = stored;
    engine::log::Warn("stored ", Constants::LEVELS_UNLOCKED, " ", stored, " is outside 1 to ", totalLevels + 1,
                      "; it reads as ", unlocked);
  }
  return unlocked;
}

void StaticDataHandler::SetUnlockedLevels() {
  if (SelectedLevel >= totalLevels) return;
  if (GetUnlockedLevels() <= SelectedLevel + 1)
    GetWorld().Store().SetInt(Constants::LEVELS_UNLOCKED, SelectedLevel + 2);
}

bool StaticDataHandler::CheckInternet() { return engine::Reachability::IsReachable(); }

engine::Sequence StaticDataHandler::LoadYourAsyncScene(std::string SceneName) {
  engine::log::Info("loading scene ", SceneName);
  co_await engine::WaitSeconds{0.0};
  // The sequence runs on the caller's component; reach the world through the current one, as
  // `this` may be any manager.
  std::shared_ptr<engine::SceneLoad> load = engine::World::Current().LoadSceneAsync(SceneName);
  if (!load) co_return;  // an unknown scene loads nothing; the caller's loading screen stays
  auto loaded = [load] { return load->IsDone(); };
  co_await engine::WaitUntil{loaded};
}

}  // namespace Velmora
