/*
 * Keeps a level's best time, fuel and recording under separate keys, with the time deciding
 * whether a record exists. Submit must come before SetReplay for a new best, because it deletes
 * the level's recording name.
 */
#include "game/core/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {
namespace {

std::string Key(const char* what, int level) { return std::string(what) + "_" + std::to_string(level); }
constexpr const char* kTime = "BestTime";
constexpr const char* kFuel = "BestFuel";
constexpr const char* kReplay = "BestReplay";

// Rounds to nearest, so 83.456 becomes 8346; negative values become 0.
int Hundredths(double value) { return static_cast<int>(std::lround(std::max(0.0, value) * 100.0)); }

}  // namespace

std::optional<LevelRecord> LevelRecords::Best(const engine::KeyValueStore& store, int level) {
  const int time = store.GetInt(Key(kTime, level), 0);
  // A missing time reads as 0, which means no record.
  if (time <= 0) return std::nullopt;
  return LevelRecord{time, store.GetInt(Key(kFuel, level), 0), store.GetString(Key(kReplay, level), "")};
}

bool LevelRecords::Submit(int level, double seconds, double fuel) {
  // At least 1, since a stored 0 would read as no record.
  const int time = std::max(1, Hundredths(seconds));
  const std::optional<LevelRecord> best = Best(level);
  // Compared in hundredths: 83.449 and 83.451 both give 8345, a tie.
  const bool beaten = !best || time < best->hundredths;
  latestNewBest_ = beaten ? level : -1;
  if (!beaten) return false;
  store_.SetInt(Key(kTime, level), time);
  store_.SetInt(Key(kFuel, level), Hundredths(fuel));
  store_.DeleteKey(Key(kReplay, level));  // the old best's recording is no longer the best
  return true;
}

void LevelRecords::SetReplay(int level, const std::string& file) { store_.SetString(Key(kReplay, level), file); }

std::string LevelRecords::FormatTime(double seconds) {
  const int hundredths = Hundredths(seconds);
  char text[32];
  // 8345 gives 1 minute, 83 % 60 = 23 seconds and 45 hundredths.
  std::snprintf(text, sizeof(text), "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
  return text;
}

}  // namespace game
