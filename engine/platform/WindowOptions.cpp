/*
 * Declares the windowed run's options on a CLI11 command line, turns their text into a
 * WindowOptions and checks the result as a whole. Single values are checked during the parse: the
 * parsers return a Result, and a failed one is rethrown as a CLI::ValidationError.
 * CheckWindowOptions reads the filled struct, so it belongs after the parse; it catches options
 * that are fine alone but clash together. The callbacks write through a reference to the caller's
 * struct, which must outlive the parse.
 */
#include "engine/platform/WindowOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "engine/platform/ArgumentNumbers.h"
#include "engine/render/frame/RenderScale.h"

namespace engine {
namespace {

// Sides the parser accepts. Whether the graphics driver can draw that many pixels is checked
// once the window is open (SdlWindow::CheckDriverLimits).
constexpr int kMaxSide = 65536;
constexpr int kMinSide = 64;

// Reads a value with `parse`, reporting a bad one as CLI11 expects (by exception, which stays
// inside the parse).
template <class Parse>
auto Checked(const char* option, Parse parse) {
  // Captures the pointer `option`, not its text, so the name must outlive the returned function;
  // the string literals passed below do.
  return [option, parse](const std::string& text) {
    const auto value = parse(text);
    if (!value) throw CLI::ValidationError(option, value.Error());
    return *value;
  };
}

}  // namespace

Result<glm::ivec2> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find_first_of("xX");
  glm::ivec2 size(0);
  auto number = [](std::string_view part, int& out) {
    // from_chars stops at the first character that is no digit, so comparing `end` with the end of
    // the part rejects "720p" and the "2x3" of "1x2x3". It takes a minus sign, which leaves
    // negative sides to the minimum check below.
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return ec == std::errc() && end == part.data() + part.size() && !part.empty();
  };
  // The npos test must come first: npos + 1 wraps to 0, so without it "720" would be read whole as
  // both width and height.
  if (x == std::string_view::npos || !number(text.substr(0, x), size.x) || !number(text.substr(x + 1), size.y)) {
    return Fail("window size '" + std::string(text) + "' is not WIDTHxHEIGHT (for example 1280x720)");
  }
  // One short side is enough to fail: 1280x63 is refused, 64x64 passes.
  if (size.x < kMinSide || size.y < kMinSide) return Fail("window size '" + std::string(text) + "' is too small");
  if (size.x > kMaxSide || size.y > kMaxSide) return Fail("window size '" + std::string(text) + "' is too large");
  return size;
}

void AddWindowOptions(CLI::App& cli, WindowOptions& options) {
  cli.add_option_function<std::string>(
         "--window", [&options](const std::string& text) { options.size = Checked("--window", ParseWindowSize)(text); },
         "Window size in pixels (default 1280x720)")
      ->type_name("WIDTHxHEIGHT");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 toggles)");
  cli.add_flag_callback(
      "--no-vsync", [&options] { options.vsync = false; },
      "Do not wait for the display's refresh, and draw as fast as possible (unless --max-fps)");
  cli.add_option_function<std::string>(
         "--max-fps",
         [&options](const std::string& text) {
           options.maxFps = static_cast<int>(Checked(
               "--max-fps", [](const std::string& t) { return ParseWholeArgument(t, kMinFpsCap, kMaxFpsCap); })(text));
         },
         "Draw at most N frames a second (default: the display's refresh rate)")
      ->type_name("N");
  cli.add_option("--screenshot", options.screenshotPath, "Save a PNG of the window and exit (see --after)")
      ->type_name("FILE");
  cli.add_option_function<std::string>(
         "--after",
         [&options](const std::string& text) {
           options.screenshotAfter = Checked(
               "--after", [](const std::string& t) { return ParseSecondsArgument(t, kLongestRunSeconds, true); })(text);
         },
         "Seconds of game time before the screenshot (default 0)")
      ->type_name("SECONDS");
  cli.add_flag("--frame-stats", options.frameStats, "Print one JSON line of frame statistics at exit");
  cli.add_option_function<std::string>(
         "--render-scale",
         [&options](const std::string& text) {
           const Result<std::optional<float>> scale = RenderScale::Parse(text);
           // Two layers: a failed Result is bad text, while a good one holding nullopt means
           // automatic. As nullopt is also the default, renderScaleGiven is what tells "auto" from
           // an option left out.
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
  // Zero is the default, so an explicit --after 0 without a screenshot passes unnoticed.
  if (options.screenshotAfter > 0.0 && options.screenshotPath.empty()) return Fail("--after needs --screenshot FILE");
  // Equal times are allowed: --after 10 with --run-for 10 passes, 10.5 fails. Without --run-for
  // there is no end to compare with.
  if (options.runFor && !options.screenshotPath.empty() && options.screenshotAfter > *options.runFor) {
    return Fail("--after is past the end of the run (--run-for): the screenshot would never be taken");
  }
  return Ok();
}

}  // namespace engine
