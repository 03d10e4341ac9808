// The road machines' small step-button helpers: buttons that unlock a moment after their panel shows,
// pulses stopped once, and the two-step unload bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/dumper_btn_tween.h"
#include "machines/road/machine_scene.h"
#include "machines/road/unload_btn_sequence.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/ui/widgets.h"

using namespace platform;
using road_testing::kFrame;

namespace {

// Shows and hides panels, runs engine time, and checks which step buttons can be pressed and which
// pulse. A button's state is read in three ways: its lock, its pulse, and whether a press of its
// key registers as held. The helper components are driven as the game drives them, by activating
// their panel and calling their public methods, so each check covers the timing as well as the
// final state.
class StepButtonsTest : public ::testing::Test {
 protected:
  SceneObject* button(SceneObject* parent, const char* key, bool withPulse = true) {
    return road_testing::stepButton(engine, key, parent, key, withPulse);
  }
  static bool unlocked(SceneObject* b) { return road_testing::unlocked(*b); }
  static bool pulsing(SceneObject* b) { return road_testing::pulsing(*b); }
  // Presses the button's key, reads whether it registers, and lets go again, so a locked button
  // gives false. Without the release the key would still be down for the next check.
  bool holds(SceneObject* b) {
    InputModule& in = engine.module<InputModule>();
    const std::string& key = b->getComponent<TouchButton>()->key;
    in.pressKey(key);
    const bool held = in.isHeld(key);
    in.releaseKey(key);
    return held;
  }

  Engine engine;
};

struct DelayedCase {
  const char* name;
  // Also decides the expected delay: 3 s for the unload button's helper, 2.5 s for the fill
  // buttons'.
  bool unloadButton;  // the dumper's; else the fill buttons below
  bool water;
  bool load;
};

TEST_F(StepButtonsTest, ButtonsUnlockAndPulseAMomentAfterEveryShowingOfTheirPanel) {
  for (const DelayedCase& c : {DelayedCase{"unload button", true, false, false},
                               DelayedCase{"water button", false, true, false},
                               DelayedCase{"load button", false, false, true},
                               DelayedCase{"both fill buttons", false, true, true}}) {
    SCOPED_TRACE(c.name);
    // Created hidden, so the helper can be added and given its buttons before the first showing
    // starts the delay.
    SceneObject* panel = road_testing::hiddenPanel(engine, "Panel", nullptr);
    std::vector<SceneObject*> buttons;
    double delay;
    if (c.unloadButton) {
      auto* helper = panel->addComponent<road::Dumperbtntween>();
      // emplace_back returns the stored element, so one line puts the button both in the checked
      // list and in the helper.
      helper->Dumperbtn = buttons.emplace_back(button(panel, "U"));
      helper->fillImage = engine.createObject("Ring", panel)->addComponent<Image>();
      delay = 3;
    } else {
      auto* helper = panel->addComponent<road::disableanimfillingbtn>();
      // A button the case leaves out stays null in the helper, so the single-button cases also
      // show that the helper works with one of its two references missing.
      if (c.water) helper->watterfillbtn = buttons.emplace_back(button(panel, "F"));
      if (c.load) helper->dumperfillbtn = buttons.emplace_back(button(panel, "L"));
      delay = 2.5;
    }
    auto expectOffered = [&](bool offered, const char* when) {
      for (SceneObject* b : buttons) {
        EXPECT_EQ(unlocked(b), offered) << b->name() << " " << when;
        EXPECT_EQ(pulsing(b), offered) << b->name() << " " << when;
        EXPECT_EQ(holds(b), offered) << b->name() << " " << when;
      }
    };

    // The second round starts with buttons the first one unlocked, so it proves that showing the
    // panel locks them again.
    for (const char* showing : {"first showing", "shown again"}) {
      SCOPED_TRACE(showing);
      panel->setActive(true);
      expectOffered(false, "on showing");
      // Stops one frame short of the delay; the two frames after it end one frame beyond. The
      // unlock is thus pinned to within a frame on either side.
      engine.runFor(delay - kFrame);
      expectOffered(false, "just before the delay");
      engine.runFor(2 * kFrame);
      expectOffered(true, "after the delay");
      panel->setActive(false);
    }
    // Hidden and shown again before the delay ran out: the wait starts over.
    panel->setActive(true);
    // The panel is shown again 1.5 s after the first showing. A 3 s wait left running would unlock
    // 1.5 s into the new one, well before the check one frame short of the full delay.
    engine.runFor(1);
    panel->setActive(false);
    engine.runFor(0.5);
    panel->setActive(true);
    engine.runFor(delay - kFrame);
    expectOffered(false, "the earlier showing's delay is void");
    engine.runFor(2 * kFrame);
    expectOffered(true, "after the new delay");
    // The next case builds another panel with the same name and keys, so this one is removed and
    // given a frame to go.
    engine.destroy(panel);
    engine.tick();
  }
}

TEST_F(StepButtonsTest, FillButtonPulsesStopOncePerShowingHoweverOftenTheMachineAsks) {
  SceneObject* panel = road_testing::hiddenPanel(engine, "Panel", nullptr);
  auto* helper = panel->addComponent<road::disableanimfillingbtn>();
  SceneObject* water = button(panel, "F");
  SceneObject* load = button(panel, "L");
  helper->watterfillbtn = water;
  helper->dumperfillbtn = load;
  // The second round checks that hiding and showing the panel renews the single stop.
  for (int showing = 0; showing < 2; ++showing) {
    panel->setActive(true);
    engine.runFor(2.5 + kFrame);
    ASSERT_TRUE(pulsing(water) && pulsing(load));
    helper->stoptween();
    EXPECT_FALSE(pulsing(water));
    EXPECT_FALSE(pulsing(load));
    EXPECT_TRUE(unlocked(water) && unlocked(load)) << "stopping the pulse leaves the buttons pressable";
    // Starts the pulses again by hand so that the following stops would have something to end.
    // That they keep pulsing shows the stop was already spent for this showing.
    helper->StartTween();
    // Calls once per frame, as a machine does that asks for the stop for as long as it is working.
    for (int frame = 0; frame < 3; ++frame) {
      helper->stoptween();
      engine.tick();
    }
    EXPECT_TRUE(pulsing(water) && pulsing(load)) << "later calls of this showing change nothing";
    panel->setActive(false);
  }
}

struct SequenceCase {
  const char* name;
  bool fillCircle;
  bool progressBar;
  bool pulses;
};

TEST_F(StepButtonsTest, UnloadBarOffersThePipeUpStepFirstAndTheUnloadStepOnlyAfterIt) {
  for (const SequenceCase& c : {SequenceCase{"full bar", true, true, true},
                                SequenceCase{"no fill circle or progress bar", false, false, true},
                                SequenceCase{"buttons without pulses", true, false, false}}) {
    SCOPED_TRACE(c.name);
    SceneObject* panel = engine.createObject("Panel");
    road::UnloadbtnSequence* bar;
    SceneObject* pipeUp = button(panel, "P", c.pulses);
    SceneObject* unload = button(panel, "V", c.pulses);
    Image* fill = nullptr;
    SceneObject* progress = nullptr;
    {
      // The bar wakes when this scope closes, after its buttons and optional parts are assigned,
      // so it can lock the unload button from the start.
      Engine::WakeBatch batch(engine);
      bar = panel->addComponent<road::UnloadbtnSequence>();
      bar->pipeUpButton = pipeUp;
      bar->SetAndUnload = unload;  // saved unlocked: the bar still locks it
      // fill stays null when the case has no circle, and the check further down is then skipped.
      // progress works the same way.
      if (c.fillCircle) bar->fillcircles1 = fill = engine.createObject("Fill", pipeUp)->addComponent<Image>();
      if (c.progressBar) bar->progressbar = progress = engine.createObject("Progress", panel);
    }
    engine.tick();
    EXPECT_TRUE(holds(pipeUp));
    EXPECT_FALSE(holds(unload));
    EXPECT_EQ(pulsing(pipeUp), c.pulses);
    EXPECT_FALSE(pulsing(unload));

    // Swaps the steps: the pipe button locks and stops pulsing, while the unload button unlocks
    // and, where it has a pulse, starts it.
    bar->PipeUpComplete();
    EXPECT_FALSE(holds(pipeUp));
    EXPECT_TRUE(holds(unload));
    EXPECT_FALSE(pulsing(pipeUp));
    EXPECT_EQ(pulsing(unload), c.pulses);
    if (fill) {
      EXPECT_FALSE(fill->object().activeSelf());
    }

    // Hides just the progress bar; the panel itself has to stay active. Without a progress bar the
    // call must still go through.
    bar->offBar();
    if (progress) {
      EXPECT_FALSE(progress->activeSelf());
    }
    EXPECT_TRUE(panel->activeSelf());
    engine.destroy(panel);
    engine.tick();
  }
}

}  // namespace
