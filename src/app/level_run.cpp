#include "app/level_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/autoplay.h"
#include "app/bootstrap.h"
#include "app/exit_codes.h"
#include "app/headless.h"
#include "ads/remote_config_initialize.h"
#include "platform/services/remote_config.h"
#include "core/progress_keys.h"
#include "platform/engine/asset.h"
#include "platform/engine/app.h"
#include "platform/store/kv_store.h"

namespace app {

namespace {

constexpr int kParkingJamLevels = 30;

// The run's state on one terminal line, redrawn in place.
class ProgressBar {
 public:
  ProgressBar(std::ostream& err, bool redraw, double seconds) : err_(err), redraw_(redraw), seconds_(seconds) {}
  ~ProgressBar() { finish(); }

  void show(double simSeconds, std::string_view activity, int coins) {
    if (!redraw_) {
      // Not a terminal: a plain line whenever the player turns to something else.
      if (activity == lastActivity_) return;
      lastActivity_ = activity;
      char line[96];
      std::snprintf(line, sizeof line, "roadcrew: %.1f s: %.*s\n", simSeconds, static_cast<int>(activity.size()),
                    activity.data());
      err_ << line << std::flush;
      return;
    }
    // A bar redrawn a few times a second of real time is plenty to watch; headless frames come far faster.
    const auto now = std::chrono::steady_clock::now();
    if (drawn_ && activity == lastActivity_ && now - lastDraw_ < std::chrono::milliseconds(100)) return;
    lastDraw_ = now;
    lastActivity_ = activity;
    drawn_ = true;
    constexpr int kWidth = 30;
    const double share = seconds_ > 0 ? std::clamp(simSeconds / seconds_, 0.0, 1.0) : 1.0;
    const int filled = static_cast<int>(share * kWidth);
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '-';
    bar[kWidth] = '\0';
    char line[160];
    std::snprintf(line, sizeof line, "\r[%s] %6.1f/%.0f s  %-10.*s coins %d\033[K", bar, simSeconds, seconds_,
                  static_cast<int>(activity.size()), activity.data(), coins);
    err_ << line << std::flush;
  }

  void finish() {
    if (redraw_ && drawn_) err_ << '\n' << std::flush;
    drawn_ = false;
  }

 private:
  std::ostream& err_;
  bool redraw_;
  double seconds_;
  bool drawn_ = false;
  std::string_view lastActivity_;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace

std::string checkLevelChoice(const LevelChoice& choice) {
  using core::GameMode;
  const auto mode = static_cast<GameMode>(choice.mode);
  if (mode != GameMode::Road && mode != GameMode::Bridge && mode != GameMode::ParkingJam && mode != GameMode::Transport)
    return "--mode " + std::to_string(choice.mode) + ": the modes are 0 (road), 1 (bridge), 2 (parking jam) and 4 (transport)";
  const int levels = mode == GameMode::ParkingJam ? kParkingJamLevels : core::kLevelsPerMode;
  if (choice.level < 0 || choice.level >= levels)
    return "--level " + std::to_string(choice.level) + ": mode " + std::to_string(choice.mode) + " has levels 0 to " +
           std::to_string(levels - 1);
  return {};
}

const char* gameplaySceneForMode(int mode) {
  switch (static_cast<core::GameMode>(mode)) {
    case core::GameMode::Transport: return "city_TransportMode";
    case core::GameMode::ParkingJam: return "Game";
    default: return "city__";
  }
}

void runBootStep(platform::Engine& engine) {
  if (!engine.loadSceneNow(kBootScene)) {
    engine.log().error(std::string("the level runs without ads: the boot scene ") + kBootScene + " didn't load");
    return;
  }
  auto* boot = engine.findObjectOfType<ads::RemoteConfigInitialize>();
  if (!boot) return;
  // The level is the run's next scene, not the front end.
  boot->nextScene.clear();
  // Each step has its own time limit; this bound only keeps a broken boot scene from holding the run.
  const double bound = engine.time().unscaledTime + platform::RemoteConfig::kFetchSeconds + 30;
  const platform::Ref<ads::RemoteConfigInitialize> watched(boot);
  while (watched && !watched->finished() && engine.time().unscaledTime < bound) engine.tick();
}

void installInterimStartup(platform::Engine& engine) {
  engine.setSceneSource([source = engine.sceneSource()](platform::Engine& e, const std::string& name,
                                                        std::string& error) -> platform::Engine::SceneBuilder {
    if (name == kStartupScene) {
      if (const auto choice = interimStartLevel(e)) {
        e.log().info("no front end yet (no scene " + std::string(kStartupScene) + "): playing road level " +
                     std::to_string(choice->level));
        prepareLevelStore(e, *choice);
        return source(e, gameplaySceneForMode(choice->mode), error);
      }
    }
    return source(e, name, error);
  });
}

void prepareLevelStore(platform::Engine& engine, const LevelChoice& choice) {
  namespace keys = core::keys;
  auto& store = engine.module<platform::KeyValueStore>();
  for (const char* unlock : {keys::LevelLock, keys::Mode2LevelLock, keys::Mode4LevelLock})
    if (store.getInt(unlock) == 0) store.setInt(unlock, 1);
  store.setInt(keys::SelectedMode, choice.mode);
  store.setInt(keys::CurrentLevel, choice.level);
  if (static_cast<core::GameMode>(choice.mode) == core::GameMode::ParkingJam) store.setInt(keys::Level, choice.level);
}

const char* prepareLevelRun(platform::Engine& engine, const LevelChoice& choice) {
  runBootStep(engine);
  prepareLevelStore(engine, choice);
  return gameplaySceneForMode(choice.mode);
}

int reportResult(const AutoPlayer& player, const LevelChoice& choice, double simSeconds, platform::Engine& engine,
                 std::ostream& out) {
  const char* result = player.outcome() == AutoPlayer::Outcome::Won      ? "won"
                       : player.outcome() == AutoPlayer::Outcome::Failed ? "failed"
                                                                        : "timeout";
  char line[160];
  std::snprintf(line, sizeof line, "result: %s mode=%d level=%d sim_seconds=%.1f coins=%d\n", result, choice.mode,
                choice.level, simSeconds, engine.module<platform::KeyValueStore>().getInt(core::keys::TotalCoins));
  out << line << std::flush;
  return player.outcome() == AutoPlayer::Outcome::Won ? kExitOk : kExitFailed;
}

int runAutoplayLevel(platform::Engine& engine, const AutoplayRequest& request, std::ostream& out, std::ostream& err) {
  if (!loadStartScene(engine, prepareLevelRun(engine, request.choice), err)) return kExitUsage;
  AutoPlayer player(engine);
  const auto& store = engine.module<platform::KeyValueStore>();
  const auto& app = engine.module<platform::AppModule>();
  ProgressBar progress(err, request.progressBar, request.seconds);
  auto simSeconds = [&] { return engine.time().unscaledTime; };
  while (player.outcome() == AutoPlayer::Outcome::Playing && simSeconds() < request.seconds &&
         !engine.stopRequested() && !app.quitRequested()) {
    player.step();
    engine.tick();
    progress.show(simSeconds(), player.activity(), store.getInt(core::keys::TotalCoins));
  }
  player.step();  // a result panel that came up in the last frame still counts
  progress.show(simSeconds(), player.activity(), store.getInt(core::keys::TotalCoins));
  progress.finish();

  return reportResult(player, request.choice, simSeconds(), engine, out);
}

namespace {

bool sceneFileExists(const std::string& name) {
  std::error_code ec;
  return std::filesystem::exists(findContentDir() / "scenes" / (name + ".json"), ec);
}

// Whether the content holds the level, so a campaign knows where a mode ends.
bool levelExists(platform::Engine& engine, const LevelChoice& choice) {
  if (static_cast<core::GameMode>(choice.mode) == core::GameMode::ParkingJam)
    return sceneFileExists(gameplaySceneForMode(choice.mode));
  const std::string path = core::levelPathPrefixForMode(choice.mode) + std::to_string(choice.level + 1);
  std::string ignored;
  return engine.assets().findTemplate(path, &ignored) != nullptr;
}

}  // namespace

std::optional<LevelChoice> interimStartLevel(platform::Engine& engine) {
  if (sceneFileExists(kStartupScene)) return std::nullopt;
  const int unlocked = engine.module<platform::KeyValueStore>().getInt(core::keys::LevelLock);
  LevelChoice choice{static_cast<int>(core::GameMode::Road), std::clamp(unlocked - 1, 0, core::kLevelsPerMode - 1)};
  while (choice.level > 0 && !levelExists(engine, choice)) --choice.level;
  return choice;
}

int runAutoplayCampaign(const EngineFactory& newEngine, const AutoplayRequest& each, std::ostream& out,
                        std::ostream& err) {
  // The order the main menu offers the modes in.
  constexpr int kModes[] = {0, 1, 4, 2};
  int played = 0;
  int status = kExitOk;
  for (const int mode : kModes) {
    const int levels = static_cast<core::GameMode>(mode) == core::GameMode::ParkingJam ? kParkingJamLevels
                                                                                     : core::kLevelsPerMode;
    for (int level = 0; level < levels && status == kExitOk; ++level) {
      std::unique_ptr<platform::Engine> engine = newEngine();
      if (!levelExists(*engine, {mode, level})) break;
      AutoplayRequest request = each;
      request.choice = {mode, level};
      status = runAutoplayLevel(*engine, request, out, err);
      ++played;
    }
    if (status != kExitOk) break;
  }
  char line[96];
  std::snprintf(line, sizeof line, "campaign: %s after %d level%s\n", status == kExitOk ? "won" : "stopped",
                played, played == 1 ? "" : "s");
  out << line << std::flush;
  return played == 0 ? kExitFailed : status;
}

}  // namespace app
