#pragma once
// One level played, as a file of DATA/replays: what the level's run started from (the clock,
// the store, the selections, the remote values, the ads, the seeds), the input tape that drove
// it, the taxi's path for the ghost, and where the run ended. Replaying it re-simulates the
// level bit for bit; the end says whether it did.
//
// The file: "TSRP", a format byte, the packed body's size, the body's size and the packed
// body's CRC-32 (little-endian 32-bit each), then the body packed with deflate.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/replay/InputTape.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/HouseAdNetwork.h"
#include "game/ads/GoogleMobileAdsManager.h"

namespace game {

enum class RideOutcome : std::uint8_t { Completed = 0, Failed = 1, Left = 2 };
const char* ToString(RideOutcome outcome);

// Where the level's run stood at the end of its last frame.
struct RideEnd {
  RideOutcome outcome = RideOutcome::Left;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};
  double timeSpent = 0.0;  // the countdown's
  double timeLeft = 0.0;
  double fuel = 0.0;
  int cashPaid = 0;   // the wallet's growth over the level
  int delivered = 0;  // passengers dropped
  double gameTime = 0.0;
  std::uint64_t frame = 0;
  // Of everything above.
  std::uint64_t Hash() const;
};

// A point of the taxi's path, by the countdown's time spent, for the ghost.
struct PathSample {
  float timeSpent = 0.0f;
  glm::vec3 position{0.0f};
  float yaw = 0.0f;  // radians about the vertical
};

// What the level's run starts from, beyond the content and the game's version.
struct LevelStart {
  engine::World::TimeState clock;
  std::map<std::string, engine::KeyValueStore::Value> store;
  // The run-long selections and counters.
  int cashCollected = 0;
  int levelCompleteFreq = 0;
  int levelFailAdFreq = 0;
  int levelSelectionAdFreq = 0;
  bool isLevelSelection = false;
  // The remote values in force, as texts.
  std::vector<std::pair<std::string, std::string>> remote;
  // The input gate: open, or shut until a game time (below 0: until told).
  bool inputOpen = true;
  double inputReopensAt = -1.0;
  std::string language;
  bool reachable = false;
  std::uint32_t overlaysShown = 0;  // a bit per global overlay
  std::string rewardedTag;
  // The ad network: its chances from this seed on, how it behaves, what it holds.
  std::uint64_t adSeed = 0;
  engine::AdNetworkBehaviour adBehaviour;
  Velmora::Ads::GoogleMobileAdsManager::SlotsState ads;
  // The game's own player played the level (its controls are bound), with this seed.
  bool autoplay = false;
  std::uint64_t autoplaySeed = 0;
};

struct LevelRecording {
  std::string gameVersion;
  std::uint64_t contentHash = 0;
  int level = 0;  // 0-based
  int car = 0;
  std::int64_t recordedAt = 0;  // seconds since 1970 (UTC)
  LevelStart start;
  engine::InputTape tape;
  std::vector<PathSample> path;
  RideEnd end;

  // Game seconds the recording covers.
  double Seconds() const { return tape.Seconds(tape.Frames()); }
};

inline constexpr std::string_view kRecordingExtension = ".tsr";

std::vector<std::uint8_t> EncodeRecording(const LevelRecording& recording);
// A file around a recording's body as EncodeRecording writes it: the header, the packed body and
// its checksum.
std::vector<std::uint8_t> PackRecordingBody(std::span<const std::uint8_t> body);
// The recording in the bytes, or one line saying what is wrong with them: cut short, damaged
// (a flipped byte fails the checksum), not a recording, or of a format this game does not read.
// A pure function of the bytes.
engine::Result<LevelRecording> ParseRecording(std::span<const std::uint8_t> bytes);
// Whether this game can replay it: the same version and the same content, else one line that
// names the difference.
engine::Status CheckPlayable(const LevelRecording& recording, std::string_view gameVersion, std::uint64_t contentHash);

// The file's recording; failures start with the file's name.
engine::Result<LevelRecording> LoadRecording(const std::filesystem::path& file);
// Writes the file whole or not at all (a temporary file renamed into place).
engine::Status SaveRecording(const std::filesystem::path& file, const LevelRecording& recording);

}  // namespace game
