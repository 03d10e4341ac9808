#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>

#include "app/autoplay.h"
#include "app/bootstrap.h"
#include "app/exit_codes.h"
#include "app/headless.h"
#include "app/level_run.h"
#include "app/ads_command.h"
#include "app/prefs_command.h"
#include "platform/adsdk/sim_settings.h"
#include "platform/store/kv_store.h"

#if defined(ROADCREW_HAS_CLIENT)
#include "app/client/client.h"
#include "app/client/network_ad_display.h"
#endif

namespace app {

namespace {

// Everything the command line can say, filled in by the parser.
struct CliOptions {
  // common
  std::string dataDir;
  std::string settingsFile;
  uint64_t seed = 0;
  std::string remoteConfig;
  std::string adsSim;
  bool verbose = false;
  // running the game
  bool headless = false;
  std::string scene;
  double seconds = 0;
  bool autoplay = false;
  int mode = 0;
  int level = 0;
  bool campaign = false;
  std::string screenshot;
  double at = 0;
  int benchFrames = 0;
  int quality = -1;
  // commands
  PrefsRequest prefs;
  bool forceInt = false, forceFloat = false, forceString = false;
  std::string adsFile;
  int adsIndex = -1;
  std::string adsName;
};

struct Parser {
  CLI::App app{"roadcrew: a construction-simulator game", "roadcrew"};
  CLI::Option* headless = nullptr;
  CLI::Option* scene = nullptr;
  CLI::Option* seconds = nullptr;
  CLI::Option* mode = nullptr;
  CLI::Option* level = nullptr;
  CLI::Option* screenshot = nullptr;
  CLI::Option* at = nullptr;
  CLI::Option* benchFrames = nullptr;
  CLI::Option* quality = nullptr;
  CLI::App* prefs = nullptr;
  CLI::App* prefsList = nullptr;
  CLI::App* prefsGet = nullptr;
  CLI::App* prefsSet = nullptr;
  CLI::App* notifications = nullptr;
  CLI::App* ads = nullptr;
  CLI::App* adsCheck = nullptr;
  CLI::App* adsLookup = nullptr;
};

const CLI::Validator kNonNegativeSeconds(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      const double v = std::strtod(text.c_str(), &end);
      return (end && *end == '\0' && std::isfinite(v) && v >= 0) ? "" : "expected a number of seconds, 0 or more";
    },
    "");

void defineOptions(Parser& p, CliOptions& o) {
  CLI::App& app = p.app;
  app.set_version_flag("--version", "roadcrew " ROADCREW_VERSION, "Print the version and exit");
  // Common options may follow a command too: `roadcrew prefs get KEY --data-dir DIR`.
  app.fallthrough();
  app.require_subcommand(0, 1);

  app.add_option("--data-dir", o.dataDir, "The data folder (default $XDG_DATA_HOME/roadcrew)")->type_name("DIR");
  app.add_option("--settings", o.settingsFile, "The settings file (default settings.json in the data folder)")
      ->type_name("FILE");
  app.add_option("--seed", o.seed, "Seed of the game's random generator")->type_name("N");
  app.add_option("--remote-config", o.remoteConfig, "Fetch the remote configuration from this URL")->type_name("URL");
  app.add_option("--ads-sim", o.adsSim, "The simulated ad network's settings file")->type_name("FILE");
  app.add_flag("--verbose", o.verbose, "A development run: the log is never switched off");

  p.headless = app.add_flag("--headless", o.headless, "Run without a window on a simulated clock");
  p.scene = app.add_option("--scene", o.scene, "The scene to load (a name or a file; default Boot)")
                ->type_name("NAME");
  p.seconds = app.add_option("--seconds", o.seconds,
                             "How long to run (simulated time with --headless); with --autoplay the bound of "
                             "simulated time a level may take (default 600)")
                  ->check(kNonNegativeSeconds)
                  ->type_name("S");
  app.add_flag("--autoplay", o.autoplay, "The built-in player plays");
  p.mode = app.add_option("--mode", o.mode, "The mode to play (0 road, 1 bridge, 2 parking jam, 4 transport)")
               ->type_name("M");
  p.level = app.add_option("--level", o.level, "The level to play (0-based)")->type_name("L");
  p.mode->needs(p.level);
  p.level->needs(p.mode);
  p.mode->excludes(p.scene);
  p.level->excludes(p.scene);
  app.add_flag("--campaign", o.campaign, "With --autoplay: every level of every mode in order");
  p.screenshot =
      app.add_option("--screenshot", o.screenshot, "Save the window's picture (PNG) to FILE")->type_name("FILE");
  p.at = app.add_option("--at", o.at, "With --screenshot: the game time of the picture")
             ->check(kNonNegativeSeconds)
             ->type_name("SECONDS");
  p.at->needs(p.screenshot);
  p.screenshot->excludes(p.headless)->excludes(p.seconds);
  p.benchFrames = app.add_option("--bench-frames", o.benchFrames,
                                 "Draw N frames in the window as fast as it can, then print fps=X")
                      ->check(CLI::PositiveNumber)
                      ->type_name("N");
  p.benchFrames->excludes(p.headless)->excludes(p.screenshot)->excludes(p.seconds);
  p.quality = app.add_option("--quality", o.quality, "The quality level the window keeps, whatever the game's tuning picks (0-3)")
                  ->check(CLI::Range(0, 3))
                  ->excludes(p.headless)
                  ->type_name("Q");

  p.prefs = app.add_subcommand("prefs", "Read and change the store");
  p.prefs->require_subcommand(1);
  p.prefsList = p.prefs->add_subcommand("list", "Every key with its type and value");
  p.prefsGet = p.prefs->add_subcommand("get", "The value of a key (0 when absent)");
  p.prefsGet->add_option("KEY", o.prefs.key, "The key")->required()->type_name("");
  p.prefsSet = p.prefs->add_subcommand("set", "Store a value: an int, a float with a point or exponent, else a string");
  p.prefsSet->add_option("KEY", o.prefs.key, "The key")->required()->type_name("");
  p.prefsSet->add_option("VALUE", o.prefs.value, "The value")->required()->type_name("");
  auto* asInt = p.prefsSet->add_flag("--int", o.forceInt, "Store the value as an int");
  auto* asFloat = p.prefsSet->add_flag("--float", o.forceFloat, "Store the value as a float");
  auto* asString = p.prefsSet->add_flag("--string", o.forceString, "Store the value as a string");
  asInt->excludes(asFloat)->excludes(asString);
  asFloat->excludes(asString);

  p.notifications = app.add_subcommand("notifications", "The reminders that are pending");
  p.ads = app.add_subcommand("ads", "Master ad configuration tools");
  p.ads->require_subcommand(1);
  auto* check = p.adsCheck = p.ads->add_subcommand("check", "Validate a master ad configuration and list blocked placements");
  check->add_option("FILE", o.adsFile, "The configuration")->required()->type_name("");
  auto* lookup = p.adsLookup = p.ads->add_subcommand("lookup", "The placement the lookup returns, as JSON");
  lookup->add_option("FILE", o.adsFile, "The configuration")->required()->type_name("");
  lookup->add_option("--index", o.adsIndex, "The placement index (default -1: none)")->type_name("N");
  lookup->add_option("--name", o.adsName, "The placement name (default: none)")->type_name("S");
}

// The first thing asked for that this build cannot do yet, or empty.
std::string unavailable(const Parser& p, const CliOptions& o) {
#if !defined(ROADCREW_HAS_CLIENT)
  if (p.screenshot->count()) return "--screenshot";
  if (p.benchFrames->count()) return "--bench-frames";
#endif
  if (p.notifications->parsed()) return "notifications";
  return {};
}

bool displayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

int fail(int status, const std::string& reason) {
  std::cerr << "roadcrew: " << reason << '\n';
  return status;
}

// The data folder and the settings, with the command line's overrides; nothing and a reason on error.
std::optional<BootOptions> environment(const CliOptions& o, std::string& reason) {
  BootOptions boot;
  boot.seed = o.seed;
  boot.verbose = o.verbose;
  boot.dataDir = platform::resolveDataDir(o.dataDir, &reason);
  if (boot.dataDir.empty()) return std::nullopt;

  const bool named = !o.settingsFile.empty();
  auto load = platform::loadSettingsFile(named ? std::filesystem::path(o.settingsFile)
                                               : boot.dataDir / "settings.json",
                                         named);
  if (!load.ok()) {
    reason = load.errors.front();
    if (load.errors.size() > 1) reason += " (and " + std::to_string(load.errors.size() - 1) + " more)";
    return std::nullopt;
  }
  boot.settings = std::move(load.settings);
  if (!o.remoteConfig.empty()) boot.settings.remoteConfigUrl = o.remoteConfig;
  if (!o.adsSim.empty()) boot.settings.adsSimFile = std::filesystem::absolute(o.adsSim);
  if (!boot.settings.adsSimFile.empty()) {
    // A file the network could not run on is bad input, said before anything starts.
    const auto sim = platform::adsdk::loadSimSettingsFile(boot.settings.adsSimFile);
    if (!sim.ok()) {
      reason = sim.errors.front();
      if (sim.errors.size() > 1) reason += " (and " + std::to_string(sim.errors.size() - 1) + " more)";
      return std::nullopt;
    }
  }
  return boot;
}

int runPrefsCommand(const Parser& p, CliOptions& o, BootOptions options) {
  if (p.prefsList->parsed()) o.prefs.action = PrefsRequest::Action::List;
  else if (p.prefsGet->parsed()) o.prefs.action = PrefsRequest::Action::Get;
  else o.prefs.action = PrefsRequest::Action::Set;
  o.prefs.type = o.forceInt     ? ValueType::Int
                 : o.forceFloat ? ValueType::Float
                 : o.forceString ? ValueType::String
                                 : ValueType::Guess;
  Boot boot = bootstrap(options);
  if (!boot.storeOpened) return fail(kExitUsage, boot.storeMessage);
  // A file moved aside is worth knowing about even when the command itself succeeds.
  if (!boot.storeMessage.empty()) std::cerr << "roadcrew: " << boot.storeMessage << '\n';
  return runPrefs(boot.engine->module<platform::KeyValueStore>(), o.prefs, std::cout, std::cerr);
}

int runAutoplay(const Parser& p, const CliOptions& o, BootOptions options) {
  // The log would bury the result line; --verbose shows it.
  if (o.verbose) options.logSink = printLogLine;
  AutoplayRequest request;
  request.choice = {o.mode, o.level};
  if (p.seconds->count()) request.seconds = o.seconds;
  request.progressBar = isatty(STDERR_FILENO) == 1;
  if (o.campaign) {
    auto newEngine = [&] { return bootstrap(options).engine; };
    return runAutoplayCampaign(newEngine, request, std::cout, std::cerr);
  }
  Boot boot = bootstrap(options);
  return runAutoplayLevel(*boot.engine, request, std::cout, std::cerr);
}

int runGame(const Parser& p, const CliOptions& o, BootOptions options) {
  if (o.autoplay && (o.headless || o.campaign)) return runAutoplay(p, o, std::move(options));
  options.logSink = printLogLine;
  const bool level = p.mode->count() > 0;
#if defined(ROADCREW_HAS_CLIENT)
  if (!o.headless) {
    std::string why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    if (ClientWindowPtr window = displayPresent() ? openClientWindow(why) : nullptr) {
      ClientRequest request;
      if (p.scene->count()) request.scene = o.scene;
      if (p.seconds->count()) request.seconds = o.seconds;
      request.screenshot = o.screenshot;
      request.at = o.at;
      request.benchFrames = o.benchFrames;
      if (p.quality->count()) request.quality = o.quality;
      // A picture at a game time, or a benchmark's frames, must not depend on how fast this machine draws.
      options.simulatedClock = !request.screenshot.empty() || request.benchFrames > 0;
      Boot boot = bootstrap(options);
      std::optional<LevelChoice> played;
      if (level) played = LevelChoice{o.mode, o.level};
      if (played) request.scene = prepareLevelRun(*boot.engine, *played);
      NetworkAdDisplay ads(*boot.engine);
      request.ads = &ads;
      if (!o.autoplay) return runClient(*window, *boot.engine, request, std::cerr);
      // The built-in player in the window: the same taps and presses as headless, drawn as they happen;
      // the window stays on the result for a moment before it closes.
      constexpr double kResultShownSeconds = 3;
      AutoPlayer player(*boot.engine);
      const platform::Engine& engine = *boot.engine;
      const double bound = p.seconds->count() ? o.seconds : kDefaultAutoplaySeconds;
      request.seconds.reset();
      std::optional<double> endedAt;
      request.beforeTick = [&] {
        if (!endedAt) {
          player.step();
          if (player.outcome() != AutoPlayer::Outcome::Playing || engine.time().unscaledTime >= bound)
            endedAt = engine.time().unscaledTime;
        }
        return !endedAt || engine.time().unscaledTime < *endedAt + kResultShownSeconds;
      };
      const int status = runClient(*window, *boot.engine, request, std::cerr);
      if (!endedAt) return status;  // closed by hand, or a screenshot or benchmark run: no result to give
      return reportResult(player, played.value_or(LevelChoice{o.mode, o.level}), *endedAt, *boot.engine, std::cout);
    }
    if (p.screenshot->count()) return fail(kExitFailed, "--screenshot needs a window: " + why);
    if (p.benchFrames->count()) return fail(kExitFailed, "--bench-frames needs a window: " + why);
    std::cerr << "roadcrew: " << why << "; running headless\n";
  }
#endif
  if (o.autoplay) return runAutoplay(p, o, std::move(options));
  HeadlessRequest request;
  if (p.scene->count()) request.scene = o.scene;
  if (p.seconds->count()) request.seconds = o.seconds;
  Boot boot = bootstrap(options);
  if (level) request.scene = prepareLevelRun(*boot.engine, {o.mode, o.level});
  return runHeadless(*boot.engine, request, std::cerr);
}

}  // namespace

int runCli(int argc, char** argv) {
  Parser p;
  CliOptions o;
  defineOptions(p, o);
  try {
    p.app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return p.app.exit(e, std::cout, std::cerr);
  } catch (const CLI::CallForAllHelp& e) {
    return p.app.exit(e, std::cout, std::cerr);
  } catch (const CLI::CallForVersion& e) {
    return p.app.exit(e, std::cout, std::cerr);
  } catch (const CLI::ParseError& e) {
    // CLI11 says only that a subcommand is required; say which ones prefs takes.
    if (p.prefs->parsed() && !p.prefsList->parsed() && !p.prefsGet->parsed() && !p.prefsSet->parsed())
      return fail(kExitUsage, "prefs takes list, get KEY or set KEY VALUE (see --help)");
    return fail(kExitUsage, std::string(e.what()) + " (see --help)");
  }

  if (const auto what = unavailable(p, o); !what.empty())
    return fail(kExitUsage, what + " is not available in this build");
  const bool wantsGame = o.headless || p.scene->count() || p.seconds->count() || p.mode->count() || o.autoplay;
  if (p.prefs->parsed() && wantsGame)
    return fail(kExitUsage, "prefs does not take --headless, --scene, --seconds, --mode, --level or --autoplay");
  if (o.campaign && !o.autoplay) return fail(kExitUsage, "--campaign is played by the built-in player: add --autoplay");
  if (o.campaign && p.mode->count()) return fail(kExitUsage, "--campaign plays every level: leave out --mode and --level");
  if (o.autoplay && !o.campaign && !p.mode->count())
    return fail(kExitUsage, "--autoplay plays a level: give --mode M --level L, or --campaign");
  if (p.mode->count())
    if (const auto why = checkLevelChoice({o.mode, o.level}); !why.empty()) return fail(kExitUsage, why);
#if !defined(ROADCREW_HAS_CLIENT)
  if (!p.prefs->parsed() && !o.headless && displayPresent())
    return fail(kExitUsage, "this build has no desktop client; run with --headless");
#endif

  // The ad tools read one file and need no data folder.
  if (p.adsCheck->parsed()) return runAdsCheck(o.adsFile, std::cout, std::cerr);
  if (p.adsLookup->parsed()) return runAdsLookup(o.adsFile, o.adsIndex, o.adsName, std::cout, std::cerr);

  std::string reason;
  auto options = environment(o, reason);
  if (!options) return fail(kExitUsage, reason);
  if (p.prefs->parsed()) return runPrefsCommand(p, o, std::move(*options));
  return runGame(p, o, std::move(*options));
}

}  // namespace app
