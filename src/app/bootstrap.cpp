#include "app/bootstrap.h"

#include <cstdlib>
#include <system_error>

#include "app/game_types.h"
#include "app/level_run.h"
#include "frontend/settings_panel.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/store/kv_store.h"

namespace app {

namespace {

bool isContentDir(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

std::filesystem::path findContentDir() {
  if (const char* env = std::getenv("ROADCREW_CONTENT_DIR"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (isContentDir(dir / "content")) return dir / "content";
      if (dir == dir.root_path()) break;
    }
  }
  return std::filesystem::path(ROADCREW_SOURCE_DIR) / "content";
}

Boot bootstrap(const BootOptions& options) {
  Boot boot;
  boot.engine = std::make_unique<platform::Engine>(
      platform::EngineOptions{.simulatedClock = options.simulatedClock, .seed = options.seed});
  platform::Engine& engine = *boot.engine;
  engine.log().setVerbose(options.verbose);
  if (options.logSink) engine.log().setSink(options.logSink);

  platform::registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());

  auto& run = engine.module<platform::RunSettings>();
  run.settings = options.settings;
  run.dataDir = options.dataDir;
  run.contentDir = options.contentDir.empty() ? findContentDir() : options.contentDir;

  if (!options.dataDir.empty())
    boot.storeOpened =
        engine.module<platform::KeyValueStore>().open(options.dataDir / "prefs.sqlite", &boot.storeMessage);

  frontend::applyStoredSettings(engine);
  platform::scenefile::installContentLoader(engine, run.contentDir);
  installInterimStartup(engine);
  return boot;
}

}  // namespace app
