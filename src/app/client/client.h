// The desktop client: a window that draws the running scene and feeds the keyboard and mouse to it as
// a player's fingers. It reads the scene (transforms, mesh renderers, cameras, widgets) and presses
// touch buttons; it never calls game components.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/client/ad_display.h"
#include "app/headless.h"
#include "platform/engine/engine.h"

namespace app {

class ClientWindow;

struct ClientRequest {
  std::string scene = kBootScene;     // a name from content/scenes/ or the path of a scene file
  std::optional<double> seconds;  // the window closes after this much real time
  // When set, the run is on the simulated clock until `at` seconds of game time (at least one frame);
  // then one frame is drawn and saved here as PNG, and the run ends.
  std::filesystem::path screenshot;
  double at = 0;
  // When above 0, a benchmark: that many frames on the simulated clock, drawn and shown as fast as the
  // machine can, then "fps=X" on `out` and the run ends.
  int benchFrames = 0;
  // The quality level to play at instead of the engine's default, kept for the whole run: the game's
  // own quality tuning does not change it.
  std::optional<int> quality;
  // What the ad layer shows (network_ad_display.h). Null: no ads are drawn.
  AdDisplay* ads = nullptr;
  // On the simulated clock, kept to the wall clock's pace (a run recorded or replayed in the window): a
  // frame waits until its time has come.
  bool paced = false;
  // Called before every tick, for a player that is not a person (the autoplay player); false ends the run.
  std::function<bool()> beforeTick;
};

struct ClientWindowDeleter {
  void operator()(ClientWindow* w) const;
};
using ClientWindowPtr = std::unique_ptr<ClientWindow, ClientWindowDeleter>;

// Opens the window (SDL2, OpenGL 3.3 core); null, and why, when there is no display to open it on.
ClientWindowPtr openClientWindow(std::string& reason);

// Loads the scene and plays it in the window until it closes or the game quits; the exit status. The
// engine runs on the real clock, or on the simulated one for a screenshot.
int runClient(ClientWindow& window, platform::Engine& engine, const ClientRequest& request, std::ostream& err);

}  // namespace app
