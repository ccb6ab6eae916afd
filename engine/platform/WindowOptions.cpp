#include "engine/platform/WindowOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "engine/render/frame/RenderScale.h"

namespace engine {
namespace {

constexpr int kMaxSide = 16384;
constexpr int kMinSide = 64;

}  // namespace

Result<glm::ivec2> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  glm::ivec2 size(0);
  auto number = [](std::string_view part, int& out) {
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  if (x == std::string_view::npos || !number(text.substr(0, x), size.x) || !number(text.substr(x + 1), size.y)) {
    return Fail("window size '" + std::string(text) + "' is not WIDTHxHEIGHT (for example 1280x720)");
  }
  if (size.x < kMinSide || size.y < kMinSide || size.x > kMaxSide || size.y > kMaxSide) {
    return Fail("window size '" + std::string(text) + "' is out of range (each side " + std::to_string(kMinSide) +
                " to " + std::to_string(kMaxSide) + ")");
  }
  return size;
}

void AddWindowOptions(CLI::App& cli, WindowOptions& options) {
  cli.add_option_function<std::string>(
         "--window",
         [&options](const std::string& text) {
           // CLI11 reports a bad value by exception; it stays inside the parse.
           const Result<glm::ivec2> size = ParseWindowSize(text);
           if (!size) throw CLI::ValidationError("--window", size.Error());
           options.size = *size;
         },
         "Window size in pixels (default 1280x720)")
      ->type_name("WIDTHxHEIGHT");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_flag_callback("--no-vsync", [&options] { options.vsync = false; }, "Do not wait for the display's refresh");
  cli.add_option("--screenshot", options.screenshotPath, "Save a PNG of the window and exit (see --after)")
      ->type_name("FILE");
  cli.add_option("--after", options.screenshotAfter, "Seconds of game time before the screenshot (default 0)")
      ->type_name("SECONDS")
      ->check(CLI::NonNegativeNumber);
  cli.add_flag("--frame-stats", options.frameStats, "Print one JSON line of frame statistics at exit");
  cli.add_option_function<std::string>(
         "--render-scale",
         [&options](const std::string& text) {
           const Result<std::optional<float>> scale = RenderScale::Parse(text);
           if (!scale) throw CLI::ValidationError("--render-scale", scale.Error());
           options.renderScale = *scale;
           options.renderScaleGiven = true;
         },
         "Share of the window's pixels the 3D view is drawn at, 0.5 to 1, or auto (kept as the setting)")
      ->type_name("S");
}

Status CheckWindowOptions(const WindowOptions& options, bool headless) {
  if (headless && !options.screenshotPath.empty()) {
    return Fail("--screenshot needs a window; it cannot be used with --headless");
  }
  if (options.screenshotAfter > 0.0 && options.screenshotPath.empty()) return Fail("--after needs --screenshot FILE");
  return Ok();
}

}  // namespace engine
