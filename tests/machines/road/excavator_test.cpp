// The excavator's dig sub-level, loaded from a small scene with the real control panel: two dig cycles
// of six steps worked through the step bar, then the celebration and the level's completion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress.h"
#include "machines/road/event_sequencer.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/machine_scene.h"
#include "platform/input/touch_button.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

using road_testing::kFrame;

struct StepCase {
  const char* key;
  double seconds;
  const char* part;  // below the excavator
  Vec3 worldEuler;
};

// One dig cycle, in the order the bar offers it.
const std::vector<StepCase> kCycle = {
    {"M", 3, "Body", {0, 180, 0}},          {"N", 2, "Body/Boom", {15, 180, 0}},
    {"B", 2, "Body/Boom/Curl", {29, 180, 0}}, {"V", 1, "Body/Boom", {-7, 180, 0}},
    {"C", 3, "Body", {0, 90, 0}},           {"X", 2, "Body/Boom/Curl/Dump", {-50, 90, -10}},
};

class ExcavatorTest : public road_testing::ContentSceneTest {
 protected:
  void SetUp() override {
    load("excavator_site.json");
    excavatorObject = engine.findObject("DigLevel/Excavator");
    ASSERT_NE(excavatorObject, nullptr);
    excavator = excavatorObject->getComponent<road::EventSequencer>();
    panel = engine.findObject("HUD/Canvas")->find("ExcavatorControls");
    ASSERT_NE(panel, nullptr);
    bar = panel->getComponent<road::ExcavatorBtn>();
    progress = excavator->progressBar.get();
  }

  SceneObject* part(const char* path) const { return excavatorObject->find(path); }

  // Step bar buttons that would hold their key if pressed now.
  int pressableButtons() const {
    int n = 0;
    if (!bar) return 0;
    for (const auto& b : bar->inputBtns) {
      const auto* touch = b->getComponent<TouchButton>();
      if (touch->isActiveAndEnabled() && touch->pressBindingEnabled) ++n;
    }
    return n;
  }
  TouchButton* touch(int i) const { return bar->inputBtns[static_cast<size_t>(i)]->getComponent<TouchButton>(); }
  bool pulsing(int i) const { return road_testing::pulsing(*bar->inputBtns[static_cast<size_t>(i)]); }

  // Every frame of these tests: never more than one step button can be pressed.
  void tick() {
    engine.tick();
    ASSERT_LE(pressableButtons(), 1) << "at t=" << now();
  }
  void runUntil(double t) {
    while (now() < t - 1e-6) tick();
  }

  struct Timing {
    double start, end;
  };
  // Waits for the excavator to re-arm, then holds the key from the frame the step starts to the frame its
  // motion ends, as a player would.
  Timing hold(const char* key) {
    while (!excavator->ButtonpressedOneTime) tick();
    input().pressKey(key);
    tick();
    const double start = now();
    EXPECT_FALSE(excavator->ButtonpressedOneTime) << key << " started no step";
    while (!excavator->isInvoking("OnbuttnPressFun") && now() < start + 10) tick();
    const double end = now();
    input().releaseKey(key);
    return {start, end};
  }
  void waitForControls() {
    runUntil(excavator->controlEnableWaitTime + 2 * kFrame);
    ASSERT_TRUE(panel->activeInHierarchy());
    ASSERT_TRUE(excavator->excavatorBtn);
  }

  SceneObject* excavatorObject = nullptr;
  road::EventSequencer* excavator = nullptr;
  SceneObject* panel = nullptr;
  Ref<road::ExcavatorBtn> bar;
  core::Progress* progress = nullptr;
};

TEST_F(ExcavatorTest, ControlsAppearAfterTheWaitWithOnlyTheFirstStepOffered) {
  for (const LogLine& line : engine.log().captured())
    EXPECT_EQ(line.level, LogLevel::Info) << "the scene and its panel load cleanly: " << line.text;
  runUntil(excavator->controlEnableWaitTime - kFrame);
  EXPECT_FALSE(panel->activeInHierarchy());
  waitForControls();
  std::vector<std::string> keys;
  for (int i = 0; i < 6; ++i) keys.push_back(touch(i)->key);  // six steps make a dig cycle
  EXPECT_EQ(keys, (std::vector<std::string>{"M", "N", "B", "V", "C", "X"}));
  EXPECT_TRUE(panel->find("MainBar")->activeSelf());
  EXPECT_EQ(pressableButtons(), 1);
  EXPECT_TRUE(touch(0)->pressBindingEnabled);
  EXPECT_TRUE(pulsing(0));
  EXPECT_FALSE(pulsing(1));
  EXPECT_EQ(excavator->FillButtonCircle.get(), bar->fillcircles[0].get());
  EXPECT_TRUE(bar->fillcircles[0]->object().activeSelf());

  input().pressKey("N");
  tick();
  EXPECT_TRUE(excavator->ButtonpressedOneTime) << "a later step's key does nothing";
  input().releaseKey("N");
}

TEST_F(ExcavatorTest, TwoDigCyclesFillTheDumperAndTheLevelEnds9_9SecondsAfterTheSecondDump) {
  waitForControls();
  SceneObject* truckSand = engine.findObject("DigLevel/Dumper/TruckSand");
  const char* mud[2] = {"DigLevel/DigSite/FirstMud", "DigLevel/DigSite/SecondMud"};
  Timing dump{};
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (size_t i = 0; i < kCycle.size(); ++i) {
      const StepCase& s = kCycle[i];
      SCOPED_TRACE(std::string("cycle ") + std::to_string(cycle) + " step " + s.key);
      ASSERT_EQ(bar->btnIndex, static_cast<int>(i));
      ASSERT_TRUE(touch(static_cast<int>(i))->pressBindingEnabled);
      ASSERT_TRUE(pulsing(static_cast<int>(i)));
      const size_t voices = engine.log().count("ExcavatorBtn: no GameHudController, encouragement voice skipped");
      Image* fill = bar->fillcircles[i].get();

      const Timing t = hold(s.key);
      EXPECT_NEAR(t.end - t.start, s.seconds, kFrame / 2);
      EXPECT_LT(math::angle(part(s.part)->transform().rotation(), math::euler(s.worldEuler)), 0.01f);
      EXPECT_FALSE(pulsing(static_cast<int>(i))) << "the pulse stops once the step runs";
      EXPECT_FALSE(fill->object().activeSelf());
      EXPECT_EQ(engine.log().count("ExcavatorBtn: no GameHudController, encouragement voice skipped") - voices, i % 2 == 1 ? 1u : 0u)
          << "a voice after every second step";
      if (s.key == std::string("B")) {
        EXPECT_FALSE(active(mud[cycle]));
        EXPECT_EQ(active(mud[1]), cycle == 0) << "each bucket takes its own pile";
        EXPECT_TRUE(part("Body/Boom/Curl/Dump/BucketSand")->activeSelf());
      }
      if (i + 1 < kCycle.size()) {
        EXPECT_EQ(excavator->FillButtonCircle.get(), bar->fillcircles[i + 1].get());
        EXPECT_TRUE(touch(static_cast<int>(i) + 1)->pressBindingEnabled);
      }
      dump = t;
    }
    EXPECT_TRUE(active("DigLevel/Excavator/SandFall"));
    EXPECT_EQ(pressableButtons(), 0);
    if (cycle == 0) {
      runUntil(dump.end + 5 - kFrame);
      EXPECT_EQ(pressableButtons(), 0) << "the first step comes back only after 5 s";
      EXPECT_TRUE(excavator->ButtonpressedOneTime) << "the excavator itself re-armed long before";
      EXPECT_LT(progress->progressvalue, 0.5f);
      runUntil(dump.end + 5 + kFrame);
      EXPECT_FLOAT_EQ(progress->progressvalue, 0.5f);
      EXPECT_TRUE(touch(0)->pressBindingEnabled);
      runUntil(dump.end + 5.5 + kFrame);
      EXPECT_EQ(truckSand->transform().localPosition(), Vec3(0.6f, -3.5f, -3.4f));
      EXPECT_TRUE(excavator->issecondbucket);
    }
  }

  runUntil(dump.end + 5 + kFrame);
  EXPECT_FLOAT_EQ(progress->progressvalue, 1.0f);
  EXPECT_EQ(pressableButtons(), 0) << "no step after the second dump";
  EXPECT_TRUE(panel->activeInHierarchy());
  runUntil(dump.end + 5.9 + kFrame);
  EXPECT_EQ(truckSand->transform().localPosition(), Vec3(0.6f, 4.5f, -3.4f));
  EXPECT_TRUE(active("DigLevel/Excavator/FinalCam"));
  EXPECT_FALSE(panel->activeInHierarchy()) << "all controls taken away";
  EXPECT_TRUE(engine.log().contains("EventSequencer: no GameHudController, success voice skipped"));
  runUntil(dump.end + 9.8);
  EXPECT_FALSE(active("DigLevel/Excavator/SandFall")) << "the pour ends 6 s after the dump";
  EXPECT_FALSE(active("HUD/WinPanel"));
  runUntil(dump.end + 9.95);
  EXPECT_TRUE(active("HUD/WinPanel")) << "the level-completed channel is raised";
  EXPECT_FALSE(active("DigLevel/Excavator/FinalCam"));
  EXPECT_EQ(engine.log().count("cas"), 12u);
}

TEST_F(ExcavatorTest, HeldKeysRedoTheirPerFrameWorkWhileTheStepRuns) {
  waitForControls();
  hold("M");
  runUntil(now() + 0.2);
  SceneObject* curl = part("Body/Boom/Curl");
  SceneObject* dump = part("Body/Boom/Curl/Dump");
  input().pressKey("N");
  tick();
  for (SceneObject* pivot : {curl, dump}) pivot->transform().setLocalEulerAngles({20, 0, 0});
  tick();
  EXPECT_FALSE(excavator->ButtonpressedOneTime);
  for (SceneObject* pivot : {curl, dump})
    EXPECT_LT(math::angle(pivot->transform().localRotation(), math::identity()), 1e-3f)
        << "N straightens the bucket on every frame it is held";
  while (bar->btnIndex == 1) tick();
  input().releaseKey("N");
  runUntil(now() + 0.2);

  SceneObject* sand = part("Body/Boom/Curl/Dump/BucketSand");
  SceneObject* firstMud = engine.findObject("DigLevel/DigSite")->find("FirstMud");
  input().pressKey("B");
  tick();
  EXPECT_FALSE(firstMud->activeSelf());
  firstMud->setActive(true);
  sand->setActive(false);
  tick();
  EXPECT_TRUE(sand->activeSelf()) << "shown on every frame B is held, the step running or not";
  EXPECT_TRUE(firstMud->activeSelf()) << "a bucket takes its pile on its first frame only";
  input().releaseKey("B");
  EXPECT_EQ(engine.log().count("Stoopping tween btn"), 3u) << "one stop per step";
}

// A dig site set up without its bar, its dig-site piles or its optional props still digs and ends.
TEST_F(ExcavatorTest, WithoutStepBarOrDigSiteTheKeysStillRunBothCycles) {
  for (const char* path : {"HUD/Canvas", "DigLevel/DigSite", "DigLevel/Excavator/Moving",
                           "DigLevel/Excavator/FinalCam"})
    engine.destroy(engine.findObject(path));
  SceneObject* keys = engine.createObject("Keys");
  for (const StepCase& s : kCycle) engine.createObject(s.key, keys)->addComponent<TouchButton>()->key = s.key;
  runUntil(excavator->controlEnableWaitTime + kFrame);
  EXPECT_FALSE(excavator->excavatorBtn);

  Timing dump{};
  for (int cycle = 0; cycle < 2; ++cycle)
    for (const StepCase& s : kCycle) {
      const Timing t = hold(s.key);
      EXPECT_NEAR(t.end - t.start, s.seconds, kFrame / 2) << s.key;
      runUntil(t.end + 0.1 + kFrame);
      ASSERT_TRUE(excavator->ButtonpressedOneTime) << "re-armed 0.1 s after each step";
      dump = t;
    }
  EXPECT_TRUE(engine.log().contains("EventSequencer: no MudFillingSite in the scene, the mud pile stays"));
  runUntil(dump.end + 9.8);
  EXPECT_FLOAT_EQ(progress->progressvalue, 1.0f);
  EXPECT_FALSE(active("HUD/WinPanel"));
  runUntil(dump.end + 9.95);
  EXPECT_TRUE(active("HUD/WinPanel"));
}

}  // namespace
