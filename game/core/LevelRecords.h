#pragma once
// Each level's best ride, kept in the store: the shortest time a completed level took (the
// countdown's time spent, to the hundredth of a second) with the fuel left then, and the file
// of that ride's recording. A ride only as quick as the best does not replace it.
//
// Stored keys, per 0-based level N: "BestTime_N" (hundredths of a second), "BestFuel_N"
// (hundredths of a litre), "BestReplay_N" (the recording's file name).
#include <optional>
#include <string>

#include "engine/core/KeyValueStore.h"

namespace game {

struct LevelRecord {
  int hundredths = 0;      // time spent
  int fuelHundredths = 0;  // fuel left
  std::string replay;      // empty: no recording kept
  double Seconds() const { return hundredths / 100.0; }
  double Fuel() const { return fuelHundredths / 100.0; }
};

class LevelRecords {
 public:
  explicit LevelRecords(engine::KeyValueStore& store) : store_(store) {}

  std::optional<LevelRecord> Best(int level) const { return Best(store_, level); }
  static std::optional<LevelRecord> Best(const engine::KeyValueStore& store, int level);
  // Counts a completed ride: true, and stored, when it beats the level's best (or is the
  // first). Notes the outcome for the pages (LatestNewBest).
  bool Submit(int level, double seconds, double fuel);
  // The recording of the level's best ride.
  void SetReplay(int level, const std::string& file);

  // The level whose latest submitted ride in this run set a new best; -1 when the latest did
  // not (or none was submitted).
  static int LatestNewBest() { return latestNewBest_; }

  // "1:23.45".
  static std::string FormatTime(double seconds);

 private:
  engine::KeyValueStore& store_;
  static inline int latestNewBest_ = -1;
};

}  // namespace game
