/*
 * Names, lists and prunes the recording files, and works out a hash of the game's content. The
 * file name carries the order: NewRecordingPath writes a fixed-width UTC stamp, ListRecordings
 * sorts by name alone, and PruneRecordings deletes from the tail of that list. BestRecordings
 * returns bare file names, the form PruneRecordings looks up in `kept`. File system errors are
 * taken as error codes, so a folder that cannot be read gives an empty list.
 */
#include "game/replay/ReplayFiles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/services/common/Content.h"
#include "game/core/LevelRecords.h"
#include "game/replay/LevelRecording.h"
#include "game/session/SessionContent.h"

namespace game {

std::filesystem::path ReplayFolder(const std::filesystem::path& dataDir) { return dataDir / kReplayFolderName; }

std::filesystem::path NewRecordingPath(const std::filesystem::path& folder, std::int64_t recordedAt, int level) {
  const std::time_t time = static_cast<std::time_t>(recordedAt);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char stamp[64];
  // tm_year counts from 1900 and tm_mon from 0, hence the two additions. The zero padding makes
  // the order of the text the order in time.
  std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d-%02d%02d%02d-level%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, level + 1);
  std::filesystem::path path = folder / (std::string(stamp) + std::string(kRecordingExtension));
  std::error_code ignored;
  for (int copy = 2; std::filesystem::exists(path, ignored); ++copy) {
    path = folder / (std::string(stamp) + "-" + std::to_string(copy) + std::string(kRecordingExtension));
  }
  return path;
}

std::vector<std::filesystem::path> ListRecordings(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == kRecordingExtension) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
  return files;
}

std::size_t PruneRecordings(const std::filesystem::path& folder, std::size_t keep, const std::set<std::string>& kept) {
  const std::vector<std::filesystem::path> files = ListRecordings(folder);
  std::size_t removed = 0;
  // With keep 50 and 53 files, only indices 50 to 52 are considered. A file in `kept` is passed
  // over without another going in its place, so more than `keep` may remain.
  for (std::size_t i = keep; i < files.size(); ++i) {
    if (kept.count(files[i].filename().string()) != 0) continue;
    std::error_code error;
    if (std::filesystem::remove(files[i], error)) ++removed;
  }
  return removed;
}

std::set<std::string> BestRecordings(const engine::KeyValueStore& store) {
  std::set<std::string> names;
  const engine::Result<const SessionContent*> content = SessionContent::Get();
  const int levels = content ? static_cast<int>((*content)->levels.levels.size()) : 0;
  for (int level = 0; level < levels; ++level) {
    if (const auto best = LevelRecords::Best(store, level); best && !best->replay.empty()) names.insert(best->replay);
  }
  return names;
}

std::uint64_t ContentHash() {
  static const std::uint64_t hash = [] {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root = engine::ContentRoot();
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
      if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // Directory iteration has no specified order, and the hash depends on the order of the bytes,
    // so the files are sorted first.
    std::sort(files.begin(), files.end());
    std::uint64_t value = 0xcbf29ce484222325ull;
    auto mix = [&value](const char* data, std::size_t size) {
      for (std::size_t i = 0; i < size; ++i) value = (value ^ static_cast<std::uint8_t>(data[i])) * 0x100000001b3ull;
    };
    for (const std::filesystem::path& file : files) {
      const std::string name = file.lexically_relative(root).generic_string();
      // The size plus one takes in the terminating zero, which keeps a name apart from the bytes
      // after it. The name is relative to the root, so where the content folder lies does not
      // matter.
      mix(name.c_str(), name.size() + 1);
      std::ifstream in(file, std::ios::binary);
      // The last read of a file usually falls short and fails, yet gcount still tells what came:
      // 10000 bytes are mixed as 8192 and then 1808.
      char buffer[8192];
      while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0) mix(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return value;
  }();
  return hash;
}

}  // namespace game
