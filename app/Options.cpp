/*
 * Turns the command line into an Options value with CLI11, in three stages. Each option is
 * declared first, bound either to its field in the result or to a local variable. The parse then
 * fills these and runs the checks that need only one option's text, together with the needs and
 * excludes rules. Last, the locals are converted and copied over, and the rules that depend on
 * --headless or on the window options are applied. Limits that depend on the game's content, such
 * as the number of levels, are left to the caller.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/device/Application.h"
#include "engine/platform/ArgumentNumbers.h"
#include "game/autoplay/SkillProfile.h"
#include "game/menus/ScreenTour.h"

namespace app {
namespace {

// A CLI11 check that runs one of the strict readers and reports its failure.
template <class Parse>
CLI::Validator Strictly(Parse parse, const char* name) {
  // CLI11 takes an empty string as a pass and anything else as the message, so this relies on
  // Error() being empty for a successful parse. The parsed value is dropped here, which is why
  // ParseOptions reads the same text again after the parse.
  return CLI::Validator([parse](const std::string& text) -> std::string { return parse(text).Error(); }, name);
}

// A CLI11 check that a directory option names one (an empty name would mean the current one).
CLI::Validator NamedDirectory() {
  // CLI11 runs a check only on an option that was given, so an empty string left in the variable
  // afterwards can only mean that the option was absent.
  return CLI::Validator(
      [](const std::string& text) { return text.empty() ? std::string("the directory name is empty") : std::string(); },
      "");
}

}  // namespace

engine::Result<std::optional<Options>> ParseOptions(int argc, char** argv) {
  Options options;
  CLI::App cli{"Taxi Shift: a taxi-driving career game", "taxishift"};
  cli.set_version_flag("--version", std::string("taxishift ") + TAXISHIFT_VERSION);
  cli.add_flag("--headless", options.headless, "Run without a window, on the virtual clock");
  cli.add_flag("--offline", options.offline, "Report no network to the game");
  std::string dataDir;
  cli.add_option(
         "--data-dir", dataDir,
         "Directory for the store and analytics (default: " + engine::Application::DefaultDataDir().string() + ")")
      ->type_name("DIR")
      ->check(NamedDirectory());
  std::string contentDir;
  cli.add_option("--content-dir", contentDir,
                 "Directory of the game's content (default: the installed one, else the source tree's)")
      ->type_name("DIR")
      ->check(NamedDirectory());
  std::string runFor;
  // The option's pointer is kept so that its count() can tell later whether it was given.
  auto* runForOption =
      cli.add_option("--run-for", runFor, "Stop after this many seconds of game time (at most 1000000)")
          ->type_name("SECONDS")
          ->check(Strictly(
              [](const std::string& t) { return engine::ParseSecondsArgument(t, engine::kLongestRunSeconds, false); },
              ""));
  cli.add_option("--log-file", options.logFile, "Also write the log to this file")->type_name("FILE");
  cli.add_option("--remote-config-url", options.remoteConfigUrl, "HTTP or HTTPS endpoint of the remote configuration")
      ->type_name("URL");
  cli.add_option("--ads", options.ads, "Ad network behaviour: fill=F,latency=S,show-fail=F (F from 0 to 1)")
      ->type_name("SPEC");
  std::string seed;
  cli.add_option("--seed", seed,
                 "Seed of the ad network's chances, of the free drive and of the autoplay's skill, for repeatable runs")
      ->type_name("N")
      ->check(Strictly([](const std::string& t) { return engine::ParseWholeArgument(t, 0, kLargestSeed); }, ""));
  engine::AddWindowOptions(cli, options.window);
  bool gallery = false;
  bool sandbox = false;
  auto* galleryFlag = cli.add_flag("--gallery", gallery, "Show the engine's gallery scene instead of the game");
  // An exclusion in CLI11 works both ways, so it is declared on one of the two options only.
  auto* sandboxFlag =
      cli.add_flag("--sandbox", sandbox, "Drive the taxi through the city with traffic instead of the game")
          ->excludes(galleryFlag);
  int level = 0;
  // Only the lower bound is checked here: 0 is refused, but a level past the last one gets
  // through, and main compares it with the level table once the content is loaded.
  auto* levelOption = cli.add_option("--level", level, "Open this level (1 to the number of levels) at once")
                          ->check(CLI::PositiveNumber)
                          ->excludes(galleryFlag)
                          ->excludes(sandboxFlag);
  int car = 0;
  auto* carOption = cli.add_option("--car", car, "Drive this taxi (0-based index of the car list); needs --level")
                        ->check(CLI::NonNegativeNumber)
                        ->needs(levelOption);
  auto* autoplayFlag =
      cli.add_flag("--autoplay", options.autoplay,
                   "Let the game's own player play on: from the logo, or from the level given with --level");
  // The name is only checked here and stays text in the options; main looks the profile up again,
  // with an empty name standing for the expert.
  cli.add_option(
         "--autoplay-skill", options.autoplaySkill,
         "The autoplay's skill: novice, casual, skilled or expert (the default); --seed makes its chances repeatable")
      ->type_name("NAME")
      ->needs(autoplayFlag)
      ->check(Strictly([](const std::string& t) { return FindSkillProfile(t); }, ""));
  std::string autoplayRecord;
  cli.add_option("--autoplay-record", autoplayRecord, "Append one JSON line per level the autoplay plays to this file")
      ->type_name("FILE")
      ->needs(autoplayFlag)
      ->check(CLI::Validator(
          [](const std::string& text) { return text.empty() ? std::string("the file name is empty") : std::string(); },
          ""));
  cli.add_option("--show-screen", options.showScreen,
                 "Go to a screen from the start screen on: menu, levels, settings, controls, exit, rate, replays, "
                 "garage, buy, objective, or in the first open level call, dialer, drive, pause, info, reward, "
                 "failed, complete, out-of-fuel, out-of-time")
      ->check(CLI::IsMember(game::TourScreens()));
  std::string quality;
  auto* qualityOption =
      cli.add_option("--quality", quality, "Graphics preset, kept as the setting: low, medium, high or auto")
          ->check(CLI::IsMember({"low", "medium", "high", "auto"}));
  std::string replayFile;
  // --car, --autoplay-skill and --autoplay-record are shut out as well, since each needs an option
  // excluded here.
  auto* replayOption =
      cli.add_option("--replay", replayFile,
                     "Play back a recording of DATA/replays: in a window with a playback bar, or headless")
          ->type_name("FILE")
          ->excludes(galleryFlag)
          ->excludes(sandboxFlag)
          ->excludes(levelOption)
          ->excludes(autoplayFlag);
  // The fallthrough lets the main options follow the subcommand's name, as in "taxishift
  // remote-config --offline".
  auto* remoteConfig =
      cli.add_subcommand("remote-config", "Print the remote configuration the game would read")->fallthrough();
  // A bare "taxishift replay" is an error, because exactly one subcommand must follow it.
  auto* replay = cli.add_subcommand("replay", "Work with recordings of levels played")->require_subcommand(1);
  std::string verifyFile;
  replay->add_subcommand("verify", "Re-simulate a recording headless and say whether it ends in the same state")
      ->add_option("FILE", verifyFile, "The recording")
      ->required();

  // The help and version exceptions derive from ParseError in CLI11, so their handlers must come
  // first or both requests would be reported as failures.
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
  // The check has already accepted this text with the same limits, so the second parse has a
  // value. It goes to two places: main's headless loop reads options.runFor, while a windowed run
  // receives only options.window.
  if (runForOption->count() > 0) {
    options.runFor = options.window.runFor = *engine::ParseSecondsArgument(runFor, engine::kLongestRunSeconds, false);
  }
  // Without --seed the value stays 0, the same as --seed 0. The limit is inclusive: 4294967295 is
  // accepted and 4294967296 refused, so main can narrow the seed to 32 bits without loss.
  if (!seed.empty()) options.seed = *engine::ParseWholeArgument(seed, 0, kLargestSeed);
  if (options.headless) {
    // Presence counts, not the value, so a window option is refused even when it repeats its
    // default. Each name in the list must be one that AddWindowOptions registers, since CLI11
    // throws for an unknown name and this runs outside the try block.
    for (const char* name : engine::kWindowOptionNames) {
      if (cli.count(name) > 0)
        return engine::Fail(std::string(name) + " needs a window; it cannot be used with --headless");
    }
  }
  if (qualityOption->count() > 0) {
    if (options.headless) return engine::Fail("--quality needs a window; it cannot be used with --headless");
    // Dereferenced unchecked, so every name in the IsMember list of --quality must be one that
    // ParsePreset knows.
    options.quality = *game::ParsePreset(quality);
  }
  // The counts decide rather than the values, because --car 0 is a valid choice and equals the
  // variable's initial value.
  if (levelOption->count() > 0) options.level = level;
  if (carOption->count() > 0) options.car = car;
  options.remoteConfigCommand = remoteConfig->parsed();
  options.verifyFile = verifyFile;
  if (replayOption->count() > 0) {
    // An empty path means no replay to main, so without this the game would start normally instead
    // of reporting the mistake.
    if (replayFile.empty()) return engine::Fail("--replay: the file name is empty");
    options.replayFile = replayFile;
  }
  options.mode = gallery ? Options::Mode::Gallery : sandbox ? Options::Mode::Sandbox : Options::Mode::Game;
  // Runs after the run time has been copied into options.window, so that the check sees the final
  // values.
  if (const engine::Status usable = engine::CheckWindowOptions(options.window, options.headless); !usable) {
    return usable.TakeFailure();
  }
  options.contentDir = contentDir;
  options.autoplayRecord = autoplayRecord;
  options.dataDir = dataDir.empty() ? engine::Application::DefaultDataDir() : std::filesystem::path(dataDir);
  return std::optional<Options>(std::move(options));
}

}  // namespace app
