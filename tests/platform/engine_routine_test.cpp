// Timed routines as coroutines.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

using namespace platform;

namespace {

// An empty component, needed because routines are started on a component and live no longer than
// its object allows.
struct Owner : Component {};

// Sets n to -1 once the wait is over. The routine keeps a reference, so the caller's variable must
// outlive it.
Routine countFrames(int& n, float seconds) {
  co_await wait(seconds);
  n = -1;
}

// Records one frame number at the start and one for each later pass. The loop has no exit, so it
// ends only when the engine drops the routine, and the size of the list shows how long it ran.
Routine ticker(std::vector<uint64_t>& frames, Engine& e) {
  for (;;) {
    frames.push_back(e.time().frameCount);
    co_await nextFrame();
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // The initialiser uses engine, which therefore has to be declared first.
  Owner* owner = engine.createObject("o")->addComponent<Owner>();
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToFirstAwait) {
  bool before = false, after = false;
  // The lambda captures nothing and takes its variables as parameters. The closure is a temporary
  // that is gone after this statement, so captures would dangle after the first await, while
  // parameters are kept in the coroutine's own frame.
  owner->startRoutine([](bool& b, bool& a) -> Routine {
    b = true;
    co_await nextFrame();
    a = true;
  }(before, after));
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  engine.tick();
  EXPECT_TRUE(after);
}

TEST_F(RoutineTest, WaitResumesOnTheFrameItsScaledTimeIsReached) {
  // 0.2 s at 1/60 s is 12 frames, not 13.
  int done = 0;
  owner->startRoutine(countFrames(done, 0.2f));
  // Eleven frames are about 0.183 s, and the twelfth reaches 0.2 s. As a float, 0.2 is slightly
  // above the exact value, so a strict comparison could slip to a thirteenth frame.
  for (int i = 0; i < 11; ++i) engine.tick();
  EXPECT_EQ(done, 0);
  engine.tick();
  EXPECT_EQ(done, -1);
}

TEST_F(RoutineTest, NonPositiveWaitIsOneFrame) {
  int done = 0;
  owner->startRoutine(countFrames(done, 0.0f));
  engine.tick();
  EXPECT_EQ(done, -1);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  engine.setTimeScale(0);
  int scaled = 0;
  bool real = false, until = false, frame = false;
  bool flag = false;
  owner->startRoutine(countFrames(scaled, 0.1f));
  owner->startRoutine([](bool& r) -> Routine {
    co_await waitRealtime(0.1f);
    r = true;
  }(real));
  owner->startRoutine([](bool& u, bool& f) -> Routine {
    co_await waitUntil([&f] { return f; });
    u = true;
  }(until, flag));
  owner->startRoutine([](bool& f) -> Routine {
    co_await nextFrame();
    f = true;
  }(frame));
  // Set after the routines have started; the predicate holds a reference and sees the change.
  // Frames still pass at time scale 0, so all but the scaled wait can finish.
  flag = true;
  engine.runFor(0.5);
  EXPECT_EQ(scaled, 0);
  EXPECT_TRUE(real);
  EXPECT_TRUE(until);
  EXPECT_TRUE(frame);
}

TEST_F(RoutineTest, WaitUntilFirstTestsInTheNextPass) {
  int calls = 0;
  owner->startRoutine([](int& c) -> Routine {
    co_await waitUntil([&c] {
      ++c;
      return true;
    });
  }(calls));
  // The predicate is not tried when the routine suspends, even though it would be true at once.
  EXPECT_EQ(calls, 0);
  engine.tick();
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, HidingTheObjectStopsForGoodDisablingOnlyTheComponentDoesNot) {
  std::vector<uint64_t> frames;
  owner->startRoutine(ticker(frames, engine));
  engine.tick();
  owner->setEnabled(false);
  engine.tick();
  // One entry from the start, one from the first tick and one from the tick while disabled.
  EXPECT_EQ(frames.size(), 3u) << "a disabled component's routine goes on";
  owner->object().setActive(false);
  owner->object().setActive(true);
  engine.tick();
  engine.tick();
  EXPECT_EQ(frames.size(), 3u) << "stopped for good once the object was hidden";
}

TEST_F(RoutineTest, DestroyStopsAndStopRoutineCancelsOne) {
  std::vector<uint64_t> a, b;
  const RoutineId ida = owner->startRoutine(ticker(a, engine));
  owner->startRoutine(ticker(b, engine));
  owner->stopRoutine(ida);
  engine.tick();
  // The cancelled routine keeps the single entry it wrote when it started; the other adds one in
  // the tick.
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 2u);
  engine.destroy(&owner->object());
  engine.tick();
  engine.tick();
  EXPECT_EQ(b.size(), 2u) << "no routine calls once destroy is requested";
}

TEST_F(RoutineTest, RoutineMayHideItsOwnObject) {
  bool after = false;
  owner->startRoutine([](Owner* o, bool& a) -> Routine {
    co_await nextFrame();
    // This stops the routine while its own body is still running, so its frame has to stay alive
    // until the next await, which does not return.
    o->object().setActive(false);
    co_await nextFrame();
    a = true;
  }(owner, after));
  engine.tick();
  engine.tick();
  EXPECT_FALSE(after);
}

TEST_F(RoutineTest, RoutineStartingRoutinesDuringThePass) {
  std::vector<int> order;
  owner->startRoutine([](Owner* o, std::vector<int>& ord) -> Routine {
    co_await nextFrame();
    ord.push_back(1);
    for (int i = 0; i < 50; ++i)  // grow the runner's list while this routine runs
      o->startRoutine([](std::vector<int>& v) -> Routine {
        co_await nextFrame();
        v.push_back(2);
      }(ord));
    co_await nextFrame();
    ord.push_back(3);
  }(owner, order));
  engine.tick();
  EXPECT_EQ(order, (std::vector<int>{1}));
  engine.tick();
  // The 1, fifty 2s and the 3 make 52. The new routines wait for the next tick, as the first check
  // shows; the order of the 2s and the 3 is left open.
  EXPECT_EQ(order.size(), 52u);
  EXPECT_EQ(order.front(), 1);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefused) {
  owner->object().setActive(false);
  int done = 0;
  // An id of 0 tells the caller that no routine was started.
  EXPECT_EQ(owner->startRoutine(countFrames(done, 0)), 0u);
  EXPECT_TRUE(engine.log().contains("A routine can't start on o: the object is inactive"));
}

}  // namespace
