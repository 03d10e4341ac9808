// What the road-machine tests build their scenes from: channels, the screen wipe and the clock for scenes
// built in code, and a fixture for scenes and panels loaded from content with the game's own types.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/game_types.h"
#include "core/event_channels.h"
#include "core/ui_fadeing.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/ui/animator.h"
#include "platform/ui/widgets.h"

namespace road_testing {

constexpr double kFrame = 1.0 / 60;

// Past this every step button of a panel just shown is pressable (the fill buttons unlock after 2.5 s,
// the unload button after 3 s).
constexpr double kUnlocked = 3.5;

inline core::InputScritableObject* inputChannel(platform::Engine& engine, const std::string& name,
                                                core::InputType type) {
  auto* c = engine.assets().create<core::InputScritableObject>(name);
  c->inputType = type;
  return c;
}

// A control panel under `parent`, hidden until the input switcher shows it.
inline platform::SceneObject* hiddenPanel(platform::Engine& engine, const std::string& name,
                                          platform::SceneObject* parent) {
  platform::SceneObject* panel = engine.createObject(name, parent);
  panel->setActive(false);
  return panel;
}

// A step button under `parent`: a touch button on `key` and, unless told otherwise, its attention pulse.
inline platform::SceneObject* stepButton(platform::Engine& engine, const std::string& name,
                                         platform::SceneObject* parent, const std::string& key,
                                         bool withPulse = true) {
  platform::SceneObject* b = engine.createObject(name, parent);
  b->addComponent<platform::TouchButton>()->key = key;
  if (withPulse) b->addComponent<platform::Animator>();
  return b;
}
inline bool pulsing(const platform::SceneObject& button) {
  const auto* pulse = button.getComponent<platform::Animator>();
  return pulse && pulse->enabled();
}
inline bool unlocked(const platform::SceneObject& button) {
  return button.getComponent<platform::TouchButton>()->pressBindingEnabled;
}

// The screen wipe, off between wipes as the scene holds it.
inline core::UIFadeing* screenWipe(platform::Engine& engine) {
  platform::SceneObject* obj = engine.createObject("Wipe");
  platform::Engine::WakeBatch batch(engine);
  auto* wipe = obj->addComponent<core::UIFadeing>();
  wipe->image = engine.createObject("WipeImage", obj)->addComponent<platform::Image>();
  wipe->setEnabled(false);
  return wipe;
}

// Ticks until the first frame at or after game time t (within float slack of the frame sum).
inline void runUntil(platform::Engine& engine, double t) {
  while (engine.time().time < t - 1e-6) engine.tick();
}

// A scene of the game's own types with the content folder behind it, and the clock and keys a machine
// test drives.
class ContentSceneTest : public ::testing::Test {
 protected:
  ContentSceneTest() {
    platform::registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    platform::scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  }

  // A scene file of tests/fixtures/machines/road.
  void load(const std::string& fixture) {
    const std::string file = ROADCREW_SOURCE_DIR "/tests/fixtures/machines/road/" + fixture;
    ASSERT_TRUE(engine.loadSceneNow(file)) << engine.log().captured().back().text;
  }
  // An instance of a content template ("UI/RollerControls"); null, with a failure, when it does not load.
  platform::SceneObject* instance(const std::string& path, platform::SceneObject* parent = nullptr) {
    std::string error;
    const platform::Template* tpl = engine.assets().findTemplate(path, &error);
    if (!tpl) {
      ADD_FAILURE() << path << ": " << error;
      return nullptr;
    }
    return engine.instantiate(*tpl, parent);
  }

  // Active objects only: a hidden one reads as missing.
  platform::SceneObject* find(const char* path) const {
    platform::SceneObject* o = engine.findObject(path);
    if (!o) ADD_FAILURE() << "no active object " << path;
    return o;
  }
  bool active(const std::string& path) const { return engine.findObject(path) != nullptr; }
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
  template <class T>
  T* asset(const char* name) {
    T* a = engine.assets().template get<T>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }

  double now() const { return engine.time().time; }
  void runUntil(double t) { road_testing::runUntil(engine, t); }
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

  platform::InputModule& input() { return engine.module<platform::InputModule>(); }
  void press(const char* key) { input().pressKey(key); }
  void release(const char* key) { input().releaseKey(key); }
  bool held(const char* key) { return input().isHeld(key); }
  // Presses the key for one frame; the time of the frame that took it.
  double tap(const char* key) {
    press(key);
    engine.tick();
    release(key);
    return now();
  }

  platform::Engine engine;
};

}  // namespace road_testing
