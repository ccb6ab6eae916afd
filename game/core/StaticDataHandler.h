#pragma once
// The run-long selections and ad pacing counters, level and car progress in the store, and the
// scene-loading sequence every page uses. Lives on a kept-alive object for the whole run.
#include <optional>
#include <string>

#include "engine/core/Sequence.h"
#include "game/core/Singleton.h"

namespace Velmora {

class StaticDataHandler : public Singleton<StaticDataHandler> {
 public:
  StaticDataHandler() = default;
  StaticDataHandler(const StaticDataHandler&) = default;

  int cashCollected = 0;
  int levelCompleteFreq = 0;
  int levelFailAdFreq = 0;
  int levelSelectionAdFreq = 0;
  int totalLevels = 0;  // the level table's length, set where the managers are built
  int SelectedLevel = 0;
  int SelectedCar = 0;
  bool isLevelSelection = false;

  // "Car_{index}_Unlocked"; callers pass the car's index plus 1.
  int GetUnlockedCar(int index);
  void SetUnlockedCar(int index);
  // The stored count, clamped to 1 ... totalLevels + 1 (a value outside is logged once).
  int GetUnlockedLevels();
  // Records that level SelectedLevel is finished: opens the next one, never closes any.
  void SetUnlockedLevels();
  bool CheckInternet();
  // Run on the caller's own component: loads the scene in the background, replacing the
  // current one, and ends when the load has finished.
  engine::Sequence LoadYourAsyncScene(std::string SceneName);

  static std::string CarUnlockedKey(int index);

 private:
  std::optional<int> reportedUnlocked_;  // the stored count last logged as out of range
};

}  // namespace Velmora
