#pragma once
// Options of the windowed run and their command-line form.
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
  glm::ivec2 size{1280, 720};  // --window WIDTHxHEIGHT
  bool fullscreen = false;     // --fullscreen (F11 toggles)
  bool vsync = true;           // --no-vsync turns it off
  std::string screenshotPath;  // --screenshot FILE
  double screenshotAfter = 0.0;  // --after SECONDS of game time
  bool frameStats = false;     // --frame-stats
  // --render-scale S|auto: the share of the window's pixels the 3D view is drawn at; when not
  // given, the player's stored setting (automatic until one is stored).
  bool renderScaleGiven = false;
  std::optional<float> renderScale;  // nullopt: automatic
  std::optional<double> runFor;  // stop after this much game time (the app's --run-for)
  std::string title;  // empty: the application's title (Application::Info)
};

// "1280x720" -> (1280, 720); a failure naming the text otherwise.
Result<glm::ivec2> ParseWindowSize(std::string_view text);

// Adds --window, --fullscreen, --no-vsync, --screenshot, --after and --frame-stats to a
// command line; their values land in `options` when it is parsed.
void AddWindowOptions(CLI::App& cli, WindowOptions& options);

// Fails, saying what is wrong, for a combination of options that cannot work.
Status CheckWindowOptions(const WindowOptions& options, bool headless);

}  // namespace engine
