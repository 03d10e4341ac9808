// What the game-level fuzz targets share: an engine of the real game on a content folder, and a player
// that presses and clicks what is on screen.
#pragma once

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/ui/widgets.h"

namespace fuzzing {

// The simulated clock and a fixed seed, so one input always runs the same frames; the log goes nowhere,
// since a million runs of warnings would be all the fuzzer did. The engines of one process share the
// parsed JSON of the content files, so a file is parsed once while every engine still checks and resolves
// it; a file whose text changes (the template game_run_fuzz writes) is parsed again.
inline std::unique_ptr<platform::Engine> makeEngine(const std::filesystem::path& content) {
  static const std::shared_ptr<platform::scenefile::ParsedDocuments> documents =
      platform::scenefile::makeParsedDocuments();
  auto engine = std::make_unique<platform::Engine>(platform::EngineOptions{.simulatedClock = true, .seed = 7});
  engine->log().setSink([](platform::LogLevel, std::string_view) {});
  platform::registerPlatformTypes(engine->registry());
  app::registerGameTypes(engine->registry());
  platform::scenefile::installContentLoader(*engine, content, documents);
  return engine;
}

// Plays `frames` frames of 1/60 s: the key of one touch button on screen is held for 6 frames at a time,
// and a clickable button is clicked every `clickEvery` frames. The same presses and clicks for the same
// scene: the seed is fixed and the picks follow the order the engine lists buttons in.
inline void play(platform::Engine& engine, int frames, int clickEvery) {
  constexpr int kPressEvery = 6;
  std::minstd_rand pick(20261224);
  platform::InputModule& input = engine.module<platform::InputModule>();
  std::string held;
  for (int frame = 0; frame < frames && !engine.stopRequested(); ++frame) {
    if (frame % kPressEvery == 0) {
      if (!held.empty()) input.releaseKey(held);
      held.clear();
      const auto& buttons = input.touchButtons();
      if (!buttons.empty()) {
        held = buttons[pick() % buttons.size()]->key;
        input.pressKey(held);
      }
    }
    if (frame % clickEvery == clickEvery - 1) {
      std::vector<platform::Button*> clickable;
      for (platform::Button* b : engine.findObjectsOfType<platform::Button>())
        if (b->isClickable()) clickable.push_back(b);
      if (!clickable.empty()) clickable[pick() % clickable.size()]->click();
    }
    engine.tick();
  }
  if (!held.empty()) input.releaseKey(held);
}

}  // namespace fuzzing
