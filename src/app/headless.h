// `roadcrew --headless --scene NAME --seconds S`: the game without a window, on the simulated clock.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/engine/engine.h"

namespace app {

// The scene `roadcrew` starts in: the boot step, then the splash and the menus.
inline constexpr const char* kBootScene = "Boot";

// The scene a run starts in when none is named: the boot scene, or the splash while it is not built.
std::string firstScene();

// The bound of simulated time of a headless run not given --seconds, so none runs for ever.
inline constexpr double kDefaultHeadlessSeconds = 600;

struct HeadlessRequest {
  std::string scene = kBootScene;  // a name from content/scenes/ or the path of a scene file
  std::optional<double> seconds;   // of simulated time; none: until the game quits or the default bound
};

// Loads the scene and runs it; the exit status: 0 when the game quits or the asked-for seconds are run,
// 1 (with a line on `err`) when the default bound ends it. A scene that doesn't load gets its reason on
// `err` (status 2).
int runHeadless(platform::Engine& engine, const HeadlessRequest& request, std::ostream& err);

// Loads the first scene of a run at once; false, with the reason on `err`, when it doesn't load.
bool loadStartScene(platform::Engine& engine, const std::string& scene, std::ostream& err);

// Writes each log line as "[level] text" as it is written: errors on stderr, the rest on stdout.
void printLogLine(platform::LogLevel level, std::string_view text);

}  // namespace app
