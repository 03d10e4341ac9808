/*
 * Prepares an engine for a run and finds the folder its scenes come from. bootstrap() sets up the
 * log and registers the types before it fills the shared RunSettings, opens the store and installs
 * the content loader and the startup. A store that fails to open does not stop it: the outcome
 * goes back in Boot for the caller to judge.
 */
#include "app/bootstrap.h"

#include <cstdlib>
#include <system_error>

#include "app/game_types.h"
#include "app/level_run.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/store/kv_store.h"

namespace app {

namespace {

bool isContentDir(const std::filesystem::path& dir) {
  std::error_code ec;
  // With the error code given, a missing or unreadable path answers false instead of throwing.
  return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

std::filesystem::path findContentDir(std::string* reason) {
  // A non-empty variable settles the search: a wrong folder there gives an empty result, not a
  // fallback to the installed content.
  if (const char* env = std::getenv("ROADCREW_CONTENT_DIR"); env && *env) {
    if (isContentDir(env)) return env;
    if (reason) *reason = std::string("ROADCREW_CONTENT_DIR=") + env + " is not a content folder (it holds no scenes/)";
    return {};
  }
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Installed: the prefix's share folder, wherever the prefix was moved to.
    const auto installed = (exe.parent_path() / ROADCREW_CONTENT_FROM_BIN).lexically_normal();
    if (isContentDir(installed)) return installed;
    // Built: the checkout's content/, above the build folder.
    for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      // For /a/build/bin/x this tries /a/build/bin/content, /a/build/content, /a/content, then
      // /content.
      if (isContentDir(dir / "content")) return dir / "content";
      // The root is its own parent, so the loop's empty() test alone would never end it.
      if (dir == dir.root_path()) break;
    }
  }
  if (reason)
    *reason = "no content found: neither " + (exe.parent_path() / ROADCREW_CONTENT_FROM_BIN).lexically_normal().string() +
              " nor a content/ folder beside or above " + exe.parent_path().string() +
              " holds scenes/ (ROADCREW_CONTENT_DIR names the folder)";
  return {};
}

Boot bootstrap(const BootOptions& options) {
  Boot boot;
  boot.engine = std::make_unique<platform::Engine>(
      platform::EngineOptions{.simulatedClock = options.simulatedClock, .seed = options.seed});
  platform::Engine& engine = *boot.engine;
  engine.log().setVerbose(options.verbose);
  engine.log().setCaptureLimit(0);
  if (options.logSink) engine.log().setSink(options.logSink);

  platform::registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());

  auto& run = engine.module<platform::RunSettings>();
  run.settings = options.settings;
  run.dataDir = options.dataDir;
  run.contentDir = options.contentDir.empty() ? findContentDir() : options.contentDir;

  // Without a data folder storeOpened stays false and the message empty, so false alone does not
  // mean a failure.
  if (!options.dataDir.empty())
    boot.storeOpened =
        engine.module<platform::KeyValueStore>().open(options.dataDir / "prefs.sqlite", &boot.storeMessage);

  platform::scenefile::installContentLoader(engine, run.contentDir);
  installInterimStartup(engine);
  return boot;
}

}  // namespace app
