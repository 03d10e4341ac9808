// The excavator's dig sub-level, loaded from a small scene with the real control panel: two dig cycles
// of six steps worked through the step bar, then the celebration and the level's completion. The road
// mode's excavator and the transport mode's twin run the same checks, each with its own moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/progress.h"
#include "machines/road/dig_sequence.h"
#include "machines/road/dig_step_bar.h"
#include "machines/road/event_sequencer.h"
#include "machines/road/event_sequencer_transprot_mode.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/excavator_btn_transport_mode.h"
#include "machines/road/machine_scene.h"
#include "platform/input/touch_button.h"
#include "platform/ui/widgets.h"

using namespace platform;

namespace {

using road_testing::kFrame;

// Two excavators go through the same dig checks: swing, lower, curl, lift, swing back and dump,
// twice, with rotations, timings, step bar and progress compared along the way. StepCase and Twin
// hold the expected values, and SetUp loads the fixture that the current Twin names. hold() plays
// one step: it waits until the excavator is armed, keeps the key down and returns the start and
// end of the motion, from which later deadlines are counted. Once the scene is loaded, frames go
// through the fixture's own tick(), so the limit of one pressable button is checked throughout.
struct StepCase {
  const char* key;
  double seconds;
  const char* part;  // below the excavator
  Vec3 worldEuler;
};
using Cycle = std::vector<StepCase>;

// One excavator of the two, with where each of its steps leaves the part it moves, cycle by cycle.
struct Twin {
  // Used for the test names and compared with "Road" in encouragements(), so a renamed road twin
  // would look for the other bar's log line.
  const char* name;
  const char* fixture;
  Cycle cycles[2];
  // The transport twin's curl drives the boom deeper too; where the boom is when the curl ends.
  bool boomFollowsCurl;
  // Read for the transport twin only; the road entry leaves it at zero.
  Vec3 boomAfterCurl[2];
  bool encourages;                  // a voice after every second step
  bool controlsGoWithCelebration;   // else just before completion
  const char* noVoiceLog;           // what the scene without a HUD logs instead of the success voice
};

// The order is that of the bar's buttons, so an entry's position is also its btnIndex. Angles are
// in world space and include the yaw of the body: a boom pitched to 15 degrees after the swing to
// 180 reads as {15, 180, 0}.
const Cycle kRoadCycle = {
    {"M", 3, "Body", {0, 180, 0}},          {"N", 2, "Body/Boom", {15, 180, 0}},
    {"B", 2, "Body/Boom/Curl", {29, 180, 0}}, {"V", 1, "Body/Boom", {-7, 180, 0}},
    {"C", 3, "Body", {0, 90, 0}},           {"X", 2, "Body/Boom/Curl/Dump", {-50, 90, -10}},
};
// The two cycles differ in how deep N lowers the boom, 13 degrees and then 24, so that angle is
// passed in.
Cycle transportCycle(Vec3 lowerBoom) {
  return {
      {"M", 3, "Body", {0, 190, 0}},          {"N", 2, "Body/Boom", lowerBoom},
      {"B", 2, "Body/Boom/Curl", {29, 190, 0}}, {"V", 1, "Body/Boom", {-7, 190, 0}},
      {"C", 3, "Body", {0, -105, 0}},         {"X", 2, "Body/Boom/Curl/Dump", {-80, -105, 0}},
  };
}

// Globals in one source file are initialised from top to bottom, so kRoadCycle has to stay above
// this table, which copies it for both road cycles.
const Twin kTwins[] = {
    {"Road", "excavator_site.json", {kRoadCycle, kRoadCycle}, false, {}, true, true,
     "EventSequencer: no GameHudController, success voice skipped"},
    {"Transport", "excavator_site_transport.json",
     {transportCycle({13, 190, 0}), transportCycle({24, 190, 0})}, true, {{22, 190, 0}, {36, 190, 0}}, false, false,
     "EventSequencerTransprotMode: no GameHudController, success voice skipped"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Twin's namespace; without
// it a failure would print the struct as raw bytes.
void PrintTo(const Twin& twin, std::ostream* os) { *os << twin.name; }

class ExcavatorTest : public road_testing::ContentSceneTest, public ::testing::WithParamInterface<Twin> {
 protected:
  void SetUp() override {
    load(GetParam().fixture);
    excavatorObject = engine.findObject("DigLevel/Excavator");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
    // pointers unchecked.
    ASSERT_NE(excavatorObject, nullptr);
    excavator = excavatorObject->getComponent<road::DigSequence>();
    ASSERT_NE(excavator, nullptr);
    // The panel is still hidden at this point, so the search starts at the active canvas and goes
    // down with find().
    panel = engine.findObject("HUD/Canvas")->find("ExcavatorControls");
    ASSERT_NE(panel, nullptr);
    // The transport panel is the road one with its own bar in place of the road bar.
    for (road::DigStepBar* b : panel->getComponents<road::DigStepBar>())
      if (b->enabled()) bar = b;
    ASSERT_NE(bar, nullptr);
    progress = excavator->progressBar.get();
  }

  SceneObject* part(const char* path) const { return excavatorObject->find(path); }
  // The bar the excavator found when its controls came up.
  Component* foundBar() const {
    // The bar is read through the concrete class, so each of the two is tried in turn; a null
    // result means no bar was found.
    if (auto* road = dynamic_cast<road::EventSequencer*>(excavator)) return road->excavatorBtn.get();
    if (auto* transport = dynamic_cast<road::EventSequencerTransprotMode*>(excavator)) return transport->excavatorBtn.get();
    return nullptr;
  }

  // Step bar buttons that would hold their key if pressed now.
  int pressableButtons() const {
    int n = 0;
    // The bar is gone in the test that destroys the canvas; counting it as zero buttons keeps
    // tick() usable there.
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
    // Inside a helper a failed ASSERT leaves only the helper, so the calling loop goes on and the
    // failure may be reported again on later frames.
    ASSERT_LE(pressableButtons(), 1) << "at t=" << now();
  }
  // This hides the inherited runUntil so that waiting frames pass the button check too. The 1e-6
  // slack keeps rounding in the summed clock from costing an extra frame.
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
    // ButtonpressedOneTime is true while the excavator accepts a step and drops to false in the
    // frame that takes one.
    EXPECT_FALSE(excavator->ButtonpressedOneTime) << key << " started no step";
    while (!excavator->isInvoking("OnbuttnPressFun") && now() < start + 10) tick();
    // OnbuttnPressFun is put on a timer when the motion ends, so its pending call marks the last
    // frame of the step; for M that gives an end 3 s after the start. The 10 s limit keeps a step
    // that does not finish from looping forever.
    const double end = now();
    input().releaseKey(key);
    return {start, end};
  }
  void waitForControls() {
    runUntil(excavator->controlEnableWaitTime + 2 * kFrame);
    ASSERT_TRUE(panel->activeInHierarchy());
    ASSERT_EQ(foundBar(), bar.get());
  }
  size_t encouragements() {
    // These scenes have no GameHudController, so an encouragement shows up as a log line about the
    // skipped voice, and counting those lines counts the attempts.
    return engine.log().count(std::string(GetParam().name) == "Road"
                                  ? "ExcavatorBtn: no GameHudController, encouragement voice skipped"
                                  : "ExcavatorBtnTransportMode: no GameHudController, encouragement voice skipped");
  }

  SceneObject* excavatorObject = nullptr;
  road::DigSequence* excavator = nullptr;
  SceneObject* panel = nullptr;
  Ref<road::DigStepBar> bar;
  core::Progress* progress = nullptr;
};

TEST_P(ExcavatorTest, ControlsAppearAfterTheWaitWithOnlyTheFirstStepOffered) {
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

  // N belongs to the second button, whose binding is still off, so the press is lost and the
  // excavator stays armed.
  input().pressKey("N");
  tick();
  EXPECT_TRUE(excavator->ButtonpressedOneTime) << "a later step's key does nothing";
  input().releaseKey("N");
}

TEST_P(ExcavatorTest, TwoDigCyclesFillTheDumperAndTheLevelEnds9_9SecondsAfterTheSecondDump) {
  const Twin& twin = GetParam();
  waitForControls();
  SceneObject* truckSand = engine.findObject("DigLevel/Dumper/TruckSand");
  const char* mud[2] = {"DigLevel/DigSite/FirstMud", "DigLevel/DigSite/SecondMud"};
  // A null heap also selects the road branch below, where whole mud piles vanish instead of one
  // heap losing height.
  SceneObject* heap = twin.boomFollowsCurl ? engine.findObject("DigLevel/DirtHeap") : nullptr;
  const float heapAfter[2] = {8, 0.1f};
  Timing dump{};
  for (int cycle = 0; cycle < 2; ++cycle) {
    const Cycle& steps = twin.cycles[cycle];
    for (size_t i = 0; i < steps.size(); ++i) {
      const StepCase& s = steps[i];
      SCOPED_TRACE(std::string("cycle ") + std::to_string(cycle) + " step " + s.key);
      ASSERT_EQ(bar->btnIndex, static_cast<int>(i));
      ASSERT_TRUE(touch(static_cast<int>(i))->pressBindingEnabled);
      ASSERT_TRUE(pulsing(static_cast<int>(i)));
      const size_t voices = encouragements();
      Image* fill = bar->fillcircles[i].get();

      const Timing t = hold(s.key);
      EXPECT_NEAR(t.end - t.start, s.seconds, kFrame / 2);
      EXPECT_LT(math::angle(part(s.part)->transform().rotation(), math::euler(s.worldEuler)), 0.01f);
      EXPECT_FALSE(pulsing(static_cast<int>(i))) << "the pulse stops once the step runs";
      EXPECT_FALSE(fill->object().activeSelf());
      // Counting the difference over one step gives 1 for i = 1, 3 and 5, which are N, V and X,
      // and 0 for the rest; the transport bar gives 0 throughout.
      EXPECT_EQ(encouragements() - voices, twin.encourages && i % 2 == 1 ? 1u : 0u)
          << "the road bar's voice after every second step; none from the transport bar";
      if (s.key == std::string("B")) {
        EXPECT_TRUE(part("Body/Boom/Curl/Dump/BucketSand")->activeSelf());
        if (heap) {
          EXPECT_LT(math::angle(part("Body/Boom")->transform().rotation(), math::euler(twin.boomAfterCurl[cycle])), 0.01f)
              << "the boom went deeper with the curl";
          EXPECT_FLOAT_EQ(heap->transform().localScale().y, heapAfter[cycle]) << "the heap shrinks with each bucket";
          EXPECT_FLOAT_EQ(heap->transform().localScale().x, 6) << "only its height";
        } else {
          EXPECT_FALSE(active(mud[cycle]));
          EXPECT_EQ(active(mud[1]), cycle == 0) << "each bucket takes its own pile";
        }
      }
      if (i + 1 < steps.size()) {
        EXPECT_EQ(excavator->FillButtonCircle.get(), bar->fillcircles[i + 1].get());
        EXPECT_TRUE(touch(static_cast<int>(i) + 1)->pressBindingEnabled);
      }
      // After the loop this holds the timing of X, the dump, from which the waits below are
      // counted.
      dump = t;
    }
    EXPECT_TRUE(active("DigLevel/Excavator/SandFall"));
    EXPECT_EQ(pressableButtons(), 0);
    if (cycle == 0) {
      // The excavator arms itself 0.1 s after the dump, but the bar holds the first button back
      // for 5 s, so the two states are checked apart.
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
  EXPECT_EQ(panel->activeInHierarchy(), !twin.controlsGoWithCelebration)
      << "the road excavator takes the controls away with the celebration camera";
  EXPECT_TRUE(engine.log().contains(twin.noVoiceLog));
  // The checks at 9.8 and 9.95 s sit on either side of the 9.9 s completion.
  runUntil(dump.end + 9.8);
  EXPECT_FALSE(active("DigLevel/Excavator/SandFall")) << "the pour ends 6 s after the dump";
  EXPECT_FALSE(active("HUD/WinPanel"));
  EXPECT_EQ(panel->activeInHierarchy(), !twin.controlsGoWithCelebration)
      << "the transport excavator keeps them until completion";
  runUntil(dump.end + 9.95);
  EXPECT_TRUE(active("HUD/WinPanel")) << "the level-completed channel is raised";
  EXPECT_FALSE(panel->activeInHierarchy()) << "all controls taken away";
  EXPECT_FALSE(active("DigLevel/Excavator/FinalCam"));
  // Twelve is one line for each step: two cycles of six.
  EXPECT_EQ(engine.log().count("cas"), 12u);
}

TEST_P(ExcavatorTest, HeldKeysRedoTheirPerFrameWorkWhileTheStepRuns) {
  waitForControls();
  hold("M");
  runUntil(now() + 0.2);
  SceneObject* curl = part("Body/Boom/Curl");
  SceneObject* dump = part("Body/Boom/Curl/Dump");
  input().pressKey("N");
  tick();
  // The pivots are bent by hand to 20 degrees in the middle of the step, so they read as straight
  // again only if the held key resets them.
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
  input().pressKey("B");
  tick();
  sand->setActive(false);
  tick();
  EXPECT_TRUE(sand->activeSelf()) << "shown on every frame B is held, the step running or not";
  input().releaseKey("B");
  EXPECT_EQ(engine.log().count("Stoopping tween btn"), 3u) << "one stop per step";
}

// The road excavator takes each bucket's pile on the bucket's first frame only; the transport one
// starts each bucket's shrinking of the heap once.
TEST_P(ExcavatorTest, ABucketTakesFromTheDigSiteOnItsFirstFrameOnly) {
  waitForControls();
  for (const char* key : {"M", "N"}) hold(key);
  runUntil(now() + 0.2);
  SceneObject* firstMud = engine.findObject("DigLevel/DigSite/FirstMud");
  SceneObject* heap = engine.findObject("DigLevel/DirtHeap");
  input().pressKey("B");
  tick();
  if (firstMud) {
    EXPECT_FALSE(firstMud->activeSelf());
    // The pile is put back by hand; a held B that kept taking it would hide it again during the
    // 2.5 s, which outlast the 2 s curl.
    firstMud->setActive(true);
  } else {
    ASSERT_NE(heap, nullptr);
  }
  runUntil(now() + 2.5);
  if (firstMud) {
    EXPECT_TRUE(firstMud->activeSelf()) << "a bucket takes its pile on its first frame only";
  }
  if (heap) {
    // By now the first shrink has finished, so a height of 12 set by hand stays unless a second
    // one starts.
    heap->transform().setLocalScale({6, 12, 6});
    runUntil(now() + 2.5);
    EXPECT_FLOAT_EQ(heap->transform().localScale().y, 12) << "the heap's tween started once";
  }
  input().releaseKey("B");
}

// Holding M while the excavator is not armed: the transport bar's pulse stops all the same, the road
// bar's keeps going; neither starts a step.
TEST_P(ExcavatorTest, HoldingTheSwingKeyUnarmedStopsThePulseOnlyInTheTransportTwin) {
  waitForControls();
  // Clearing the flag by hand imitates an excavator busy with a step while the first button is
  // still offered.
  excavator->ButtonpressedOneTime = false;
  const Quat body = part("Body")->transform().rotation();
  input().pressKey("M");
  tick();
  tick();
  input().releaseKey("M");
  EXPECT_EQ(pulsing(0), !GetParam().boomFollowsCurl);
  EXPECT_EQ(engine.log().count("Stoopping tween btn"), GetParam().boomFollowsCurl ? 1u : 0u);
  EXPECT_FALSE(excavator->ButtonpressedOneTime);
  runUntil(now() + 0.5);
  EXPECT_LT(math::angle(part("Body")->transform().rotation(), body), 1e-4f) << "no step started";
}

// A dig site set up without its bar, its dig-site piles or its optional props still digs and ends.
TEST_P(ExcavatorTest, WithoutStepBarOrDigSiteTheKeysStillRunBothCycles) {
  for (const char* path : {"HUD/Canvas", "DigLevel/DigSite", "DigLevel/Excavator/Moving", "DigLevel/Excavator/FinalCam"})
    if (SceneObject* o = engine.findObject(path)) engine.destroy(o);
  // The canvas took the real buttons with it, so plain ones are made for the six keys. Both twins
  // use the same letters, so the road cycle supplies them for either.
  SceneObject* keys = engine.createObject("Keys");
  for (const StepCase& s : kRoadCycle) engine.createObject(s.key, keys)->addComponent<TouchButton>()->key = s.key;
  runUntil(excavator->controlEnableWaitTime + kFrame);
  EXPECT_EQ(foundBar(), nullptr);

  Timing dump{};
  for (int cycle = 0; cycle < 2; ++cycle)
    for (const StepCase& s : GetParam().cycles[cycle]) {
      const Timing t = hold(s.key);
      EXPECT_NEAR(t.end - t.start, s.seconds, kFrame / 2) << s.key;
      runUntil(t.end + 0.1 + kFrame);
      ASSERT_TRUE(excavator->ButtonpressedOneTime) << "re-armed 0.1 s after each step";
      dump = t;
    }
  EXPECT_EQ(engine.log().contains("EventSequencer: no MudFillingSite in the scene, the mud pile stays"),
            !GetParam().boomFollowsCurl);
  runUntil(dump.end + 9.8);
  EXPECT_FLOAT_EQ(progress->progressvalue, 1.0f);
  EXPECT_FALSE(active("HUD/WinPanel"));
  runUntil(dump.end + 9.95);
  EXPECT_TRUE(active("HUD/WinPanel"));
}

INSTANTIATE_TEST_SUITE_P(Twins, ExcavatorTest, ::testing::ValuesIn(kTwins),
                         [](const ::testing::TestParamInfo<Twin>& info) { return std::string(info.param.name); });

}  // namespace
