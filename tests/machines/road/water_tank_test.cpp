// The water tank: filling at the plant, then the spray pipes' two clip stages, the valves and the spray.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/event_channels.h"
#include "core/progress.h"
#include "core/ui_fadeing.h"
#include "machines/road/machine_scene.h"
#include "machines/road/water_tank_controller.h"
#include "machines/road/water_tank_filling.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"

using namespace platform;
using road::WaterTankController;
using road::WaterTankFilling;
using road_testing::kFrame;

namespace {

// Loads the fixture and runs one frame; the tests then switch on the plant or the road themselves
// and measure their times from the frame that took the key.
class WaterTankTest : public road_testing::ContentSceneTest {
 protected:
  void SetUp() override {
    load("water_tank.json");
    engine.tick();
  }
  // Reads the shared Progress asset and not a bar, so it still works after the bar has been
  // hidden.
  float progress() { return engine.assets().get<core::Progress>("Progress_Main")->progressvalue; }
  Animator* animator(const char* path) { return object(path)->getComponent<Animator>(); }
  TouchButton* button(const char* path) { return object(path)->getComponent<TouchButton>(); }

  // Shows the spray set-up, presses the pipe-up key once and returns the time of the frame that took it.
  double pressPipeUp() {
    // The unfolding test has already shown the road when it gets here; showing it again leaves it
    // as it is.
    object("Road")->setActive(true);
    engine.tick();
    return tap("P");
  }
};

// Times count from the accepted press. The tank is full by about 5 s, so the water must stop at
// about 5.5 s and the follow-up actions run at about 7 s; the checks sit just before and just
// after those marks.
TEST_F(WaterTankTest, OnePressFillsTheTankAndDrivingComesBackTwoSecondsAfterItIsFull) {
  object("Plant")->setActive(true);
  EXPECT_TRUE(active("HUD/Canvas/DumperLoadControls/WaterTankFillControls"))
      << "enabling the set-up shows the loading panel with its water-filling part";
  EXPECT_FALSE(active("HUD/Canvas/DumperLoadControls/DumperLoadSubControls"));
  engine.tick();
  auto* filling = object("Plant")->getComponent<WaterTankFilling>();
  Animator* lid = animator("Plant/Tank/Lid");
  EXPECT_TRUE(lid->enabled());

  press("F");  // the panel keeps its button locked for a moment: this press holds nothing
  engine.runFor(1);
  release("F");
  EXPECT_EQ(filling->lerpValue, 0.0f);
  // With the second before it this makes 2.6 s since the panel appeared, enough for the lock to
  // end. The key was released earlier, so the next tap is a fresh press.
  engine.runFor(1.6);
  const double start = tap("F");
  ASSERT_GT(filling->lerpValue, 0.0f);
  EXPECT_FALSE(lid->enabled());
  EXPECT_TRUE(active("Plant/Pour"));
  EXPECT_FALSE(animator("HUD/Canvas/DumperLoadControls/WaterTankFillControls/FillWater")->enabled()) << "the button stops pulsing";

  // Sampled after each frame so that the peak is caught: the bar must come above 0.99 yet never
  // show a full 1, although lerpValue itself reaches 1.
  float highest = 0;
  while (now() < start + 5.1) {
    engine.tick();
    highest = std::max(highest, progress());
  }
  EXPECT_GE(filling->lerpValue, 1.0f) << "the single press kept filling going";
  EXPECT_LT(highest, 1.0f);
  EXPECT_GT(highest, 0.99f);

  runUntil(start + 5.45);
  EXPECT_TRUE(active("Plant/Pour"));
  runUntil(start + 5.6);
  EXPECT_FALSE(active("Plant/Pour")) << "the water stops 0.5 s after the tank is full";
  runUntil(start + 6.95);
  EXPECT_FALSE(active("NextSubLevel"));
  EXPECT_FALSE(active("HUD/Canvas/CarControls"));
  runUntil(start + 7.1);
  EXPECT_TRUE(active("NextSubLevel")) << "the follow-up actions run 2 s after the tank is full";
  EXPECT_TRUE(active("HUD/Canvas/CarControls"));
  EXPECT_FALSE(active("HUD/Canvas/DumperLoadControls"));
  EXPECT_TRUE(object("HUD/Canvas/Wipe")->getComponent<core::UIFadeing>()->enabled());
}

// Each stage lasts about 3 s: the middle pipes end their clip at 3 s after the key and start the
// main pipes, which end theirs at 6 s. Only then does the valve button unlock and the bar
// disappear.
TEST_F(WaterTankTest, PipesUnfoldInTwoClipStagesThenTheBarOpensTheValveButton) {
  Animator* mids[] = {animator("Road/WaterTank/MidLeft"), animator("Road/WaterTank/MidRight")};
  Animator* mains[] = {animator("Road/WaterTank/MidLeft/MainLeft"), animator("Road/WaterTank/MidRight/MainRight")};
  object("Road")->setActive(true);
  EXPECT_TRUE(active("HUD/Canvas/WaterSprayControls"));
  // Longer than the 3 s first-stage clip, so a clip that had been running would show a time other
  // than zero.
  engine.runFor(4);
  for (Animator* a : mids) EXPECT_EQ(a->clipTime(), 0.0f) << "the pipes are frozen until the pipe-up key";

  const double up = pressPipeUp();
  EXPECT_TRUE(engine.log().contains("isInputAllow true "));
  EXPECT_FALSE(animator("HUD/Canvas/WaterSprayControls/PipeUp")->enabled());
  runUntil(up + 2.95);
  for (Animator* a : mains) EXPECT_FALSE(a->enabled());
  runUntil(up + 3.05);
  for (Animator* a : mains) EXPECT_TRUE(a->enabled()) << "\"mid\" at the end of the first-stage clip";
  // The first stage alone must not unlock the valves; the main pipes are still folded at this
  // moment.
  EXPECT_FALSE(button("HUD/Canvas/WaterSprayControls/OpenValves")->pressBindingEnabled);
  runUntil(up + 5.95);
  EXPECT_FALSE(engine.log().contains("start driving"));
  EXPECT_TRUE(active("HUD/Canvas/WaterSprayControls/ProgressBar"));
  runUntil(up + 6.1);
  EXPECT_TRUE(engine.log().contains("start driving")) << "\"main\" at the end of the second-stage clip";
  EXPECT_TRUE(button("HUD/Canvas/WaterSprayControls/OpenValves")->pressBindingEnabled);
  EXPECT_FALSE(button("HUD/Canvas/WaterSprayControls/PipeUp")->pressBindingEnabled);
  EXPECT_FALSE(active("HUD/Canvas/WaterSprayControls/ProgressBar"));

  // Stops one frame before the mark so that the single tick below lands on it. The progress keeps
  // rising although the bar was hidden about 2 s earlier.
  runUntil(up + 8 - kFrame);
  EXPECT_LT(progress(), 1.0f);
  engine.tick();
  EXPECT_EQ(progress(), 1.0f) << "the pipe-up progress reaches 1 in 8 s";
}

// The key goes down early and is never released in this test, so the valve button has to pick up a
// key already down at the moment it is unlocked.
TEST_F(WaterTankTest, AValvePressHeldBeforeThePipesAreUpOpensThemOnceTheBarAllowsIt) {
  auto* tank = object("Road/WaterTank")->getComponent<WaterTankController>();
  SceneObject* valves[] = {object("Road/WaterTank/ValveLeft"), object("Road/WaterTank/ValveRight")};
  // Taken before any key is pressed, as the start point for the expected step.
  const Vec3 closed[] = {valves[0]->transform().localPosition(), valves[1]->transform().localPosition()};
  const double up = pressPipeUp();
  press("V");
  engine.tick();
  EXPECT_FALSE(held("V")) << "the bar keeps the valve button locked while the pipes rise";
  // The bar opens at about 6 s after the pipe-up key, so the 7 s limit leaves about a second to
  // spare.
  const double opened = tickUntil([&] { return held("V"); }, 7);
  ASSERT_GT(opened, up + 6);
  // In the frame in which the key first counts as held the valves are still closed; the step comes
  // with the next frame.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(valves[i]->transform().localPosition(), closed[i]);

  engine.tick();
  const double sprayOn = now();
  // One step of speed x frame time (6/60) towards Y = -0.21, nothing more after it.
  for (int i = 0; i < 2; ++i) {
    const Vec3 want{closed[i].x, closed[i].y + (-0.21f - closed[i].y) * 0.1f, closed[i].z};
    EXPECT_NEAR(glm::distance(valves[i]->transform().localPosition(), want), 0.0f, 1e-5f);
  }
  // The step above was made at speed 6, so the controller has lowered its speed to 1 by the end of
  // that frame.
  EXPECT_EQ(tank->speed, 1.0f);
  EXPECT_TRUE(object("Road/WaterTank/Sprayer")->getComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(active("Road/WaterTank/Sprayer/Spray"));
  EXPECT_FALSE(animator("HUD/Canvas/WaterSprayControls/OpenValves")->enabled());
  const Vec3 afterStep = valves[0]->transform().localPosition();
  runUntil(sprayOn + 0.45);
  // V is still down here, so an exact match shows that holding the key does not add further steps.
  EXPECT_EQ(valves[0]->transform().localPosition(), afterStep);
  EXPECT_FALSE(active("HUD/Canvas/CarControls"));
  runUntil(sprayOn + 0.55);
  EXPECT_TRUE(active("HUD/Canvas/CarControls")) << "driving comes back 0.5 s after the spray starts";

  tank->WaterOff();
  EXPECT_FALSE(object("Road/WaterTank/Sprayer")->getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(active("Road/WaterTank/Sprayer/Spray"));
}

// Built by hand instead of from the fixture. At 60 frames a second, speed 6 covers 6/60 = 0.1 of
// the way, from 0.4 to 0.339; speed 600 would give 10 and is held at 1, which ends exactly at
// -0.21; speed 0 moves nothing.
TEST(WaterTankValveStep, AHeldValveKeyStepsTheValvesBySpeedTimesFrameTime) {
  struct Case {
    float speed;
    float t;  // the share of the way to the open mark
  };
  for (const Case c : {Case{0, 0}, Case{6, 0.1f}, Case{600, 1}}) {
    Engine engine;
    auto* spray = engine.assets().create<core::InputScritableObject>("Spray");
    SceneObject* truck = engine.createObject("Truck");
    // Kept inactive until the valve, the speed and the control asset are set, so the controller
    // first becomes active with them in place.
    truck->setActive(false);
    SceneObject* valve = engine.createObject("Valve", truck);
    valve->transform().setLocalPosition({0.3f, 0.4f, -1});
    auto* tank = truck->addComponent<WaterTankController>();
    tank->waterVovles = {valve};
    tank->speed = c.speed;
    tank->WaterSprayControl = spray;
    engine.createObject("ValveKey")->addComponent<TouchButton>()->key = "V";
    truck->setActive(true);
    engine.tick();
    engine.module<InputModule>().pressKey("V");
    // About thirty frames with the key down. Thirty steps of 0.1 would cover some 96 % of the way,
    // so the middle case also proves that only one is taken.
    engine.runFor(0.5);
    const Vec3 p = valve->transform().localPosition();
    EXPECT_NEAR(p.y, 0.4f + (-0.21f - 0.4f) * c.t, 1e-5f) << "speed " << c.speed;
    // The valve moves along Y alone; X and Z must keep their exact values.
    EXPECT_EQ(p.x, 0.3f);
    EXPECT_EQ(p.z, -1.0f);
  }
}

}  // namespace
