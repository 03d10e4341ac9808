// The control panels of the water tank and the asphalt unload, and the set-ups' configuration errors.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/progress.h"
#include "water_paver_scene.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/unload_btn_sequence.h"
#include "platform/input/touch_button.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

using Buttons = std::set<std::pair<std::string, std::string>>;  // object name, key

// Walks the object and its children recursively and gathers the name and key of the touch buttons
// it meets. Because the result is a set, order plays no part in the caller's comparison, and two
// buttons with the same name and key would count as one entry.
void collectButtons(SceneObject& o, Buttons& out) {
  if (auto* b = o.getComponent<TouchButton>()) {
    out.insert({o.name(), b->key});
    auto* pulse = o.getComponent<Animator>();
    // A button passes only with an Animator holding exactly one clip, and that one looping. The
    // chain stops at the first false term, so a missing Animator or an empty clip list fails the
    // check without being dereferenced.
    EXPECT_TRUE(pulse && pulse->clips.size() == 1 && pulse->clips[0] && pulse->clips[0]->loop) << o.name() << " has no attention pulse";
  }
  for (Transform* child : o.transform().children()) collectButtons(child->object(), out);
}

class WaterPaverPanelsTest : public testing_support::WaterPaverSceneTest {};

// The number of steps decides what is checked: a panel with one step must carry the filling-button
// component, one with two steps the sequence component that links both buttons and the bar.
TEST_F(WaterPaverPanelsTest, PanelsInstanceWithTheirKeysStepButtonsAndProgressBar) {
  struct Case {
    const char* path;
    // Compared as a set against the buttons found, and by position against the component's
    // references: entry 0 is the first button, entry 1 the one that follows it.
    std::vector<std::pair<std::string, std::string>> steps;  // in step order
    // Says whether the two fill circles of the sequence must be set; where it is false they must
    // be empty.
    bool fillCircles;
  };
  for (const Case& c : {Case{"UI/WaterTankFillPanel", {{"FillWater", "F"}}, false},
                        Case{"UI/WaterSprayPanel", {{"PipeUp", "P"}, {"OpenValves", "V"}}, false},
                        Case{"UI/AsphaltUnloadPanel", {{"SwingPipe", "M"}, {"TiltPipe", "N"}}, true}}) {
    SCOPED_TRACE(c.path);
    std::string error;
    const Template* tpl = engine.assets().findTemplate(c.path, &error);
    ASSERT_TRUE(tpl) << error;
    SceneObject* panel = engine.instantiate(*tpl);
    EXPECT_FALSE(panel->activeSelf()) << "hidden until the input switcher shows it";
    // Follows the hidden check, since it overwrites the flag that check reads.
    panel->setActive(true);
    EXPECT_TRUE(panel->getComponent<RectTransform>());
    Buttons buttons;
    collectButtons(*panel, buttons);
    // Comparing the whole sets fails on a missing button as well as on an extra one.
    EXPECT_EQ(buttons, Buttons(c.steps.begin(), c.steps.end())) << "no other buttons on the panel";

    auto* bar = panel->getComponentInChildren<core::ProgressBarHandler>();
    ASSERT_TRUE(bar);
    // The bar must point at the same Progress asset that the registry returns under this name, not
    // at a copy with equal values.
    EXPECT_EQ(bar->progress.get(), engine.assets().get<core::Progress>("Progress_Main"));

    SceneObject* first = panel->find(c.steps[0].first);
    // Single-step panels end here with continue, so the reads of c.steps[1] further down happen
    // only when a second step exists.
    if (c.steps.size() == 1) {
      auto* fill = panel->getComponent<road::disableanimfillingbtn>();
      ASSERT_TRUE(fill);
      EXPECT_EQ(fill->watterfillbtn.get(), first);
      continue;
    }
    auto* sequence = panel->getComponent<road::UnloadbtnSequence>();
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->pipeUpButton.get(), first);
    EXPECT_EQ(sequence->SetAndUnload.get(), panel->find(c.steps[1].first));
    EXPECT_EQ(sequence->progressbar.get(), &bar->object());
    EXPECT_EQ(bool(sequence->fillcircles1), c.fillCircles);
    EXPECT_EQ(bool(sequence->fillcircles2), c.fillCircles);
    if (c.fillCircles) {
      // Each circle has to be a direct child of its own button: the first under the pipe-up
      // button, the second under the button that follows.
      EXPECT_EQ(sequence->fillcircles1->object().parentObject(), first);
      EXPECT_EQ(sequence->fillcircles2->object().parentObject(), sequence->SetAndUnload.get());
    }
  }
}

// Gives the loader a component with no fields at all, so the required references are all missing
// in one go and must all be named by that single load.
TEST_F(WaterPaverPanelsTest, ASetUpMissingARequiredReferenceIsAConfigurationError) {
  struct Case {
    const char* type;
    std::vector<std::string> required;
    std::vector<std::string> optional;
  };
  for (const Case& c : {
           Case{"WaterTankFilling",
                {"TankLid", "waterEffect"},
                {"WaterFillingControl", "CarControll", "progressBar", "disableanimforbtn", "uIFadeing"}},
           Case{"WaterTankController",
                {"midpipeLeft", "midpipeRight", "mainPipeLeft", "mainPipeRight", "progressBar"},
                {"WaterSprayControl", "CarControll", "WaterSpraySensor", "btnSequence"}},
           Case{"AnimationHandler", {"tankController"}, {}},
           Case{"AsphaltUnloader",
                {"basePipe", "upperPipe", "asphaltFiller", "asphaltUnloader", "asphaltEffect", "levelCompleted",
                 "AsphaltUnloaderControlls", "DisableAllControls"},
                {"UnloadbtnSequenceObj", "progressBar", "Moving", "FinalCamMove"}},
       }) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> errors;
    // Splices the type name into a minimal scene. For AnimationHandler the component list becomes
    // [{"type": "AnimationHandler"}], with nothing else in the object but its name.
    const std::string text = std::string(R"({"objects": [{"name": "SetUp", "components": [{"type": ")") + c.type +
                             R"("}]}]})";
    EXPECT_FALSE(scenefile::readScene(engine, text, "setup.json", errors));
    std::string all;
    // Joined into one text because the test does not care which message names a field, only that
    // one does.
    for (const std::string& e : errors) all += e + "\n";
    // The quotes are part of the search, so a field name counts only as a whole: 'Moving' is not
    // found inside a longer word.
    for (const std::string& f : c.required) EXPECT_NE(all.find("'" + f + "'"), std::string::npos) << all;
    for (const std::string& f : c.optional) EXPECT_EQ(all.find("'" + f + "'"), std::string::npos) << all;
  }
}

}  // namespace
