// The autoplay player at a machine's control panel: which step button it presses, when it lets go, and
// that it works each real machine set-up through to the end of its task with nothing but those presses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/autoplay.h"
#include "machines/road/machine_scene.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace {

using app::AutoPlayer;
using platform::SceneObject;
using platform::TouchButton;
using platform::Vec2;

// A panel of two step buttons, K and L, each with a pulse and a fill circle; K offered first.
struct StepPanel {
  StepPanel() {
    auto* clip = engine.assets().create<platform::AnimationClip>("Pulse");
    clip->loop = true;
    panel = place(engine.createObject("Panel"), {0, 0}, {1920, 1080});
    k = stepButton("K", {-300, -400});
    l = stepButton("L", {300, -400});
    offer(k, true);
    offer(l, false);
  }

  SceneObject* place(SceneObject* o, Vec2 at, Vec2 size) {
    auto* rt = o->addComponent<platform::RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return o;
  }
  SceneObject* stepButton(const char* key, Vec2 at) {
    SceneObject* b = place(engine.createObject(key, panel), at, {200, 200});
    b->addComponent<TouchButton>()->key = key;
    auto* pulse = b->addComponent<platform::Animator>();
    pulse->clips.push_back(engine.assets().get<platform::AnimationClip>("Pulse"));
    pulse->setEnabled(false);  // takes up its clip when offered
    auto* fill = place(engine.createObject("Fill", b), {0, 0}, {200, 200})->addComponent<platform::Image>();
    fill->kind = platform::Image::Kind::Filled;
    fill->setFillAmount(0);
    return b;
  }
  // Unlocked and pulsing, or locked and still.
  static void offer(SceneObject* b, bool on) {
    b->getComponent<TouchButton>()->setPressBindingEnabled(on);
    b->getComponent<platform::Animator>()->setEnabled(on);
  }
  static TouchButton& touch(SceneObject* b) { return *b->getComponent<TouchButton>(); }
  static platform::Image& fill(SceneObject* b) { return *b->find("Fill")->getComponent<platform::Image>(); }

  void play(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      player.step();
      engine.tick();
    }
  }

  platform::Engine engine;
  SceneObject* panel = nullptr;
  SceneObject* k = nullptr;
  SceneObject* l = nullptr;
  AutoPlayer player{engine};
};

TEST(AutoplayMachinePanel, PressesOnlyTheButtonThatPulsesUnlockedInSight) {
  struct Case {
    const char* name;
    std::function<void(StepPanel&)> arrange;
    bool pressed;
  };
  const Case cases[] = {
      {"pulsing and unlocked", [](StepPanel&) {}, true},
      {"locked while it still pulses", [](StepPanel& s) { s.touch(s.k).setPressBindingEnabled(false); }, false},
      {"unlocked but not pulsing", [](StepPanel& s) { s.k->getComponent<platform::Animator>()->setEnabled(false); },
       false},
      {"on a hidden panel", [](StepPanel& s) { s.panel->setActive(false); }, false},
      {"under an opaque panel",
       [](StepPanel& s) { s.place(s.engine.createObject("Cover"), {0, 0}, {1920, 1080})->addComponent<platform::Image>(); },
       false},
      {"off the screen", [](StepPanel& s) { s.k->getComponent<platform::RectTransform>()->anchoredPosition = {3000, 0}; },
       false},
  };
  for (const Case& c : cases) {
    StepPanel s;
    c.arrange(s);
    s.play(2);
    EXPECT_EQ(s.touch(s.k).isPressed(), c.pressed) << c.name;
    EXPECT_FALSE(s.touch(s.l).isPressed()) << c.name << ": the locked button is never pressed";
  }
}

TEST(AutoplayMachinePanel, HoldsUntilTheButtonHasHadItsPressThenMovesOnToTheNext) {
  struct Case {
    const char* name;
    std::function<void(StepPanel&)> done;  // what the machine does once the step has run
  };
  const Case cases[] = {
      {"the button locks", [](StepPanel& s) { s.offer(s.k, false); }},
      {"its fill circle is full", [](StepPanel& s) { s.fill(s.k).setFillAmount(1); }},
      {"it is hidden", [](StepPanel& s) { s.k->setActive(false); }},
  };
  for (const Case& c : cases) {
    StepPanel s;
    auto& input = s.engine.module<platform::InputModule>();
    s.play(2);
    ASSERT_TRUE(input.isHeld("K")) << c.name;
    // The machine took the press: the pulse stops, the fill runs. The key stays down all the while.
    s.k->getComponent<platform::Animator>()->setEnabled(false);
    s.fill(s.k).setFillAmount(0.6f);
    s.play(60);
    EXPECT_TRUE(input.isHeld("K")) << c.name << ": let go before the step was done";

    c.done(s);
    s.offer(s.l, true);
    s.play(1);
    EXPECT_FALSE(s.touch(s.k).isPressed()) << c.name;
    EXPECT_FALSE(input.isHeld("L")) << c.name << ": a frame with no finger down between two presses";
    s.play(2);
    EXPECT_TRUE(input.isHeld("L")) << c.name << ": the next button offered is pressed";
    EXPECT_FALSE(input.isHeld("K")) << c.name;
  }
}

// The real machine set-ups with their real panels: the player alone takes each task to its end.
class AutoplayMachineSetup : public road_testing::ContentSceneTest {};

TEST_F(AutoplayMachineSetup, WorksEachMachineToTheEndOfItsTask) {
  struct Case {
    const char* fixture;
    const char* show;      // the set-up the sub-level chain would show, if not shown at load
    const char* finished;  // what shows once the task is done
    double within;         // seconds
  };
  const Case cases[] = {
      // two cycles of six steps, the second one 5 s after the first, then 9.9 s to the end
      {"excavator_site.json", nullptr, "HUD/WinPanel", 60},
      {"dumper_unload.json", "Level/UnloadSetup", "Level/Done", 15},
      {"water_tank.json", "Plant", "NextSubLevel", 12},
      {"water_tank.json", "Road", "Road/WaterTank/Sprayer/Spray", 15},
      {"asphalt_unload.json", nullptr, "HUD/Canvas/WinPanel", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + (c.show ? std::string(" ") + c.show : ""));
    ASSERT_TRUE(engine.loadSceneNow(std::string(ROADCREW_SOURCE_DIR "/tests/fixtures/machines/road/") + c.fixture));
    engine.tick();
    if (c.show) object(c.show)->setActive(true);
    AutoPlayer player(engine);
    const double end = now() + c.within;
    while (now() < end && !engine.findObject(c.finished)) {
      player.step();
      engine.tick();
    }
    EXPECT_NE(engine.findObject(c.finished), nullptr) << "not done after " << c.within << " s";
  }
}

}  // namespace
