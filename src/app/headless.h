// `roadcrew --headless --scene NAME --seconds S`: the game without a window, on the simulated clock.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/engine/engine.h"

namespace app {

// The scene `roadcrew` starts in: the boot step, then the splash and the menus.
inline constexpr const char* kBootScene = "Boot";

struct HeadlessRequest {
  std::string scene = kBootScene;     // a name from content/scenes/ or the path of a scene file
  std::optional<double> seconds;  // of simulated time; none: until the game quits
};

// Loads the scene and runs it; the exit status. A scene that doesn't load gets its reason on `err`.
int runHeadless(platform::Engine& engine, const HeadlessRequest& request, std::ostream& err);

// Loads the first scene of a run at once; false, with the reason on `err`, when it doesn't load.
bool loadStartScene(platform::Engine& engine, const std::string& scene, std::ostream& err);

// Writes each log line to stdout as "[level] text" as it is written.
void printLogLine(platform::LogLevel level, std::string_view text);

}  // namespace app
