#pragma once
// Where recordings live and which are kept: DATA/replays, one file per level played, named by
// when it was recorded (UTC) and the level, so that names sort by age. The newest are kept, and
// the recordings of the levels' best rides for good.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"

namespace game {

inline constexpr const char* kReplayFolderName = "replays";
inline constexpr std::size_t kRecordingsKept = 50;

std::filesystem::path ReplayFolder(const std::filesystem::path& dataDir);
// "20250314-091500-level05.tsr" (level 0-based in the argument, 1-based in the name); with
// "-2", "-3" ... when a file of that name is there already.
std::filesystem::path NewRecordingPath(const std::filesystem::path& folder, std::int64_t recordedAt, int level);
// The recordings in the folder, newest first.
std::vector<std::filesystem::path> ListRecordings(const std::filesystem::path& folder);
// Deletes all but the `keep` newest and those named in `kept` (file names). Returns how many
// went.
std::size_t PruneRecordings(const std::filesystem::path& folder, std::size_t keep, const std::set<std::string>& kept);

// The file names of the recordings of every level's best ride (the store's records).
std::set<std::string> BestRecordings(const engine::KeyValueStore& store);

// A hash of every file of the content folder, names and bytes: recordings name the content
// they were made with. Computed once per process.
std::uint64_t ContentHash();

}  // namespace game
