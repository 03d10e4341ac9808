// An engine that reads the committed content/ folder with every type of the game registered, and builds a
// level template there inactive, so a test can look at how it is wired and laid out with nothing running.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"

namespace testing_support {

inline const std::filesystem::path kContentDir = std::filesystem::path(ROADCREW_SOURCE_DIR) / "content";

class ContentEngine {
 public:
  ContentEngine() {
    platform::registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    platform::scenefile::installContentLoader(engine, kContentDir);
  }

  // The template at `path` ("Levels/Mode2Level1") built under a hidden holder; null, with a test failure
  // naming the fault, when it cannot be.
  platform::SceneObject* instantiateInactive(const std::string& path) {
    std::string error;
    platform::Template* tpl = engine.assets().findTemplate(path, &error);
    if (!tpl) {
      ADD_FAILURE() << path << ": " << error;
      return nullptr;
    }
    platform::SceneObject* holder = engine.createObject("Holder");
    holder->setActive(false);
    return engine.instantiate(*tpl, holder);
  }

  platform::Engine engine;
};

}  // namespace testing_support
