#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/device/Application.h"

namespace app {

engine::Result<std::optional<Options>> ParseOptions(int argc, char** argv) {
  Options options;
  CLI::App cli{"Taxi Shift: a taxi-driving career game", "taxishift"};
  cli.set_version_flag("--version", std::string("taxishift ") + TAXISHIFT_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock");
  cli.add_flag("--offline", options.offline, "Report no network to the game");
  std::string dataDir;
  cli.add_option("--data-dir", dataDir,
                 "Directory for the store and analytics (default: " + engine::Application::DefaultDataDir().string() + ")");
  double runFor = 0.0;
  auto* runForOption = cli.add_option("--run-for", runFor, "Stop after this many seconds of game time")
                           ->check(CLI::Validator(
                               [](const std::string& text) -> std::string {
                                 try {
                                   std::size_t used = 0;
                                   const double value = std::stod(text, &used);
                                   if (used == text.size() && value > 0.0) return {};
                                 } catch (const std::exception&) {
                                 }
                                 return "'" + text + "' is not a positive number of seconds";
                               },
                               "SECONDS"));
  cli.add_option("--log-file", options.logFile, "Also write the log to this file");
  cli.add_option("--remote-config-url", options.remoteConfigUrl, "HTTP or HTTPS endpoint of the remote configuration");
  cli.add_option("--ads", options.ads, "Ad network behaviour: fill=F,latency=S,show-fail=F (F from 0 to 1)");
  cli.add_option("--seed", options.seed, "Seed of the ad network's chances, for repeatable runs");
  engine::AddWindowOptions(cli, options.window);
  bool gallery = false;
  bool sandbox = false;
  auto* galleryFlag = cli.add_flag("--gallery", gallery, "Show the engine's gallery scene instead of the game");
  auto* sandboxFlag = cli.add_flag("--sandbox", sandbox, "Drive the taxi through the city with traffic instead of the game")
      ->excludes(galleryFlag);
  int level = 0;
  auto* levelOption = cli.add_option("--level", level, "Open this level (1 to 15) at once")
                          ->check(CLI::Range(1, 15))
                          ->excludes(galleryFlag)
                          ->excludes(sandboxFlag);
  int car = 0;
  auto* carOption = cli.add_option("--car", car, "Drive this taxi (0-based index of the car list); needs --level")
                        ->check(CLI::NonNegativeNumber)
                        ->needs(levelOption);
  cli.add_flag("--autoplay", options.autoplay, "Let the game's own player play the level; needs --level")
      ->needs(levelOption);
  auto* remoteConfig = cli.add_subcommand("remote-config", "Print the remote configuration the game would read")
                           ->fallthrough();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return std::optional<Options>();
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.version() << "\n";
    return std::optional<Options>();
  } catch (const CLI::ParseError& error) {
    return engine::Fail(std::string(error.what()) + " (see --help)");
  }
  if (runForOption->count() > 0) options.runFor = options.window.runFor = runFor;
  if (levelOption->count() > 0) options.level = level;
  if (carOption->count() > 0) options.car = car;
  options.remoteConfigCommand = remoteConfig->parsed();
  options.mode = gallery ? Options::Mode::Gallery : sandbox ? Options::Mode::Sandbox : Options::Mode::Game;
  if (const engine::Status usable = engine::CheckWindowOptions(options.window, options.headless); !usable) {
    return usable.TakeFailure();
  }
  options.dataDir = dataDir.empty() ? engine::Application::DefaultDataDir() : std::filesystem::path(dataDir);
  return std::optional<Options>(std::move(options));
}

}  // namespace app
