// A gameplay scene from the shipped content, opened on a mode's level as level selection leaves the
// store: the engine's types registered, the data folder set, the scene loaded and half a second run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_types.h"
#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"

namespace testing_support {

inline ::testing::AssertionResult openGameplayLevel(platform::Engine& engine, const std::filesystem::path& dataDir,
                                                    const char* scene, int mode, int level) {
  platform::registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  platform::scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  engine.module<platform::RunSettings>().dataDir = dataDir;
  platform::prefs().setInt(core::keys::SelectedMode, mode);
  platform::prefs().setInt(core::keys::CurrentLevel, level);
  if (!engine.loadSceneNow(scene))
    return ::testing::AssertionFailure() << scene << ": " << engine.log().captured().back().text;
  engine.runFor(0.5);
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
