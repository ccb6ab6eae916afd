#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/graphics/GraphicsPresets.h"
#include "engine/core/Result.h"
#include "engine/platform/WindowOptions.h"

namespace app {

struct Options {
  bool headless = false;
  bool offline = false;
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;  // --content-dir; empty: found beside the executable
  std::optional<double> runFor;      // seconds of game time
  std::string logFile;

  // Remote configuration and ads.
  std::string remoteConfigUrl;
  std::string ads;         // fill=F,latency=S,show-fail=F
  std::uint64_t seed = 0;  // up to kLargestSeed
  // `taxishift remote-config`: print the remote configuration and exit.
  bool remoteConfigCommand = false;
  // `taxishift replay verify FILE`: re-simulate a recording and say whether it ends the same.
  std::filesystem::path verifyFile;
  // --replay FILE: play a recording back (in a window with a playback bar, or headless).
  std::filesystem::path replayFile;

  // Straight into a level (1 to the level table's length) with a car (index of the car list), and the game's own
  // player at the wheel.
  std::optional<int> level;
  std::optional<int> car;
  bool autoplay = false;
  // The autoplay's skill profile (empty: the expert) and the file it appends a line per level
  // played to (empty: none).
  std::string autoplaySkill;
  std::filesystem::path autoplayRecord;

  // What runs: the game, or one of the engine's showcase scenes.
  enum class Mode { Game, Gallery, Sandbox };
  // --show-screen: the screen to go to from the start screen on (empty: none).
  std::string showScreen;
  Mode mode = Mode::Game;
  engine::WindowOptions window;
  // --quality: the graphics preset, kept as the player's setting (unset: the stored one).
  std::optional<game::GraphicsPreset> quality;
};

// Seeds are 32-bit: the free drive's random numbers take no more.
inline constexpr std::uint64_t kLargestSeed = 0xFFFFFFFFu;

// Parses the command line: the options to run with; nothing after printing --help or
// --version (the program then ends with status 0); a failure whose one line names the bad
// option (the program prints it and ends with status 2).
engine::Result<std::optional<Options>> ParseOptions(int argc, char** argv);

}  // namespace app
