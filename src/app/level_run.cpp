#include "app/level_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <ostream>

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/autoplay.h"
#include "app/autoplay_menus.h"
#include "app/autoplay_progress.h"
#include "app/bootstrap.h"
#include "app/exit_codes.h"
#include "app/headless.h"
#include "app/replay/input_gate.h"
#include "app/interrupt.h"
#include "ads/remote_config_initialize.h"
#include "core/game_modes.h"
#include "core/progress_keys.h"
#include "platform/services/remote_config.h"
#include "platform/engine/asset.h"
#include "platform/engine/app.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"

namespace app {

namespace {

// A time in seconds as a person writes it: "600", "45.2".
std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  std::string_view t(text);
  return std::string(t.ends_with(".0") ? t.substr(0, t.size() - 2) : t);
}

// The run's state on one terminal line, redrawn in place: how much of the level is done, the simulated
// time against the bound, what the player is doing, the coins.
class ProgressBar {
 public:
  // redraw picks the style: one line redrawn in place, or separate plain lines.
  ProgressBar(std::ostream& err, bool redraw, double seconds) : err_(err), redraw_(redraw), seconds_(seconds) {}
  // Ends the bar's line even when the run leaves early, so later output starts on a fresh line.
  ~ProgressBar() { finish(); }

  void show(double share, double simSeconds, std::string_view activity, int coins) {
    // Cut down, not rounded: a share of 0.999 shows 99, so 100 appears only when the level is
    // complete.
    const int percent = static_cast<int>(std::clamp(share, 0.0, 1.0) * 100);
    if (!redraw_) {
      // Not a terminal: a plain line whenever the player turns to something else or gets further.
      if (activity == lastActivity_ && percent == lastPercent_) return;
      lastActivity_ = activity;
      lastPercent_ = percent;
      char line[112];
      // A string_view need not end in a zero byte, so its length goes in through %.*s.
      std::snprintf(line, sizeof line, "roadcrew: %.1f s: %d %% done: %.*s\n", simSeconds, percent,
                    static_cast<int>(activity.size()), activity.data());
      err_ << line << std::flush;
      return;
    }
    // A bar redrawn a few times a second of real time is plenty to watch; headless frames come far faster.
    const auto now = std::chrono::steady_clock::now();
    // A change of activity or percent is drawn at once; only redraws for the clock or coins wait
    // out the 100 ms.
    if (drawn_ && activity == lastActivity_ && percent == lastPercent_ && now - lastDraw_ < std::chrono::milliseconds(100))
      return;
    lastDraw_ = now;
    lastActivity_ = activity;
    lastPercent_ = percent;
    drawn_ = true;
    constexpr int kWidth = 30;
    // 45 percent gives 45 * 30 / 100 = 13 filled cells of 30.
    const int filled = percent * kWidth / 100;
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '-';
    bar[kWidth] = '\0';
    char line[176];
    // The carriage return goes back to the line's start, and the escape code at the end clears
    // what a longer earlier line left behind.
    std::snprintf(line, sizeof line, "\r[%s] %3d %%  %6.1f/%.0f s  %-10.*s coins %d\033[K", bar, percent, simSeconds,
                  seconds_, static_cast<int>(activity.size()), activity.data(), coins);
    err_ << line << std::flush;
  }

  void finish() {
    if (redraw_ && drawn_) err_ << '\n' << std::flush;
    // Makes a second call do nothing, so the destructor adds no extra newline after an explicit
    // finish.
    drawn_ = false;
  }

 private:
  std::ostream& err_;
  bool redraw_;
  double seconds_;
  bool drawn_ = false;
  // A view, not a copy: the text passed to show must stay valid until the next show has compared
  // it.
  std::string_view lastActivity_;
  // No real percent is -1, so the first plain line is always printed.
  int lastPercent_ = -1;
  std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace

// Returns an empty string for a valid choice, else the message to print. Levels count from 0, so a
// mode with 20 levels takes 0 to 19.
std::string checkLevelChoice(const LevelChoice& choice) {
  const core::ModeInfo* mode = core::findMode(choice.mode);
  if (!mode) return "--mode " + std::to_string(choice.mode) + ": the modes are " + core::modeListText();
  if (choice.level < 0 || choice.level >= mode->levelCount)
    return "--level " + std::to_string(choice.level) + ": mode " + std::to_string(choice.mode) + " has levels 0 to " +
           std::to_string(mode->levelCount - 1);
  return {};
}

// Plays the boot scene up to the end of its configuration step, before the level's own scene
// loads. A boot scene that doesn't load is logged and the run goes on.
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
  // The current source is captured before the new one replaces it, so the calls to source below
  // reach the old one and don't loop back here.
  engine.setSceneSource([source = engine.sceneSource()](platform::Engine& e, const std::string& name,
                                                        std::string& error) -> platform::Engine::SceneBuilder {
    if (name == kStartupScene) {
      if (const auto choice = interimStartLevel(e)) {
        // Said to the person running it, whatever the log's switch: the game they start is not the front end.
        std::cerr << "roadcrew: no front end yet (no scene " << kStartupScene << "): playing road level "
                  << choice->level << '\n';
        // The choice has to be in the store before the gameplay scene is built.
        prepareLevelStore(e, *choice);
        return source(e, std::string(core::findMode(choice->mode)->gameplayScene), error);
      }
    }
    return source(e, name, error);
  });
}

void prepareLevelStore(platform::Engine& engine, const LevelChoice& choice) {
  namespace keys = core::keys;
  auto& store = engine.module<platform::KeyValueStore>();
  // Only a value of 0 is raised to 1, so progress already in the store is never lowered.
  for (const char* unlock : {keys::LevelLock, keys::Mode2LevelLock, keys::Mode4LevelLock})
    if (store.getInt(unlock) == 0) store.setInt(unlock, 1);
  store.setInt(keys::SelectedMode, choice.mode);
  // For an unknown mode only SelectedMode is written, as there is no level key to use.
  if (const core::ModeInfo* mode = core::findMode(choice.mode)) {
    store.setInt(mode->levelKey, choice.level);
    // The main menu turns the screen before it loads a portrait mode's scene.
    if (mode->portrait) engine.module<platform::AppModule>().setOrientation(platform::ScreenOrientation::Portrait);
  }
}

// The boot step comes first because it loads a scene of its own; the caller then loads the one
// named here. The name is empty for an unknown mode.
std::string prepareLevelRun(platform::Engine& engine, const LevelChoice& choice) {
  runBootStep(engine);
  prepareLevelStore(engine, choice);
  const core::ModeInfo* mode = core::findMode(choice.mode);
  return std::string(mode ? mode->gameplayScene : "");
}

bool progressKept(platform::Engine& engine) {
  // An engine given no data folder keeps its store in memory by design: nothing asked to be kept was lost.
  return engine.module<platform::RunSettings>().dataDir.empty() || engine.module<platform::KeyValueStore>().keepsWrites();
}

std::string levelName(const LevelChoice& choice) {
  const core::ModeInfo* mode = core::findMode(choice.mode);
  return std::string(mode ? mode->name : "mode " + std::to_string(choice.mode)) + " level " +
         std::to_string(choice.level);
}

std::string notWonReason(const LevelChoice& choice, bool failed, double simSeconds, double bound) {
  const std::string level = levelName(choice);
  if (failed) return level + " failed: its fail panel came up at " + secondsText(simSeconds) + " s";
  if (bound <= 0) return level + " timed out: --seconds 0 leaves the player no time to play";
  return level + " timed out: its bound of " + secondsText(bound) +
         " s of simulated time ran out (--seconds S sets the bound)";
}

std::string notKeptReason(platform::Engine& engine) {
  return "the progress was not kept: the store in " + engine.module<platform::RunSettings>().dataDir.string() +
         " refused it";
}

int reportResult(const AutoPlayer& player, const LevelOutcome& outcome, platform::Engine& engine, std::ostream& out,
                 std::ostream& err) {
  const char* result = player.outcome() == AutoPlayer::Outcome::Won      ? "won"
                       : player.outcome() == AutoPlayer::Outcome::Failed ? "failed"
                                                                        : "timeout";
  const bool kept = progressKept(engine);
  const int coins = engine.module<platform::KeyValueStore>().getInt(core::keys::TotalCoins);
  char line[192];
  std::snprintf(line, sizeof line, "result: %s mode=%d level=%d sim_seconds=%.1f coins=%d saved=%s earned=%d\n",
                result, outcome.choice.mode, outcome.choice.level, outcome.simSeconds, coins, kept ? "yes" : "no",
                coins - outcome.coinsBefore);
  out << line << std::flush;
  const bool won = player.outcome() == AutoPlayer::Outcome::Won;
  if (!won)
    err << "roadcrew: "
        << notWonReason(outcome.choice, player.outcome() == AutoPlayer::Outcome::Failed, outcome.simSeconds,
                        outcome.bound)
        << '\n';
  else if (!kept)
    err << "roadcrew: " << levelName(outcome.choice) << " was won, but " << notKeptReason(engine) << '\n';
  return won && kept ? kExitOk : kExitFailed;
}

int runAutoplayLevel(platform::Engine& engine, const AutoplayRequest& request, std::ostream& out, std::ostream& err) {
  if (const std::string why = checkLevelBuilt(engine, request.choice); !why.empty()) {
    err << "roadcrew: " << why << '\n';
    return kExitUsage;
  }
  if (!loadStartScene(engine, prepareLevelRun(engine, request.choice), err)) return kExitUsage;
  AutoPlayer player(engine);
  const auto& store = engine.module<platform::KeyValueStore>();
  const int coinsBefore = store.getInt(core::keys::TotalCoins);
  const auto& app = engine.module<platform::AppModule>();
  ProgressBar bar(err, request.progressBar, request.seconds);
  LevelProgress progress;
  auto simSeconds = [&] { return engine.time().unscaledTime; };
  auto show = [&] {
    progress.observe(engine);
    if (player.outcome() == AutoPlayer::Outcome::Won) progress.complete();
    bar.show(progress.share(), simSeconds(), player.activity(), store.getInt(core::keys::TotalCoins));
  };
  while (player.outcome() == AutoPlayer::Outcome::Playing && simSeconds() < request.seconds &&
         !engine.stopRequested() && !app.quitRequested()) {
    player.step();
    engine.tick();
    show();
  }
  if (interruptSignal()) {
    bar.finish();
    err << "roadcrew: interrupted (" << interruptName() << ") at " << secondsText(simSeconds())
        << " s of simulated time; the progress stored so far is kept\n";
    return interruptedStatus();
  }
  player.step();  // a result panel that came up in the last frame still counts
  show();
  bar.finish();

  return reportResult(player, {request.choice, simSeconds(), request.seconds, coinsBefore}, engine, out, err);
}

namespace {

// What the game's own allocations hold, apart from what the allocator keeps in reserve; -1 where the C
// library cannot say.
long heapInUseKilobytes() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#else
  return -1;
#endif
}

// The process's resident memory, from /proc; 0 where it cannot be read.
long residentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}


bool sceneFileExists(const std::string& name) {
  // With an error code exists doesn't throw; a path that can't be checked counts as missing.
  std::error_code ec;
  return std::filesystem::exists(findContentDir() / "scenes" / (name + ".json"), ec);
}

// Whether the content holds the level, so a campaign knows where a mode ends.
bool levelExists(platform::Engine& engine, const core::ModeInfo& mode, int level) {
  return checkLevelBuilt(engine, {static_cast<int>(mode.mode), level}).empty();
}

}  // namespace

// Returns an empty string when the level can be played, else the reason it can't.
std::string checkLevelBuilt(platform::Engine& engine, const LevelChoice& choice) {
  const core::ModeInfo* mode = core::findMode(choice.mode);
  if (!mode) return {};  // checkLevelChoice says what the modes are
  const std::string which = "--mode " + std::to_string(choice.mode) + " --level " + std::to_string(choice.level);
  // A mode without a template path has its levels in the gameplay scene itself, so that one file
  // decides for every level number.
  if (mode->levelPathPrefix.empty()) {
    const std::string scene(mode->gameplayScene);
    if (sceneFileExists(scene)) return {};
    return which + ": the level is not built: no scene file " + (findContentDir() / "scenes" / (scene + ".json")).string();
  }
  std::string reason;
  if (engine.assets().findTemplate(core::levelTemplatePath(*mode, choice.level), &reason) != nullptr) return {};
  return which + ": the level is not built: " + reason;
}

std::optional<LevelChoice> interimStartLevel(platform::Engine& engine) {
  // With the startup scene present there is nothing to stand in for, and the caller loads it as
  // usual.
  if (sceneFileExists(kStartupScene)) return std::nullopt;
  const core::ModeInfo& road = *core::findMode(static_cast<int>(core::GameMode::Road));
  const int unlocked = engine.module<platform::KeyValueStore>().getInt(road.unlockKey);
  // The stored value counts unlocked levels from 1: 5 starts level 4, and 0 is clamped to level 0.
  // A level that isn't built then steps down to the nearest built one, with 0 taken unchecked.
  LevelChoice choice{static_cast<int>(road.mode), std::clamp(unlocked - 1, 0, road.levelCount - 1)};
  while (choice.level > 0 && !levelExists(engine, road, choice.level)) --choice.level;
  return choice;
}

namespace {

struct CampaignRow {
  const core::ModeInfo* mode;
  int level;
  const char* result;  // "won", "failed" or "timeout"
  double seconds;  // simulated, from the level's scene start to its result
  int coins;       // the balance after it
  int earned;      // what the level paid
};

// The table's head, then each row the moment its level ends, so a person watching sees the campaign move
// and a run that stops loses no row.
void writeHeader(std::ostream& out) {
  out << "mode          level  result   sim_seconds   coins  earned\n" << std::flush;
}

void writeRow(const CampaignRow& r, std::ostream& out) {
  char line[128];
  std::snprintf(line, sizeof line, "%-12s  %5d  %-7s  %11.1f  %6d  %6d\n", std::string(r.mode->name).c_str(), r.level,
                r.result, r.seconds, r.coins, r.earned);
  out << line << std::flush;
}

void writeTotal(const std::vector<CampaignRow>& rows, double totalSeconds, std::ostream& out) {
  int won = 0;
  for (const CampaignRow& r : rows) won += std::string_view(r.result) == "won" ? 1 : 0;
  char line[128];
  std::snprintf(line, sizeof line, "total: %d of %zu levels won, %.1f s simulated, %d coins\n", won, rows.size(),
                totalSeconds, rows.empty() ? 0 : rows.back().coins);
  out << line;
}

bool isGameplayScene(const std::string& scene) {
  for (const core::ModeInfo& mode : core::gameModes())
    if (scene == mode.gameplayScene) return true;
  return false;
}

}  // namespace

int runAutoplayCampaign(const EngineFactory& newEngine, const AutoplayRequest& each, std::ostream& out,
                        std::ostream& err) {
  std::unique_ptr<platform::Engine> engine = newEngine();
  // The modes in the menu's order, each as far as its levels are built.
  std::vector<const core::ModeInfo*> modes;
  for (const core::ModeInfo& mode : core::gameModes())
    if (levelExists(*engine, mode, 0)) modes.push_back(&mode);
  const std::string start = firstScene();
  if (modes.empty()) err << "roadcrew: no level of any mode is built in " << findContentDir().string() << '\n';
  if (modes.empty() || !loadStartScene(*engine, start, err)) {
    out << "campaign: stopped after 0 levels\n" << std::flush;
    return kExitFailed;
  }
  writeHeader(out);
  auto& store = engine->module<platform::KeyValueStore>();
  // Every level of every mode, whatever the store already holds: the level selection's first level, then
  // "next" on each result. The parking jam has no level selection: it starts at the lot stored under its
  // key, so the campaign stores its first lot as it turns to it.
  MenuPlan plan;
  plan.firstLevel = true;
  size_t modeIndex = 0;
  auto turnTo = [&](size_t index) {
    plan.mode = static_cast<int>(modes[index]->mode);
    if (modes[index]->levelPathPrefix.empty()) inputGate(*engine).storeInt(modes[index]->levelKey, 0);
  };
  turnTo(0);
  PlayerView view(*engine);
  PlayerHands hands(*engine);
  std::unique_ptr<Behaviour> menus = workTheMenus(plan);
  std::unique_ptr<AutoPlayer> player;
  std::vector<CampaignRow> rows;
  double levelStart = 0;
  int coinsBefore = 0;
  bool resultTaken = false;
  int status = kExitOk;
  std::string why;  // the one line said when the campaign stops short
  auto now = [&] { return engine->time().unscaledTime; };
  const double bound = each.seconds * 4 * core::kLevelsPerMode * each.rounds;
  // A soak: the memory at each round's start and end, so growth from one round to the next shows.
  int round = 1;
  auto sayMemory = [&](const char* when) {
    if (each.rounds > 1)
      out << "round " << round << " of " << each.rounds << ": " << residentKilobytes() << " kB at its " << when
          << ", the heap in use " << heapInUseKilobytes() << " kB\n"
          << std::flush;
  };
  sayMemory("start");
  auto endRow = [&](const char* result) {
    const core::ModeInfo& mode = *modes[modeIndex];
    const int coins = store.getInt(core::keys::TotalCoins);
    rows.push_back({&mode, store.getInt(mode.levelKey), result, now() - levelStart, coins, coins - coinsBefore});
    writeRow(rows.back(), out);
    return LevelChoice{static_cast<int>(mode.mode), rows.back().level};
  };

  while (status == kExitOk && now() < bound && !engine->stopRequested()) {
    const bool inLevel = isGameplayScene(engine->sceneName()) && !view.winPanelShown() && !view.failPanelShown();
    if (inLevel && !player && !resultTaken) {
      player = std::make_unique<AutoPlayer>(*engine);
      levelStart = now();
      coinsBefore = store.getInt(core::keys::TotalCoins);
    }
    // The result panel gone (the next scene loaded): the next level is there to play.
    if (!view.winPanelShown() && !view.failPanelShown()) resultTaken = false;
    if (player) {
      player->step();
      if (player->outcome() != AutoPlayer::Outcome::Playing) {
        const bool won = player->outcome() == AutoPlayer::Outcome::Won;
        const LevelChoice played = endRow(won ? "won" : "failed");
        player.reset();
        resultTaken = true;
        if (!won) {
          why = notWonReason(played, true, rows.back().seconds, each.seconds);
          status = kExitFailed;
          break;
        }
        // The mode's last level built: back to the menu, and the next mode.
        const core::ModeInfo& mode = *modes[modeIndex];
        const bool last = played.level + 1 >= mode.levelCount || !levelExists(*engine, mode, played.level + 1);
        plan.backHome = last && played.level + 1 < mode.levelCount;
        if (last) {
          if (++modeIndex == modes.size()) {
            sayMemory("end");
            if (round == each.rounds) break;
            // Home from the last lot, and the game again from road level 1 on the store it has won.
            ++round;
            sayMemory("start");
            modeIndex = 0;
            plan.backHome = true;
          }
          turnTo(modeIndex);
        }
      } else if (now() - levelStart >= each.seconds) {
        const LevelChoice played = endRow("timeout");
        why = notWonReason(played, false, rows.back().seconds, each.seconds);
        status = kExitFailed;
        break;
      }
    } else {
      // No tapping under a full-screen ad: a person can't, and a second tap on a video badge would
      // ask for a second video.
      if (!waitOutFullScreenAd(*engine, hands)) menus->act(view, hands);
      hands.endFrame();
    }
    engine->tick();
  }
  hands.releaseAll();
  if (each.atEnd) each.atEnd(*engine);
  const size_t n = rows.size();
  const std::string levels = std::to_string(n) + (n == 1 ? " level" : " levels");
  if (interruptSignal()) {
    writeTotal(rows, now(), out);
    out << "campaign: interrupted after " << levels << '\n' << std::flush;
    err << "roadcrew: interrupted (" << interruptName() << ") after " << levels
        << "; the progress stored so far is kept\n";
    return interruptedStatus();
  }
  if (status == kExitOk && modeIndex < modes.size()) {
    status = kExitFailed;
    why = "the campaign's bound of " + secondsText(bound) + " s of simulated time ran out";
  }
  if (status == kExitOk && !progressKept(*engine)) {
    status = kExitFailed;
    why = notKeptReason(*engine);
  }
  writeTotal(rows, now(), out);
  char line[96];
  std::snprintf(line, sizeof line, "campaign: %s after %s\n", status == kExitOk ? "won" : "stopped", levels.c_str());
  out << line << std::flush;
  if (!why.empty()) err << "roadcrew: " << why << '\n';
  return rows.empty() ? kExitFailed : status;
}

}  // namespace app
