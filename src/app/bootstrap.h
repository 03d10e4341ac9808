// The one place an engine is set up for a run of the executable: types registered, the store opened in
// the data folder, the content loader installed, the log wired.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/services/settings.h"

namespace app {

struct BootOptions {
  uint64_t seed = 0;
  bool verbose = false;
  bool simulatedClock = true;        // false: the wall clock, as the window plays
  std::filesystem::path dataDir;     // empty: the store stays in memory
  std::filesystem::path contentDir;  // empty: findContentDir()
  platform::Settings settings;
  platform::Log::Sink logSink;       // set before the store opens, so its notices are seen
};

struct Boot {
  std::unique_ptr<platform::Engine> engine;
  bool storeOpened = false;
  std::string storeMessage;  // a notice of the store's open (a file moved aside, a file refused)
};

Boot bootstrap(const BootOptions& options);

// $ROADCREW_CONTENT_DIR, else the installed content (share/roadcrew beside the binary's bin folder), else a
// content/ folder beside the executable or in a folder above it (a build in the checkout); empty, with
// the reason, when none holds scenes.
std::filesystem::path findContentDir(std::string* reason = nullptr);

}  // namespace app
