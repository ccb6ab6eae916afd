#pragma once
// Options of the windowed run and their command-line form.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Result.h"

namespace CLI {
class App;
}

namespace engine {

struct WindowOptions {
  glm::ivec2 size{1280, 720};    // --window WIDTHxHEIGHT
  bool fullscreen = false;       // --fullscreen (F11 toggles)
  bool vsync = true;             // --no-vsync turns it off
  std::string screenshotPath;    // --screenshot FILE
  double screenshotAfter = 0.0;  // --after SECONDS of game time
  bool frameStats = false;       // --frame-stats
  // --max-fps N: the frame-rate cap. Without it frames are paced by vsync, or, where the driver
  // offers none, capped at the display's refresh rate; --no-vsync alone lifts every cap.
  std::optional<int> maxFps;
  // --render-scale S|auto: the share of the window's pixels the 3D view is drawn at; when not
  // given, the player's stored setting (automatic until one is stored).
  bool renderScaleGiven = false;
  std::optional<float> renderScale;  // nullopt: automatic
  std::optional<double> runFor;      // stop after this much game time (the app's --run-for)
  std::string title;                 // empty: the application's title (Application::Info)
};

// "1280x720" -> (1280, 720); a failure naming the text otherwise.
Result<glm::ivec2> ParseWindowSize(std::string_view text);

// The longest run --run-for and --after accept, in seconds of game time.
inline constexpr double kLongestRunSeconds = 1'000'000.0;
// Frame-rate caps --max-fps accepts.
inline constexpr int kMinFpsCap = 1;
inline constexpr int kMaxFpsCap = 1000;

// Adds --window, --fullscreen, --no-vsync, --max-fps, --screenshot, --after, --frame-stats and
// --render-scale to a command line; their values land in `options` when it is parsed.
void AddWindowOptions(CLI::App& cli, WindowOptions& options);
// The options AddWindowOptions adds that mean nothing without a window (all but --frame-stats,
// which headless reports the run's speed).
inline constexpr std::array<const char*, 7> kWindowOptionNames = {
    "--window", "--fullscreen", "--no-vsync", "--max-fps", "--screenshot", "--after", "--render-scale"};

// Fails, saying what is wrong, for a combination of options that cannot work.
Status CheckWindowOptions(const WindowOptions& options, bool headless);

}  // namespace engine
