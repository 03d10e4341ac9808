// The frame: phase order, time and time scale, physics steps, scheduled calls by name, the main-thread
// queue.
#include <gtest/gtest.h>

#include <thread>

#include "support/recorder.h"

using namespace platform;
using testing_support::addRecorder;
using testing_support::Journal;
using testing_support::only;
using testing_support::Recorder;

namespace {

// Ticks an engine by hand and compares what ran, and in which order, with a written-out journal.
// This probe notes the engine's own phases, and the recorder components note their hooks in the
// same list, so one comparison covers both. Time is simulated except in one test: tick() advances
// 1/60 s and tickFor() a given length, so frame numbers and step counts can be worked out exactly.
// Objects get their start in the first tick, so several tests tick once and clear the journal
// before the part they check. The probe's journal pointer must be set before a tick, since the
// hooks use it unchecked.
struct PhaseProbe : EngineModule {
  explicit PhaseProbe(Engine&) {}
  Journal* j = nullptr;
  void inputPhase() override { j->push_back("input"); }
  void physicsStep(float) override { j->push_back("physics"); }
  void tweenPhase() override { j->push_back("tweens"); }
  void animatorPhase() override { j->push_back("animators"); }
};

// Records the frame time it sees in each hook.
struct TimeProbe : Component {
  std::vector<float> fixedDts, updateDts;
  // The same clock field is read in both hooks on purpose: during a physics step it must give the
  // fixed step, and in update the length of the frame.
  void fixedUpdate() override { fixedDts.push_back(engine().time().deltaTime); }
  void update() override { updateDts.push_back(engine().time().deltaTime); }
};

// Supplies operations that can be scheduled by name. Each entry carries the frame number, so "A@2"
// means that A ran in frame 2. The journal has to be set before an operation runs.
struct Scheduler : Component {
  ROADCREW_TYPE(Scheduler)
 public:
  Journal* j = nullptr;
  // invoke() looks names up here, so a method that isn't registered can't be scheduled.
  static void reflect(TypeBuilder<Scheduler>& t) {
    t.method("A", &Scheduler::A).method("B", &Scheduler::B).method("Chain", &Scheduler::Chain);
  }
  void A() { j->push_back("A@" + std::to_string(engine().time().frameCount)); }
  void B() { j->push_back("B@" + std::to_string(engine().time().frameCount)); }
  void Chain() {
    j->push_back("Chain@" + std::to_string(engine().time().frameCount));
    // Scheduled with no delay from inside the pass that runs due calls, the case where a call
    // could wrongly run in the same frame.
    invoke("A", 0);
  }
};

class FrameTest : public ::testing::Test {
 protected:
  // Declared before the engine, so it is destroyed after it: a component that still writes while
  // the engine is torn down finds a live journal.
  Journal j;
  Engine engine;
};

TEST_F(FrameTest, PhasesRunInTheContractOrder) {
  engine.module<PhaseProbe>().j = &j;
  SceneObject* o = engine.createObject("o");
  auto* r = addRecorder(o, j, "c");
  auto* s = o->addComponent<Scheduler>();
  s->j = &j;
  engine.tick();  // start
  s->invoke("A", 0);
  engine.runOnMainThread([&] { j.push_back("queue"); });
  // The journal is a parameter, not a capture. The lambda object is gone after this statement
  // while the coroutine is still suspended, so captures would dangle.
  r->startRoutine([](Journal& jj) -> Routine {
    co_await nextFrame();
    jj.push_back("routine");
  }(j));
  j.clear();
  // Gives exactly one physics step. The first tick left 0.0167 s, less than a step of 0.02; with
  // 0.02 more there is 0.0367, enough for one step but not for two.
  engine.tickFor(0.02);
  EXPECT_EQ(j, (Journal{"input", "queue", "c:fixedUpdate", "physics", "c:update", "A@2", "routine", "tweens",
                        "animators", "c:lateUpdate"}));
}

TEST_F(FrameTest, PhysicsStepsFollowScaledTimeAndReadFixedDelta) {
  auto* p = engine.createObject("p")->addComponent<TimeProbe>();
  engine.tickFor(0.0);  // start
  engine.tickFor(0.05);  // 2 steps, 0.01 left over
  EXPECT_EQ(p->fixedDts.size(), 2u);
  // The 0.01 left over and the 0.01 of this frame add up to one whole step of 0.02.
  engine.tickFor(0.01);  // the remainder makes a third
  EXPECT_EQ(p->fixedDts.size(), 3u);
  for (float dt : p->fixedDts) EXPECT_FLOAT_EQ(dt, 0.02f);
  EXPECT_FLOAT_EQ(p->updateDts.back(), 0.01f) << "outside the step the frame time is the frame's";
  engine.setTimeScale(0);
  engine.tickFor(1.0);
  EXPECT_EQ(p->fixedDts.size(), 3u) << "time scale 0 freezes physics";
  // Four ticks so far: 0, 0.05, 0.01 and the frozen second. Each of them ran update once.
  EXPECT_EQ(p->updateDts.size(), 4u) << "per-frame passes run whatever the time scale";
  EXPECT_FLOAT_EQ(p->updateDts.back(), 0.0f);
}

TEST_F(FrameTest, TimeScaleSplitsScaledAndUnscaledClocks) {
  engine.setTimeScale(0.5f);
  engine.runFor(1.0);
  EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-6);
  // Real time follows the simulated clock here, not the wall clock, and ignores the time scale.
  EXPECT_NEAR(engine.realtimeSinceStartup(), 1.0, 1e-6);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.5f / 60.0f);
}

TEST_F(FrameTest, GameTimeSurvivesSceneLoads) {
  // Stands in for scene files: any name gets a builder that makes a single object.
  engine.setSceneSource([](Engine&, const std::string&, std::string&) -> Engine::SceneBuilder {
    return [](Engine& e) { e.createObject("fresh"); };
  });
  engine.runFor(1.0);
  engine.loadScene("Any");
  engine.tick();
  EXPECT_EQ(engine.sceneName(), "Any");
  // The clock carries on from about 1.0 by one more frame; a clock reset by the load would show
  // only 1/60.
  EXPECT_GT(engine.time().time, 1.0);
}

TEST_F(FrameTest, RealClockCapsAStalledFrame) {
  Engine real(EngineOptions{.simulatedClock = false});
  // Sets the starting point from which the next frame is measured.
  real.tick();
  // Sleeping lasts at least as long as asked, so 400 ms is over the cap of 333 ms however busy the
  // machine is.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  real.tick();
  EXPECT_FLOAT_EQ(real.time().unscaledDeltaTime, 1.0f / 3) << "a frame is capped at a third of a second";
}

// --- scheduled calls --------------------------------------------------------------------------------------

TEST_F(FrameTest, InvokeRunsAfterDelayNeverInTheSchedulingFrame) {
  auto* s = engine.createObject("s")->addComponent<Scheduler>();
  s->j = &j;
  engine.tick();          // frame 1
  s->invoke("A", 0);      // scheduled in frame 1 (outside a tick counts as the last frame)
  s->invoke("B", 2.0f);
  engine.tick();          // frame 2
  EXPECT_EQ(j, (Journal{"A@2"}));
  for (int f = 3; f <= 120; ++f) engine.tick();  // frame 120: game time 2.0, due at 2.0 + 1/60
  EXPECT_EQ(j.size(), 1u);
  engine.tick();  // frame 121: exactly 2 s after scheduling
  EXPECT_EQ(j.back(), "B@121");
}

TEST_F(FrameTest, InvokeMadeDuringTheCallPassWaitsForNextFrame) {
  auto* s = engine.createObject("s")->addComponent<Scheduler>();
  s->j = &j;
  engine.tick();
  // Chain runs in frame 2 and schedules A with no delay. Were A allowed into the same pass, an
  // operation that keeps scheduling itself this way would never let the frame end.
  s->invoke("Chain", 0);
  engine.tick();
  engine.tick();
  EXPECT_EQ(j, (Journal{"Chain@2", "A@3"}));
}

TEST_F(FrameTest, DueCallsRunInDueOrderThenSchedulingOrder) {
  auto* s = engine.createObject("s")->addComponent<Scheduler>();
  s->j = &j;
  s->invoke("B", 0.5f);
  s->invoke("A", 0.2f);
  s->invoke("B", 0.2f);
  s->invoke("A", 0.2f);  // same name: independent
  // A single long frame makes all four calls due at once, so the order can't come from the frames.
  // The three due at 0.2 run as scheduled, A, B, A, and then the B due at 0.5.
  engine.tickFor(1.0);
  EXPECT_EQ(j, (Journal{"A@1", "B@1", "A@1", "B@1"}));
}

TEST_F(FrameTest, InvokeRunsWhileHiddenOrDisabledAndStopsOnCancelOrDestroy) {
  SceneObject* o = engine.createObject("o");
  auto* s = o->addComponent<Scheduler>();
  s->j = &j;
  s->invoke("A", 0.1f);
  s->invoke("B", 0.1f);
  s->setEnabled(false);
  o->setActive(false);
  // Cancelling goes by name, so the pending A is left alone.
  s->cancelInvoke("B");
  EXPECT_TRUE(s->isInvoking("A"));
  EXPECT_FALSE(s->isInvoking("B"));
  engine.runFor(0.2);
  // Scheduled at time 0 and due at 0.1 s, which is six frames of 1/60.
  EXPECT_EQ(j, (Journal{"A@6"}));
  s->invoke("A", 0.1f);
  // This takes the pending second A with it, so the journal stays at one entry.
  engine.destroy(o);
  engine.runFor(0.2);
  EXPECT_EQ(j.size(), 1u);
}

TEST_F(FrameTest, InvokeOfUnknownOperationLogsAndDoesNothing) {
  auto* s = engine.createObject("s")->addComponent<Scheduler>();
  s->invoke("Nope", 0);
  EXPECT_TRUE(engine.log().contains("Invoke: Scheduler has no operation 'Nope'"));
  EXPECT_FALSE(s->isInvoking("Nope"));
}

// --- main-thread queue --------------------------------------------------------------------------------------

TEST_F(FrameTest, MainThreadQueueTakesPostsFromAnyThreadInOrder) {
  std::vector<int> seen;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) engine.runOnMainThread([&seen, i] { seen.push_back(i); });
  });
  // Joining first puts all hundred posts ahead of the one below. The posted functions run only
  // inside tick(), on this thread, so the vector needs no lock.
  t.join();
  engine.runOnMainThread([&] {
    engine.runOnMainThread([&] { seen.push_back(-1); });  // posted during the drain: next tick
  });
  engine.tick();
  // Exactly 100: the -1 was posted while the queue was being emptied and must not have run yet. If
  // it ran in the same drain, a function that posts itself again would hang the tick.
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  engine.tick();
  EXPECT_EQ(seen.back(), -1);
}

// --- messages and response lists ----------------------------------------------------------------------------

TEST_F(FrameTest, SendMessageReachesEveryComponentThatHasTheOperation) {
  SceneObject* o = engine.createObject("o");
  auto* a = addRecorder(o, j, "a");
  auto* b = addRecorder(o, j, "b");
  o->addComponent<TimeProbe>();  // has no Ping
  b->setEnabled(false);
  j.clear();
  // b is disabled and still receives the message; the probe without the operation is passed over.
  engine.sendMessage(*o, "PingInt", Arg{7});
  engine.sendMessage(*o, "Missing");
  EXPECT_EQ(j, (Journal{"a:PingInt 7", "b:PingInt 7"}));
  (void)a;
}

TEST_F(FrameTest, ResponseListRunsInOrderWhateverStateAndSkipsDestroyed) {
  SceneObject* panel = engine.createObject("panel");
  SceneObject* gone = engine.createObject("gone");
  auto* r = addRecorder(engine.createObject("r"), j, "r");
  auto* dead = addRecorder(gone, j, "dead");
  r->setEnabled(false);
  ResponseList list;
  list.addSetActive(panel, false);
  ASSERT_TRUE(list.add(r, "PingInt", Arg{3}));
  ASSERT_TRUE(list.add(dead, "Ping"));
  // The name is checked when the entry is added, so a wrong one is refused here and never reaches
  // invoke().
  EXPECT_FALSE(list.add(r, "NoSuchOperation"));
  // The list still has an entry for the dead recorder. The tick lets the destruction complete, and
  // invoke() must then skip that entry and carry on with the others.
  engine.destroy(gone);
  engine.tick();
  j.clear();
  list.invoke();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(j, (Journal{"r:PingInt 3"}));
}

// --- log and random ------------------------------------------------------------------------------------------

TEST_F(FrameTest, LogSwitchSilencesOutputButTestsStillCapture) {
  std::vector<std::string> out;
  engine.log().setSink([&](LogLevel, std::string_view t) { out.emplace_back(t); });
  engine.log().info("one");
  engine.log().setEnabled(false);
  engine.log().info("two");
  engine.log().setVerbose(true);
  // Output is still switched off, but verbose wins over the switch, so "three" reaches the sink
  // while "two" is only captured.
  engine.log().info("three");
  EXPECT_EQ(out, (std::vector<std::string>{"one", "three"}));
  EXPECT_TRUE(engine.log().contains("two"));
}

TEST(RandomTest, RangesAndSeeding) {
  Random a(42), b(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  EXPECT_EQ(a.range(5, 5), 5);
  // An empty or reversed range gives back its first argument and doesn't fail.
  EXPECT_EQ(a.range(5, 3), 5);
  bool sawLow = false, sawHigh = false;
  // With three possible values, 2000 draws practically can't miss one, and the fixed seed makes
  // each run repeat the same draws.
  for (int i = 0; i < 2000; ++i) {
    const int v = a.range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3) << "the upper end is excluded";
    sawLow |= v == 0;
    sawHigh |= v == 2;
    // Float arguments select the other overload, whose upper end is allowed, unlike that of the
    // whole-number range.
    const float f = a.range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
