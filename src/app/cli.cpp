#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <unistd.h>
#include <utility>

#include "app/autoplay.h"
#include "app/bootstrap.h"
#include "app/data_folder_lock.h"
#include "app/exit_codes.h"
#include "app/headless.h"
#include "app/interrupt.h"
#include "app/unknown_option.h"
#include "app/level_run.h"
#include "app/notifications_command.h"
#include "app/ads_command.h"
#include "app/prefs_command.h"
#include "app/replay/replay_run.h"
#include "platform/engine/app.h"
#include "platform/services/local_notifications.h"
#include "core/game_modes.h"
#include "core/progress_keys.h"
#include "platform/store/kv_store.h"

#if defined(ROADCREW_HAS_CLIENT)
#include "app/client/client.h"
#include "app/client/network_ad_display.h"
#include "platform/adsdk/ad_network_module.h"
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
  int repeat = 1;
  std::string screenshot;
  double at = 0;
  int benchFrames = 0;
  int quality = -1;
  std::string record;
  std::string replay;
  bool force = false;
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
  CLI::Option* record = nullptr;
  CLI::Option* replay = nullptr;
  CLI::Option* force = nullptr;
  CLI::Option* repeat = nullptr;
  CLI::App* prefs = nullptr;
  CLI::App* prefsList = nullptr;
  CLI::App* prefsGet = nullptr;
  CLI::App* prefsSet = nullptr;
  CLI::App* prefsDelete = nullptr;
  CLI::App* notifications = nullptr;
  CLI::App* ads = nullptr;
  CLI::App* adsCheck = nullptr;
  CLI::App* adsLookup = nullptr;
};

// A day of game time: a headless run that long is already far past any level's bound.
constexpr double kMaxSeconds = 86400;

CLI::Validator secondsValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end && end != text.c_str() && *end == '\0' && std::isfinite(v) && v >= 0 && v <= kMaxSeconds) return "";
        return "expected a number of seconds from 0 to 86400 (a day)";
      },
      "");
}

// A whole number in [low, high]; the message says the range in words.
CLI::Validator wholeNumberValidator(long long low, long long high, const std::string& what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        long long v = 0;
        const char* first = text.data() + (text.starts_with('+') ? 1 : 0);
        const auto res = std::from_chars(first, text.data() + text.size(), v);
        if (res.ec == std::errc() && res.ptr == text.data() + text.size() && first != res.ptr && v >= low && v <= high)
          return "";
        return "expected " + what + " from " + std::to_string(low) + " to " + std::to_string(high);
      },
      "");
}

void defineOptions(Parser& p, CliOptions& o) {
  CLI::App& app = p.app;
  app.set_version_flag("--version", "roadcrew " ROADCREW_VERSION, "Print the version and exit");
  // Common options may follow a command too: `roadcrew prefs get KEY --data-dir DIR`.
  app.fallthrough();
  app.require_subcommand(0, 1);

  app.add_option("--data-dir", o.dataDir, "The data folder (default $XDG_DATA_HOME/roadcrew)")->type_name("DIR");
  app.add_option("--settings", o.settingsFile, "The settings file (default settings.json in the data folder)")
      ->type_name("FILE");
  app.add_option("--seed", o.seed, "Seed of the game's random generator")
      ->check(wholeNumberValidator(0, INT64_MAX, "a whole number"))
      ->type_name("N");
  app.add_option("--remote-config", o.remoteConfig, "Fetch the remote configuration from this http or https URL")
      ->type_name("URL");
  app.add_option("--ads-sim", o.adsSim, "The simulated ad network's settings file (a JSON object)")->type_name("FILE");
  app.add_flag("--verbose", o.verbose, "A development run: the game's log is printed and never switched off");

  p.headless = app.add_flag("--headless", o.headless, "Run without a window on a simulated clock");
  p.scene = app.add_option("--scene", o.scene,
                           "The scene to load (a name from content/scenes or a .json file; default Boot); "
                           "the run prints its log")
                ->type_name("NAME");
  p.seconds = app.add_option("--seconds", o.seconds,
                             "How long to run: simulated time with --headless (every headless run stops at "
                             "600 s without it), real time in a window; with --autoplay the bound of simulated "
                             "time a level may take (default 600)")
                  ->check(secondsValidator())
                  ->type_name("S");
  app.add_flag("--autoplay", o.autoplay, "The built-in player plays");
  p.mode = app.add_option("--mode", o.mode, "The mode to play: " + core::modeListText())
               ->type_name("M");
  p.level = app.add_option("--level", o.level, "The level to play (0-based)")
                ->type_name("L");
  p.mode->needs(p.level);
  p.level->needs(p.mode);
  p.mode->excludes(p.scene);
  p.level->excludes(p.scene);
  app.add_flag("--campaign", o.campaign, "With --autoplay: every level of every mode in order, headless");
  p.repeat = app.add_option("--repeat", o.repeat,
                            "With --campaign: play it N times in one process, saying the memory at each round's "
                            "start and end")
                 ->check(CLI::Range(1, 1000))
                 ->type_name("N");
  p.screenshot =
      app.add_option("--screenshot", o.screenshot, "Save the window's picture (PNG) to FILE")->type_name("FILE");
  p.at = app.add_option("--at", o.at, "With --screenshot: the game time of the picture")
             ->check(secondsValidator())
             ->type_name("SECONDS");
  p.at->needs(p.screenshot);
  p.screenshot->excludes(p.headless)->excludes(p.seconds);
  p.benchFrames = app.add_option("--bench-frames", o.benchFrames,
                                 "Draw N frames in the window as fast as it can, then print fps=X")
                      ->check(wholeNumberValidator(1, 1000000, "a number of frames"))
                      ->type_name("N");
  p.benchFrames->excludes(p.headless)->excludes(p.screenshot)->excludes(p.seconds);
  p.quality = app.add_option("--quality", o.quality, "The quality level the window keeps, whatever the game's tuning picks (0-3)")
                  ->check(wholeNumberValidator(0, 3, "a quality level"))
                  ->excludes(p.headless)
                  ->type_name("Q");

  p.record = app.add_option("--record", o.record,
                             "Write the run's inputs and state, frame by frame, to FILE (docs/replay.md)")
                 ->type_name("FILE");
  p.replay = app.add_option("--replay", o.replay,
                            "Play a recorded run again, on a fresh store, stopping at the first divergence")
                 ->type_name("FILE");
  p.force = app.add_flag("--force", o.force, "With --replay: replay a recording of another version or content");
  p.record->excludes(p.replay);

  p.prefs = app.add_subcommand("prefs", "Read and change the store");
  p.prefs->require_subcommand(1);
  p.prefsList = p.prefs->add_subcommand("list", "Every key with its type and value (\\, tab, newline escaped)");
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
  p.prefsDelete = p.prefs->add_subcommand("delete", "Remove a key");
  p.prefsDelete->add_option("KEY", o.prefs.key, "The key")->required()->type_name("");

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
  return {};
}

// A replay takes its run from the recording: an option that says what to run, or on what, would be
// ignored or would make it another run.
std::string replayFault(const Parser& p) {
  if (p.force->count() && !p.replay->count()) return "--force goes with --replay FILE";
  if (!p.replay->count()) {
    if (p.record->count() && p.benchFrames->count())
      return "--bench-frames is a benchmark, not a run to record: leave out --record";
    return {};
  }
  for (const CLI::Option* opt : p.app.get_options()) {
    const std::string& name = opt->get_name();
    if (!opt->count() || name == "--replay" || name == "--force" || name == "--headless" || name == "--verbose" ||
        name == "--screenshot" || name == "--at")
      continue;
    return "--replay plays the run the recording holds, on a fresh store of its own: leave out " + name;
  }
  return {};
}

// Why the command line cannot do what it says (an empty value, options that do nothing together); empty
// when it can. Each rule is one line of the reason.
std::string usageFault(const Parser& p, const CliOptions& o) {
  for (const CLI::Option* opt : p.app.get_options()) {
    if (!opt->count() || opt->get_expected_min() == 0) continue;
    for (const std::string& value : opt->results())
      if (value.empty()) return opt->get_name() + ": the value is empty";
  }
  if (const std::string_view shot = o.screenshot; !shot.empty()) {
    std::string ext = std::filesystem::path(shot).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".png") return "--screenshot " + o.screenshot + ": the picture is written as PNG only: name a .png file";
  }
  if (p.prefs->parsed() || p.notifications->parsed()) {
    // The store is all a prefs or notifications command touches: an option of the game would do nothing.
    for (const CLI::Option* opt : p.app.get_options())
      if (opt->count() && opt->get_name() != "--data-dir" && opt->get_name() != "--verbose")
        return std::string(p.prefs->parsed() ? "prefs reads and changes" : "notifications reads") +
               " the store only: leave out " + opt->get_name();
    return {};
  }
  if (p.ads->parsed()) {
    // The ad tools read the one file they are given: an option of the game would do nothing.
    for (const CLI::Option* opt : p.app.get_options())
      if (opt->count() && opt->get_name() != "--data-dir" && opt->get_name() != "--verbose")
        return "ads reads the configuration file only: leave out " + opt->get_name();
    return {};
  }
  if (const auto why = replayFault(p); !why.empty()) return why;
  if (o.campaign && !o.autoplay) return "--campaign is played by the built-in player: add --autoplay";
  if (o.campaign && p.mode->count()) return "--campaign plays every level: leave out --mode and --level";
  if (p.repeat->count() && !o.campaign) return "--repeat repeats the campaign: add --autoplay --campaign";
  for (const CLI::Option* windowOnly : {p.screenshot, p.benchFrames, p.quality})
    if (o.campaign && windowOnly->count())
      return "--campaign plays headless, without a window: leave out " + windowOnly->get_name();
  if (const auto what = unavailable(p, o); !what.empty()) return what + " is not available in this build";
  if (o.autoplay && !o.campaign && !p.mode->count())
    return "--autoplay plays a level: give --mode M --level L, or --campaign";
  if (p.mode->count())
    if (auto why = checkLevelChoice({o.mode, o.level}); !why.empty()) return why;
#if !defined(ROADCREW_HAS_CLIENT)
  if (!o.headless && !o.campaign) return "this build has no desktop client; run with --headless";
#endif
  return {};
}

#if defined(ROADCREW_HAS_CLIENT)
bool displayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}
#endif

int fail(int status, const std::string& reason) {
  std::cerr << "roadcrew: " << reason << '\n';
  return status;
}

// The ad inputs a game run names, checked where they were given.
std::string adsInputFault(const CliOptions& o, const std::filesystem::path& settingsFile,
                          const platform::Settings& settings) {
  const platform::AdsInputFaults faults = platform::checkAdsInputs(settings);
  if (!faults.remoteConfigUrl.empty())
    return (o.remoteConfig.empty() ? settingsFile.string() + ": /remote_config_url" : std::string("--remote-config")) +
           ": " + faults.remoteConfigUrl;
  if (!faults.adsSimFile.empty())
    return (o.adsSim.empty() ? settingsFile.string() + ": /ads_sim_file" : std::string("--ads-sim")) + ": " +
           faults.adsSimFile;
  return {};
}

// The data folder, and for a game run the settings with the command line's overrides; nothing and a
// reason on error. A prefs command reads no settings: a broken settings file never keeps the store out
// of reach.
std::optional<BootOptions> environment(const CliOptions& o, bool gameRun, bool onlyReads, std::string& reason,
                                      std::filesystem::path& nothingStoredIn) {
  BootOptions boot;
  boot.seed = o.seed;
  boot.verbose = o.verbose;
  boot.dataDir = platform::resolveDataDir(o.dataDir, &reason, !onlyReads);
  if (boot.dataDir.empty()) return std::nullopt;
  if (onlyReads) {
    // Reading creates nothing: with no store yet, what an empty store holds is the answer.
    std::error_code ec;
    if (!std::filesystem::exists(boot.dataDir / "prefs.sqlite", ec)) nothingStoredIn = std::exchange(boot.dataDir, {});
  }
  if (!gameRun) return boot;

  const bool named = !o.settingsFile.empty();
  const std::filesystem::path settingsFile = named ? std::filesystem::path(o.settingsFile) : boot.dataDir / "settings.json";
  auto load = platform::loadSettingsFile(settingsFile, named);
  if (!load.ok()) {
    reason = load.errors.front();
    if (load.errors.size() > 1) reason += " (and " + std::to_string(load.errors.size() - 1) + " more)";
    return std::nullopt;
  }
  boot.settings = std::move(load.settings);
  if (!o.remoteConfig.empty()) boot.settings.remoteConfigUrl = o.remoteConfig;
  if (!o.adsSim.empty()) boot.settings.adsSimFile = std::filesystem::absolute(o.adsSim);
  reason = adsInputFault(o, settingsFile, boot.settings);
  if (!reason.empty()) return std::nullopt;
  return boot;
}

std::string folderInUse(const std::filesystem::path& dataDir, const std::string& holder) {
  return "the data folder " + dataDir.string() + " is in use by " + holder;
}

// Said once a reading command has answered from an empty store, since no store is there yet.
int saidNothingStored(int status, const std::filesystem::path& dir) {
  if (status == kExitOk && !dir.empty()) std::cerr << "roadcrew: no progress stored in " << dir.string() << " yet\n";
  return status;
}

int runPrefsCommand(const Parser& p, CliOptions& o, BootOptions options, const std::filesystem::path& nothingStoredIn) {
  using Action = PrefsRequest::Action;
  o.prefs.action = p.prefsList->parsed()  ? Action::List
                   : p.prefsGet->parsed() ? Action::Get
                   : p.prefsSet->parsed() ? Action::Set
                                          : Action::Delete;
  o.prefs.type = o.forceInt     ? ValueType::Int
                 : o.forceFloat ? ValueType::Float
                 : o.forceString ? ValueType::String
                                 : ValueType::Guess;
  // A game keeps its own copy of the store and writes its keys back from it: a change made under it would
  // be overwritten or mixed with the game's. Reads need no lock.
  DataFolderLock lock;
  if (o.prefs.action == Action::Set || o.prefs.action == Action::Delete) {
    const std::string command = std::string("prefs ") + (o.prefs.action == Action::Set ? "set" : "delete") + ": ";
    std::string message;
    switch (lock.acquire(options.dataDir, message)) {
      case DataFolderLock::Result::InUse:
        return fail(kExitUsage, command + folderInUse(options.dataDir, message) +
                                    ", which would overwrite the change: quit the game first");
      case DataFolderLock::Result::Refused: return fail(kExitUsage, command + message);
      // The store refuses the write itself, and says so.
      case DataFolderLock::Result::ReadOnly:
      case DataFolderLock::Result::Held: break;
    }
  }
  const bool inMemory = options.dataDir.empty();  // nothing stored yet: an empty store answers
  Boot boot = bootstrap(options);
  if (!boot.storeOpened && !inMemory) return fail(kExitUsage, boot.storeMessage);
  // A file moved aside is worth knowing about even when the command itself succeeds.
  if (!boot.storeMessage.empty()) std::cerr << "roadcrew: " << boot.storeMessage << '\n';
  return saidNothingStored(runPrefs(boot.engine->module<platform::KeyValueStore>(), o.prefs, std::cout, std::cerr),
                           nothingStoredIn);
}

int runNotificationsCommand(BootOptions options, const std::filesystem::path& nothingStoredIn) {
  const bool inMemory = options.dataDir.empty();  // nothing stored yet: an empty store answers
  Boot boot = bootstrap(options);
  if (!boot.storeOpened && !inMemory) return fail(kExitUsage, boot.storeMessage);
  return saidNothingStored(runNotifications(boot.engine->module<platform::LocalNotifications>(), std::cout),
                           nothingStoredIn);
}

// An engine for a game run. What happened to the store is said at once: a file moved aside, a store that
// could not be opened or cannot be written (the run plays on with its progress in memory), and later the
// first write the file refuses. The log is wired after the store opens, so each notice is said once.
Boot bootGame(BootOptions options) {
  const platform::Log::Sink sink = std::move(options.logSink);
  options.logSink = nullptr;
  Boot boot = bootstrap(options);
  auto& store = boot.engine->module<platform::KeyValueStore>();
  constexpr const char* kNotKept = "; this run's progress is not kept";
  if (!boot.storeOpened) std::cerr << "roadcrew: " << boot.storeMessage << kNotKept << '\n';
  else if (!boot.storeMessage.empty()) std::cerr << "roadcrew: " << boot.storeMessage << '\n';
  // A printed log says every refused write itself.
  if (store.keepsWrites() && !sink)
    store.setWriteFailureHandler([](const std::string& text) { std::cerr << "roadcrew: " << text << kNotKept << '\n'; });
  boot.engine->log().setSink(sink);
  boot.engine->module<InterruptWatch>();
  return boot;
}

// What the command line asks of a run, as its recording keeps it.
replay::RunHeader recordedCommand(const Parser& p, const CliOptions& o, bool window) {
  replay::RunHeader h;
  using Kind = replay::RunHeader::Kind;
  h.kind = o.campaign ? Kind::Campaign : p.mode->count() ? Kind::Level : Kind::Scene;
  h.mode = o.mode;
  h.level = o.level;
  if (h.kind == Kind::Scene) {
    h.scene = p.scene->count() ? o.scene : window ? std::string(kBootScene) : firstScene();
    // A scene file is found again wherever the replay runs from.
    if (h.scene.ends_with(".json")) h.scene = std::filesystem::absolute(h.scene).string();
  }
  h.autoplay = o.autoplay;
  h.window = window;
  if (p.seconds->count()) h.seconds = o.seconds;
  if (p.quality->count()) h.quality = o.quality;
  return h;
}

// A run that would have succeeded fails when its progress was not kept.
int keptOrFailed(int status, platform::Engine& engine) {
  return status == kExitOk && !progressKept(engine) ? kExitFailed : status;
}

int runAutoplay(const Parser& p, const CliOptions& o, BootOptions options, replay::RunRecording& recording) {
  // The log would bury the result line; --verbose shows it.
  if (o.verbose) options.logSink = printLogLine;
  AutoplayRequest request;
  request.choice = {o.mode, o.level};
  if (p.seconds->count()) request.seconds = o.seconds;
  request.progressBar = isatty(STDERR_FILENO) == 1;
  request.rounds = o.repeat;
  if (o.campaign) {
    auto newEngine = [&] {
      auto engine = bootGame(options).engine;
      recording.start(*engine);
      return engine;
    };
    if (recording) request.atEnd = [&](platform::Engine& engine) { recording.finish(engine); };
    return recording.end(runAutoplayCampaign(newEngine, request, recording.out(), std::cerr));
  }
  Boot boot = bootGame(options);
  recording.start(*boot.engine);
  const int status = runAutoplayLevel(*boot.engine, request, recording.out(), std::cerr);
  recording.finish(*boot.engine);
  return recording.end(status);
}

// A level the content cannot play is bad input, said before anything runs or is stored.
int refuseUnbuiltLevel(const Parser& p, const CliOptions& o, platform::Engine& engine) {
  if (!p.mode->count()) return kExitOk;
  const std::string why = checkLevelBuilt(engine, {o.mode, o.level});
  return why.empty() ? kExitOk : fail(kExitUsage, why);
}

int runGame(const Parser& p, const CliOptions& o, BootOptions options) {
  replay::RunRecording recording;
  if (p.record->count()) {
    std::string error;
    recording.writer = replay::createRecording(o.record, error);
    if (!recording.writer) return fail(kExitUsage, "--record: " + error);
    recording.header = recordedCommand(p, o, !o.headless && !o.campaign);
  }
  if (o.autoplay && (o.headless || o.campaign)) return runAutoplay(p, o, std::move(options), recording);
  // A game run prints its log only with --verbose; a --scene run is there for its log.
  if (o.verbose || p.scene->count()) options.logSink = printLogLine;
  const bool level = p.mode->count() > 0;
#if defined(ROADCREW_HAS_CLIENT)
  if (!o.headless) {
    std::string why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    ClientWindowPtr window = displayPresent() ? openClientWindow(why) : nullptr;
    if (!window) {
      if (p.screenshot->count()) return fail(kExitUsage, "--screenshot needs a window: " + why);
      if (p.benchFrames->count()) return fail(kExitUsage, "--bench-frames needs a window: " + why);
      return fail(kExitUsage, why + ": the runs that need none are --headless --autoplay --campaign and "
                                    "--headless --autoplay --mode M --level L");
    }
    ClientRequest request;
    if (p.scene->count()) request.scene = o.scene;
    if (p.seconds->count()) request.seconds = o.seconds;
    request.screenshot = o.screenshot;
    request.at = o.at;
    request.benchFrames = o.benchFrames;
    if (p.quality->count()) request.quality = o.quality;
    // A picture at a game time, or a benchmark's frames, must not depend on how fast this machine draws;
    // nor may a recorded run, which the simulated clock keeps to the wall clock's pace.
    options.simulatedClock = !request.screenshot.empty() || request.benchFrames > 0 || recording;
    request.paced = static_cast<bool>(recording) && request.screenshot.empty();
    Boot boot = bootGame(options);
    recording.start(*boot.engine);
    // A player's run opens links as the real clock's does.
    if (recording) boot.engine->module<platform::AppModule>().setSpawner(platform::spawnDetached);
    if (const int refused = refuseUnbuiltLevel(p, o, *boot.engine)) return refused;
    std::optional<LevelChoice> played;
    if (level) played = LevelChoice{o.mode, o.level};
    if (played) request.scene = prepareLevelRun(*boot.engine, *played);
    const int coinsBefore = boot.engine->module<platform::KeyValueStore>().getInt(core::keys::TotalCoins);
    NetworkAdDisplay ads(*boot.engine);
    request.ads = &ads;
    // In a window a full-screen ad stays up until its close button is pressed, by a person or the built-in
    // player, even on the simulated clock of a screenshot: the picture shows what a player would see.
    boot.engine->module<platform::adsdk::AdNetworkModule>().setAutoClose(false);
    if (!o.autoplay) {
      const int status = keptOrFailed(runClient(*window, *boot.engine, request, std::cerr), *boot.engine);
      recording.finish(*boot.engine);
      return recording.end(status);
    }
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
    // Closed by hand, or a screenshot or benchmark run: no result to give.
    const int result =
        !endedAt ? keptOrFailed(status, *boot.engine)
                 : reportResult(player, {played.value_or(LevelChoice{o.mode, o.level}), *endedAt, bound, coinsBefore},
                                *boot.engine, recording.out(), std::cerr);
    recording.finish(*boot.engine);
    return recording.end(result);
  }
#endif
  HeadlessRequest request;
  request.scene = p.scene->count() ? o.scene : firstScene();
  if (p.seconds->count()) request.seconds = o.seconds;
  Boot boot = bootGame(options);
  recording.start(*boot.engine);
  if (const int refused = refuseUnbuiltLevel(p, o, *boot.engine)) return refused;
  if (level) request.scene = prepareLevelRun(*boot.engine, {o.mode, o.level});
  const int status = keptOrFailed(runHeadless(*boot.engine, request, std::cerr), *boot.engine);
  recording.finish(*boot.engine);
  return recording.end(status);
}

// `--replay FILE`: the recorded run again, headless as fast as the machine goes or in the window at the
// recorded pace. It reads no settings and touches no data folder of the player's.
int runReplay(const CliOptions& o) {
  std::string error;
  auto read = replay::readRecording(o.replay, error);
  if (!read) return fail(kExitUsage, error);
  const auto recording = std::make_shared<const replay::Recording>(std::move(*read));
  if (const std::string why = replay::replayMismatch(*recording, findContentDir()); !why.empty()) {
    if (!o.force)
      return fail(kExitUsage, o.replay + ": " + why +
                                  ", so its replay would be another game (--force replays it anyway and names "
                                  "where it diverges)");
    std::cerr << "roadcrew: " << o.replay << ": " << why << "; replaying it anyway (--force)\n";
  }
  BootOptions base;
  base.verbose = o.verbose;
  if (o.verbose) base.logSink = printLogLine;
  auto boot = replay::bootReplay(recording, base, error);
  if (!boot) return fail(kExitUsage, error);
  if (o.headless) return replay::replayHeadless(*boot, *recording, std::cout, std::cerr);
#if defined(ROADCREW_HAS_CLIENT)
  std::string why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  ClientWindowPtr window = displayPresent() ? openClientWindow(why) : nullptr;
  if (!window) return fail(kExitUsage, "--replay without --headless plays in a window: " + why);
  platform::Engine& engine = *boot->boot.engine;
  ClientRequest request;
  request.scene = replay::prepareReplay(engine, *recording, std::cerr);
  if (request.scene.empty()) return kExitUsage;
  request.screenshot = o.screenshot;
  request.at = o.at;
  request.paced = request.screenshot.empty();
  request.quality = recording->header.quality;
  NetworkAdDisplay ads(engine);
  request.ads = &ads;
  const replay::RunReplayer& replayer = *boot->replayer;
  request.beforeTick = [&] { return !replayer.done() && !replayer.diverged(); };
  const int status = runClient(*window, engine, request, std::cerr);
  // A picture of the replay ends it where the picture is taken.
  if (status != kExitOk || (!request.screenshot.empty() && !replayer.diverged())) return status;
  return replay::replayVerdict(*boot, *recording, std::cout, std::cerr);
#else
  return fail(kExitUsage, "this build has no desktop client; replay with --headless");
#endif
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
    // CLI11 says only that a subcommand is required; say which ones the command takes.
    if (p.prefs->parsed() && !p.prefsList->parsed() && !p.prefsGet->parsed() && !p.prefsSet->parsed() &&
        !p.prefsDelete->parsed())
      return fail(kExitUsage, "prefs takes list, get KEY, set KEY VALUE or delete KEY (see --help)");
    if (p.ads->parsed() && !p.adsCheck->parsed() && !p.adsLookup->parsed())
      return fail(kExitUsage, "ads takes check FILE or lookup FILE [--index N] [--name S] (see --help)");
    if (const std::string why = unknownOption(p.app, argc, argv); !why.empty()) return fail(kExitUsage, why);
    return fail(kExitUsage, std::string(e.what()) + " (see --help)");
  }

  if (const auto why = usageFault(p, o); !why.empty()) return fail(kExitUsage, why);
  if (p.replay->count()) return runReplay(o);
  // The ad tools read one file and need no data folder.
  if (p.adsCheck->parsed()) return runAdsCheck(o.adsFile, std::cout, std::cerr);
  if (p.adsLookup->parsed()) return runAdsLookup(o.adsFile, o.adsIndex, o.adsName, std::cout, std::cerr);
  const bool gameRun = !p.prefs->parsed() && !p.notifications->parsed();
  std::string reason;
  if (gameRun && findContentDir(&reason).empty()) return fail(kExitUsage, reason);
  const bool onlyReads = p.prefsList->parsed() || p.prefsGet->parsed() || p.notifications->parsed();
  std::filesystem::path nothingStoredIn;
  auto options = environment(o, gameRun, onlyReads, reason, nothingStoredIn);
  if (!options) return fail(kExitUsage, reason);
  if (p.notifications->parsed()) return runNotificationsCommand(std::move(*options), nothingStoredIn);
  if (!gameRun) return runPrefsCommand(p, o, std::move(*options), nothingStoredIn);

  DataFolderLock lock;
  std::string message;
  switch (lock.acquire(options->dataDir, message)) {
    case DataFolderLock::Result::InUse:
      return fail(kExitUsage, folderInUse(options->dataDir, message) +
                                  ": one game runs per data folder (--data-dir DIR gives another)");
    case DataFolderLock::Result::Refused: return fail(kExitUsage, message);
    case DataFolderLock::Result::ReadOnly: std::cerr << "roadcrew: " << message << '\n'; break;
    case DataFolderLock::Result::Held: break;
  }
  // Ctrl-C and SIGTERM end a game run at the end of its frame, with what it stored kept.
  catchInterrupts();
  const int status = runGame(p, o, std::move(*options));
  if (!interruptSignal() || status == interruptedStatus()) return status;
  return fail(interruptedStatus(),
              std::string("interrupted (") + interruptName() + "); the progress stored so far is kept");
}

}  // namespace app
