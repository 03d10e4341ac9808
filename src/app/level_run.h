// `--mode M --level L`: one level, started as level selection starts it. With `--headless --autoplay` the
// built-in player plays it and the run reports how it went:
//
//   result: won|failed|timeout mode=M level=L sim_seconds=S coins=C saved=yes|no earned=E
//
// on standard output; exit 0 on a win, 1 on a failure, when the bound of simulated time runs out, or when
// the store did not keep the run's progress (saved=no: the data folder's store could not be opened or
// written).
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/headless.h"
#include "platform/engine/engine.h"

namespace app {

// How long an autoplay run may take before it counts as timed out, in seconds of simulated time.
inline constexpr double kDefaultAutoplaySeconds = kDefaultHeadlessSeconds;

struct LevelChoice {
  int mode = 0;
  int level = 0;
};

// Why the mode or level cannot be played ("--mode 3: ..."); empty when it can.
std::string checkLevelChoice(const LevelChoice& choice);

// Why the content cannot play the level (its template or scene file is missing), naming what is missing;
// empty when it can.
std::string checkLevelBuilt(platform::Engine& engine, const LevelChoice& choice);

// Before the first scene of a level run: the boot scene's remote configuration and its ads manager, kept
// across loads, without the splash and the menus. A missing or broken boot scene is logged and the run
// goes on without ads.
void runBootStep(platform::Engine& engine);

// The scene the boot scene loads when it is done, and the front end's first screen.
inline constexpr const char* kStartupScene = "Startup";

// Until the front end builds "Startup", a load of it plays the newest open road level instead, as level
// selection would leave the player.
void installInterimStartup(platform::Engine& engine);

// What level selection does before it loads a level: unlock counts that read 0 become 1, the mode and
// the level are stored (the level under the mode's own key), and a portrait mode turns the screen.
void prepareLevelStore(platform::Engine& engine, const LevelChoice& choice);

// The boot step and the store made ready for the level; the scene to load for it.
std::string prepareLevelRun(platform::Engine& engine, const LevelChoice& choice);

// Where the interim start goes: the newest open road level that is built. Nothing once "Startup" exists.
std::optional<LevelChoice> interimStartLevel(platform::Engine& engine);

struct AutoplayRequest {
  LevelChoice choice;
  double seconds = kDefaultAutoplaySeconds;  // the bound of simulated time
  bool progressBar = false;                  // redraw a bar on `err` (a terminal); else a line per change
  // A campaign calls it with its engine once the last level is over, before the engine goes.
  std::function<void(platform::Engine&)> atEnd;
  int rounds = 1;                            // a campaign played this many times over in one process
};

class AutoPlayer;

// Whether the run's store kept every write in its data folder (an engine with no data folder keeps its
// store in memory by design, and counts as kept).
bool progressKept(platform::Engine& engine);

struct LevelOutcome {
  LevelChoice choice;
  double simSeconds = 0;  // from the start of the run to its result
  double bound = 0;       // the bound of simulated time it had
  int coinsBefore = 0;    // the balance as the level started
};

// "road level 3" (the level as --level counts it).
std::string levelName(const LevelChoice& choice);

// The one line that says why a level was not won: its fail panel, or the bound that ran out.
std::string notWonReason(const LevelChoice& choice, bool failed, double simSeconds, double bound);

// Writes "result: won|failed|timeout mode=M level=L sim_seconds=S coins=C saved=yes|no earned=E" (a player
// still playing has timed out; E is what the level paid, C the balance after it) and returns the exit
// status: 0 on a win whose progress was kept, else 1, with the reason on `err`.
int reportResult(const AutoPlayer& player, const LevelOutcome& outcome, platform::Engine& engine, std::ostream& out,
                 std::ostream& err);

// Prepares and loads the level, then plays it with the autoplay player until it is won, failed or out of time; the exit status.
int runAutoplayLevel(platform::Engine& engine, const AutoplayRequest& request, std::ostream& out, std::ostream& err);

// `--campaign`: the whole game as a person plays it, in one engine from the first scene: the splash, the
// menu, the mode selection and the level selection, then every level of the mode from its first, with
// "next" on each result, back to the mode selection after its last level, and the next mode, in the
// menu's order (a mode ends where its built levels end). On a store that already holds progress, the
// levels won are replayed (and pay as replays) and the rest played on. It stops at the first level not
// won, when the bound runs out (four times `seconds` per level of a mode of eleven) or at a signal
// (interrupt.h). It writes a table, each row as its level ends: the level, won or not, its simulated
// seconds, the coins after it and what it earned; then the totals and "campaign: won|stopped|interrupted
// after N levels", and a one-line reason on `err` when it stops short. Exit 0 when every mode was played
// through and the store kept the progress, 128 + the signal when interrupted.
using EngineFactory = std::function<std::unique_ptr<platform::Engine>()>;
int runAutoplayCampaign(const EngineFactory& newEngine, const AutoplayRequest& each, std::ostream& out,
                        std::ostream& err);

}  // namespace app
