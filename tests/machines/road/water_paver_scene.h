// A scene of the game's own types loaded from a fixture file, with the content folder behind it, and
// the clock and keys a machine test drives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/game_types.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"

namespace testing_support {

class WaterPaverSceneTest : public ::testing::Test {
 protected:
  WaterPaverSceneTest() {
    platform::registerPlatformTypes(engine.registry());
    core::registerGameTypes(engine.registry());
    platform::scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  }

  void load(const std::string& fixture) {
    const std::string file = ROADCREW_SOURCE_DIR "/tests/fixtures/machines/road/" + fixture;
    ASSERT_TRUE(engine.loadSceneNow(file)) << engine.log().captured().back().text;
  }

  // Active objects only: a hidden one reads as missing.
  platform::SceneObject* find(const char* path) const {
    platform::SceneObject* o = engine.findObject(path);
    if (!o) ADD_FAILURE() << "no active object " << path;
    return o;
  }
  bool active(const char* path) const { return engine.findObject(path) != nullptr; }
  // Hidden or not.
  platform::SceneObject* object(std::string_view path) const {
    const size_t slash = path.find('/');
    for (platform::SceneObject* root : engine.roots()) {
      if (root->name() != path.substr(0, slash)) continue;
      platform::SceneObject* o = slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
      if (o) return o;
    }
    ADD_FAILURE() << "no object " << path;
    return nullptr;
  }
  template <class T>
  T* component(const char* path) const {
    platform::SceneObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  double now() const { return engine.time().time; }
  // Frames until the clock reaches t (within float slack of the frame sum).
  void runUntil(double t) {
    while (now() < t - 1e-6) engine.tick();
  }
  // Frames until `done` holds, at most `limit` seconds; the time it first held, or -1.
  template <class Pred>
  double tickUntil(Pred done, double limit) {
    const double end = now() + limit;
    while (now() < end) {
      engine.tick();
      if (done()) return now();
    }
    return -1;
  }

  void press(const char* key) { engine.module<platform::InputModule>().pressKey(key); }
  void release(const char* key) { engine.module<platform::InputModule>().releaseKey(key); }
  bool held(const char* key) { return engine.module<platform::InputModule>().isHeld(key); }

  static constexpr double kFrame = 1.0 / 60;

  platform::Engine engine;
};

}  // namespace testing_support
