// What the crane tests build their scenes from: a level whose first child is the site, a crane of any
// member on it with its rig parts, the crane panel's step bar, the camera and its stations, and the
// channels; and a player that presses the bar's unlocked button for one frame, as the latches allow, and
// writes down which key it pressed in which round.
//
// Every rig keeps the rule the cranes' scenes keep: in each step the motion that ends the press has the
// shortest way to go, so it arrives first (all motions of a step close in by the same factor each frame).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_channels.h"
#include "core/game_event_listeners.h"
#include "app/game_types.h"
#include "machines/cranes/crane_btn.h"
#include "machines/cranes/crane_controller.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/platform_types.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "support/recorder.h"

namespace crane_testing {

using platform::SceneObject;
using platform::Vec3;

constexpr double kFrame = 1.0 / 60;

inline const char* roundName(cranes::Round r) {
  static const char* names[] = {"One", "Two", "Three", "Four", "Five", "Six", "None"};
  return names[static_cast<int>(r)];
}

class CraneSceneTest : public ::testing::Test {
 public:
  CraneSceneTest() {
    platform::registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    engine.registry().add<testing_support::CallRecorder>();
    showControls = engine.assets().create<core::InputScritableObject>("Input_Crane");
    disableControls = engine.assets().create<core::InputScritableObject>("Input_Disable");
    won = engine.assets().create<core::LevelCompleted>("LevelCompleted_Main");
    level = engine.createObject("Level");
    site = engine.createObject("Site", level);
    cameraRig = engine.createObject("CameraRig", level);
    stations = engine.createObject("Stations", level);
    finishSound = engine.createObject("FinishSound", level);
    movingSound = engine.createObject("MovingSound", level);
    platform::Engine::WakeBatch batch(engine);
    finishSound->addComponent<platform::AudioSource>();
    auto* listener = engine.createObject("WinListener", level)->addComponent<core::GameEventListeners>();
    listener->Event = won;
    listener->reponse.add(testing_support::addCallRecorder(&listener->object(), journal, "won"), "Ping");
    buildBar();
  }

  // A part under `parent` at a local position.
  SceneObject* part(const std::string& name, SceneObject* parent, Vec3 at = {0, 0, 0}) {
    SceneObject* o = engine.createObject(name, parent);
    o->transform().setLocalPosition(at);
    return o;
  }

  // The crane component on a "Crane" object of the level, wired to the shared objects.
  template <class T>
  T* addCrane() {
    craneObject = engine.createObject("Crane", level);
    platform::Engine::WakeBatch batch(engine);
    T* c = craneObject->addComponent<T>();
    c->FinishMovingSound = finishSound;
    c->MovingSound = movingSound;
    c->CraneControlls = showControls;
    c->DisableAllControls = disableControls;
    c->levelCompleted = won;
    c->Camera = cameraRig;
    for (int i = 0; i < 30; ++i)
      c->CameraPositions.emplace_back(part("Station" + std::to_string(i), stations, {float(i), 10, -20}));
    crane = c;
    return c;
  }

  // --- the step bar ---------------------------------------------------------------------------------
  // The slots of the bar's row the buttons start in, as the crane panel places them: the first and the
  // seventh share the leftmost, B and V the middle one; every level's layout moves them apart.
  static constexpr float kButtonSlot[7] = {0, 1, 2, 2, 3, 4, 0};
  void buildBar() {
    SceneObject* panel = engine.createObject("CraneControls");
    auto* r = panel->addComponent<platform::RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    static const char* keys[] = {"M", "N", "B", "V", "C", "X", "Z"};
    bar = panel->addComponent<cranes::CraneBtn>();
    for (int i = 0; i < 7; ++i) {
      SceneObject* b = engine.createObject(std::string("Step") + keys[i], panel);
      auto* rect = b->addComponent<platform::RectTransform>();
      rect->anchorMin = rect->anchorMax = {0, 0};
      rect->sizeDelta = {160, 160};
      rect->anchoredPosition = {200.0f + 200.0f * kButtonSlot[i], 100};
      auto* touch = b->addComponent<platform::TouchButton>();
      touch->key = keys[i];
      touch->pressBindingEnabled = i == 0;
      b->addComponent<platform::Animator>()->setEnabled(false);
      engine.createObject("Icon", b)->addComponent<platform::SpriteAnimator>();
      engine.createObject("Caption", b)->addComponent<platform::Text>();
      auto* fill = engine.createObject("Fill", b)->addComponent<platform::Image>();
      engine.createObject("Ready", b)->setActive(false);
      engine.createObject("Locked", b);
      bar->inputBtns.emplace_back(b);
      bar->fillcircles.emplace_back(fill);
    }
    for (int s = 0; s < 9; ++s) {
      bar->AllSprite.push_back("Icon" + std::to_string(s));
      bar->AllCaptions.push_back("Caption" + std::to_string(s));
    }
  }
  SceneObject* button(int i) const { return bar->inputBtns[static_cast<size_t>(i)].get(); }
  platform::TouchButton* touch(int i) const { return button(i)->getComponent<platform::TouchButton>(); }
  bool unlocked(int i) const { return touch(i)->pressBindingEnabled; }
  bool pulsing(int i) const { return button(i)->getComponent<platform::Animator>()->enabled(); }
  // The one button that can be pressed, or -1.
  int unlockedButton() const {
    int found = -1;
    for (int i = 0; i < static_cast<int>(bar->inputBtns.size()); ++i)
      if (unlocked(i) && button(i)->activeInHierarchy()) {
        EXPECT_EQ(found, -1) << "two buttons unlocked at t=" << now();
        found = i;
      }
    return found;
  }

  // --- time and keys --------------------------------------------------------------------------------
  double now() const { return engine.time().time; }
  void runFor(double seconds) {
    const double end = now() + seconds;
    while (now() < end - 1e-6) engine.tick();
  }
  platform::InputModule& input() { return engine.module<platform::InputModule>(); }
  void tap(const char* key) {
    input().pressKey(key);
    engine.tick();
    input().releaseKey(key);
  }
  // Waits for the controls (4 s after start).
  void waitForControls() {
    runFor(4 + 2 * kFrame);
    ASSERT_TRUE(crane->CraneBtn) << "the crane found no bar";
  }

  // Plays the bar as a person would, one-frame presses only: taps the unlocked button, waits until the
  // press has ended (its latch is cleared), and goes on until the task is complete. Returns the presses
  // by round, "Three:MNM One:BC ...", the round being the one the press started in.
  std::string playToTheEnd(double limitSeconds = 900) {
    std::string out;
    cranes::Round last = cranes::Round::None;
    const double end = now() + limitSeconds;
    while (crane->oneTime && now() < end) {
      const int b = unlockedButton();
      if (b < 0 || b > 5) {
        engine.tick();
        continue;
      }
      const cranes::Round r = crane->currentRound();
      if (r != last) {
        if (!out.empty()) out += ' ';
        out += std::string(roundName(r)) + ":";
        last = r;
      }
      const cranes::Key key = static_cast<cranes::Key>(b);
      out += cranes::kKeyNames[static_cast<size_t>(b)];
      tap(cranes::kKeyNames[static_cast<size_t>(b)]);
      while (crane->latched(key) && crane->oneTime && now() < end) engine.tick();
    }
    if (crane->oneTime) ADD_FAILURE() << "the task did not complete; played " << out;
    return out;
  }

  platform::Engine engine;
  testing_support::Journal journal;
  core::InputScritableObject* showControls = nullptr;
  core::InputScritableObject* disableControls = nullptr;
  core::LevelCompleted* won = nullptr;
  SceneObject* level = nullptr;
  SceneObject* site = nullptr;
  SceneObject* cameraRig = nullptr;
  SceneObject* stations = nullptr;
  SceneObject* finishSound = nullptr;
  SceneObject* movingSound = nullptr;
  SceneObject* craneObject = nullptr;
  cranes::CraneBtn* bar = nullptr;
  cranes::CraneController* crane = nullptr;
};

}  // namespace crane_testing
