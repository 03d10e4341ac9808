// The tween facility: when tweens advance and end, what they write, and when they die.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

// Runs a test's code in its update, so a tween can be made in the middle of a frame as game code does.
struct PerFrame : Component {
  // Either function may be empty and is then skipped, so a test stops its driver by assigning
  // nullptr. The lambdas put here mostly capture test locals by reference, so a driver must not
  // run one after those locals are gone.
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;  // after the tween phase
  void update() override {
    if (onUpdate) onUpdate();
  }
  void lateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

// Stands for the machine component that starts tweens.
struct Machine : Component {};

// A plain value for tweens that go through a getter and a setter rather than a transform. Being an
// asset, it can also be named as what a value tween is tied to.
struct Gauge : Asset {
  float value = 0;
};

// GoogleTest builds a new fixture for each test, so the engine's frame count, time scale, scene
// and live tweens never carry over from one test to the next.
class TweenTest : public ::testing::Test {
 protected:
  Engine engine;  // simulated 1/60 s frames

  SceneObject* make(const char* name, SceneObject* parent = nullptr) { return engine.createObject(name, parent); }
  // Each tick is one whole frame. A tween made between ticks is first advanced by the next one, so
  // s seconds at normal time scale take 60 * s ticks: 0.5 s ends on the 30th.
  void ticks(int n) {
    for (int i = 0; i < n; ++i) engine.tick();
  }
  uint64_t frame() const { return engine.time().frameCount; }
  size_t live() { return engine.module<TweenModule>().liveCount(); }
};

// A quaternion and its negation are the same rotation, so the dot product's sign is dropped. The
// measure is coarse near 1: it is the cosine of half the angle between the two, so the default eps
// lets through about 0.5 degrees and 1e-6 about 0.16.
void expectSameRotation(Quat got, Quat want, float eps = 1e-5f) {
  EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, eps);
}

// --- timing -----------------------------------------------------------------------------------------------

TEST_F(TweenTest, MadeInFrameFIsFirstAdvancedInFPlusOneAndEndsWhenItsDurationIsReached) {
  // The last two cases are the edge: a duration of one frame and a duration of zero both complete
  // on the first advance, so a zero tween still waits for the frame after the one it is made in.
  const struct {
    float seconds;
    uint64_t frames;  // from the frame it is made in to the frame it completes in
  } cases[] = {{1.0f, 60}, {0.2f, 12}, {0.5f, 30}, {1.0f / 60.0f, 1}, {0.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s");
    SceneObject* obj = make("mover");
    auto* driver = obj->addComponent<PerFrame>();
    ticks(1);  // the driver's start
    uint64_t madeIn = 0, doneIn = 0;
    // Zero in madeIn means no tween has been made yet, which makes the driver start exactly one
    // even though it updates each frame. At least one tick has already run, so the frame stored is
    // not zero.
    driver->onUpdate = [&] {
      if (madeIn) return;
      madeIn = frame();
      tween::moveLocalAxis(*obj, Axis::X, 1, c.seconds).ease(Ease::Linear).onComplete([&] { doneIn = frame(); });
    };
    ticks(1);
    EXPECT_EQ(obj->transform().localPosition().x, 0) << "not advanced in the frame it was made in";
    // The limit of 200 frames turns a tween that never completes into a failed expectation instead
    // of an endless loop. The check inside runs before each tick, so the end value must not show
    // up ahead of the completion frame.
    while (!doneIn && frame() < madeIn + 200) {
      EXPECT_LT(obj->transform().localPosition().x, 1);
      ticks(1);
    }
    EXPECT_EQ(doneIn - madeIn, c.frames);
    EXPECT_EQ(obj->transform().localPosition().x, 1.0f);
    // The lambda holds references to madeIn and doneIn, which end with this pass of the loop,
    // while the object and its driver stay in the engine and are ticked by the later cases.
    driver->onUpdate = nullptr;
  }
}

// The comparisons are exact on purpose. A last step computed as start plus difference times one
// can be off by a rounding error, so these pass only if the finishing write gives the end value
// itself. Most of the durations and targets are picked to be awkward in binary.
TEST_F(TweenTest, WritesTheExactEndValueOfEveryKind) {
  SceneObject* obj = make("part");
  SceneObject* cam = make("camera");
  obj->transform().setLocalScale({2, 2, 2});
  const Vec3 at{1.3f, -2.7f, 0.1f};
  const Quat turned = math::euler(-25, -103, 0);
  Gauge gauge;
  float fill = 1;
  tween::moveLocal(*obj, at, 0.7f);
  tween::rotateLocal(*obj, Vec3{-25, -103, 0}, 0.9f).ease(Ease::InOutSine);
  tween::scale(*obj, {0.3f, 1.1f, 7}, 1.1f).ease(Ease::OutExpo);
  // Two forms of value tween are used: this one takes a getter, so its start is read from the
  // gauge, and the next is given its start and end as numbers and needs only a setter.
  tween::value(&gauge, [&] { return gauge.value; }, [&](float v) { gauge.value = v; }, 0.37f, 0.45f);
  tween::value(nullptr, 1, 0, 3, [&](float v) { fill = v; }).ease(Ease::InCubic);
  tween::pose(*cam, {4, 5, 6}, Vec3{10, 20, 0}, 1.3f);
  // The longest tween above lasts 3 s, so it ends on the last of these 180 ticks and nothing may
  // still be live afterwards.
  ticks(3 * 60);
  EXPECT_EQ(obj->transform().localPosition(), at);
  EXPECT_EQ(obj->transform().localRotation(), turned);
  EXPECT_EQ(obj->transform().localScale(), Vec3(0.3f, 1.1f, 7));
  EXPECT_EQ(gauge.value, 0.37f);
  EXPECT_EQ(fill, 0.0f);
  EXPECT_EQ(cam->transform().position(), Vec3(4, 5, 6));
  EXPECT_EQ(cam->transform().rotation(), math::euler(10, 20, 0));
  EXPECT_EQ(live(), 0u);
}

TEST_F(TweenTest, CallbacksOfOnePassRunInCreationOrderAfterEveryTweenHasWritten) {
  // Used and cancelled first, so the pool hands the next tweens its slots in reverse order.
  SceneObject* objs[3] = {make("a"), make("b"), make("c")};
  std::vector<Tween> old;
  for (auto* o : objs) old.push_back(tween::moveLocal(*o, {9, 9, 9}, 5));
  for (auto& t : old) t.cancel();
  ticks(1);

  std::vector<std::string> calls;
  // It starts at 0 and c's object also starts at x 0, so reading 3 in a's callback can only come
  // from c's final write in the same pass.
  float cSeenByA = 0;
  tween::moveLocalAxis(*objs[0], Axis::X, 1, 0.5f).onComplete([&] {
    calls.push_back("a");
    cSeenByA = objs[2]->transform().localPosition().x;
  });
  tween::moveLocalAxis(*objs[1], Axis::X, 2, 0.5f).onComplete([&] { calls.push_back("b"); });
  tween::moveLocalAxis(*objs[2], Axis::X, 3, 0.5f).onComplete([&] { calls.push_back("c"); });
  ticks(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(cSeenByA, 3.0f) << "c had written its end value before a's callback ran";
}

// Both targets are changed halfway through the delay to tell the two possible start points apart.
// Halfway through the run, starting from the changed values gives 5 + (10 - 5) / 2 = 7.5 and 0.6 +
// (1 - 0.6) / 2 = 0.8. Values read at creation would give 5 and 0.6 instead.
TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  SceneObject* obj = make("crate");
  Gauge gauge;
  gauge.value = 0.2f;
  tween::moveLocalAxis(*obj, Axis::X, 10, 1).ease(Ease::Linear).delay(0.5f);
  tween::value(&gauge, [&] { return gauge.value; }, [&](float v) { gauge.value = v; }, 1, 1)
      .ease(Ease::Linear)
      .delay(0.5f);
  ticks(15);
  EXPECT_EQ(obj->transform().localPosition().x, 0) << "nothing written during the delay";
  obj->transform().setLocalPosition({5, 0, 0});
  gauge.value = 0.6f;
  ticks(15 + 30);  // the delay, then half the run
  EXPECT_NEAR(obj->transform().localPosition().x, 7.5f, 1e-4f);
  EXPECT_NEAR(gauge.value, 0.8f, 1e-5f);
  // 15 + 45 + 29 = 89 frames have now passed, one short of the end, which pins the last frame from
  // both sides.
  ticks(29);
  EXPECT_LT(obj->transform().localPosition().x, 10);
  ticks(1);  // delay + duration = 90 frames
  EXPECT_EQ(obj->transform().localPosition().x, 10);
  EXPECT_EQ(gauge.value, 1.0f);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndScaledOnesWait) {
  float scaled = 0, real = 0;
  bool realDone = false, scaledDone = false;
  engine.setTimeScale(0);
  tween::value(nullptr, 0, 1, 1, [&](float v) { scaled = v; }).onComplete([&] { scaledDone = true; });
  tween::value(nullptr, 0, 1, 1, [&](float v) { real = v; }).realTime().onComplete([&] { realDone = true; });
  ticks(60);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(real, 1.0f);
  EXPECT_FALSE(scaledDone);
  EXPECT_EQ(scaled, 0.0f);
  // The 60 frames at scale zero must have added nothing to the scaled tween, so it still needs its
  // full 60 from here: not done after 59, done after one more.
  engine.setTimeScale(1);
  ticks(59);
  EXPECT_FALSE(scaledDone);
  ticks(1);
  EXPECT_TRUE(scaledDone);
}

// Halfway through, the quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would
// give 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuadratic) {
  float v = 0;
  tween::value(nullptr, 0, 1, 1, [&](float x) { v = x; });
  ticks(30);
  EXPECT_NEAR(v, 0.75f, 1e-5f);
}

// The ends are compared exactly because a tween's first and last values depend on them. In
// between, each curve must never fall back or pass 1, so an ease that overshoots does not belong
// in this list.
TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndStayBetween) {
  const Ease all[] = {Ease::Linear,    Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,  Ease::InOutQuart,
                      Ease::InSine,    Ease::OutSine,  Ease::InOutSine, Ease::InExpo,    Ease::OutExpo,
                      Ease::InOutExpo};
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_EQ(eased(e, 0), 0.0f);
    EXPECT_EQ(eased(e, 1), 1.0f);
    float last = 0;
    for (float t = 0.05f; t < 1; t += 0.05f) {
      const float y = eased(e, t);
      EXPECT_GE(y, last);
      EXPECT_LE(y, 1.0f);
      last = y;
    }
  }
  // Spot values tell the curves apart, which the checks above cannot do. By hand: 0.5^2 = 0.25, 2
  // * 0.25^2 = 0.125, 1 - 4 * 0.25^3 = 0.9375, and the sine of 30 degrees = 0.5.
  EXPECT_FLOAT_EQ(eased(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(eased(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(eased(Ease::InOutCubic, 0.75f), 0.9375f);
  EXPECT_FLOAT_EQ(eased(Ease::OutSine, 1.0f / 3.0f), 0.5f);
}

// --- what is written ---------------------------------------------------------------------------------------

TEST_F(TweenTest, OneAxisTweensWriteOnlyTheirAxis) {
  SceneObject* parent = make("boom");
  // The turned parent makes local x and z differ from world x and z, so the world-space half of
  // the test cannot pass by writing local axes unchanged.
  parent->transform().setLocalRotation(math::euler(0, 30, 0));
  SceneObject* obj = make("hook", parent);
  obj->transform().setLocalScale({2, 3, 4});
  auto* driver = obj->addComponent<PerFrame>();
  int frames = 0;
  // Another writer moves the other axes every frame, before the tween phase.
  driver->onUpdate = [&] {
    ++frames;
    Transform& t = obj->transform();
    t.setLocalPosition(t.localPosition() + Vec3{1, 0, 0});
    t.setLocalScale(t.localScale() + Vec3{0, 0, 1});
  };
  ticks(1);
  tween::moveLocalAxis(*obj, Axis::Y, 5, 0.5f);
  tween::scaleAxis(*obj, Axis::Y, 8, 0.5f);
  ticks(30);
  // The driver's own count is used rather than a fixed 30 because it also ran in the tick before
  // the tweens were made. A tween that wrote the whole vector from its start values would undo the
  // driver's x and z steps each frame.
  EXPECT_EQ(obj->transform().localPosition(), Vec3(float(frames), 5, 0));
  EXPECT_EQ(obj->transform().localScale(), Vec3(2, 8, 4 + float(frames)));

  // In world space too: world x and z are left where the other writer put them.
  const Vec3 before = obj->transform().position();
  // The driver has to stop here, or its steps along x would move the object away from the position
  // just saved for comparison.
  driver->onUpdate = nullptr;
  tween::moveAxis(*obj, Axis::Y, -3, 0.5f);
  ticks(30);
  const Vec3 after = obj->transform().position();
  EXPECT_NEAR(after.x, before.x, 1e-3f);
  EXPECT_NEAR(after.y, -3, 1e-3f);
  EXPECT_NEAR(after.z, before.z, 1e-3f);
}

TEST_F(TweenTest, WorldSpaceTweensFollowAMovingParent) {
  SceneObject* ship = make("ship");
  SceneObject* crane = make("crane", ship);
  SceneObject* local = make("local", ship);
  auto* driver = ship->addComponent<PerFrame>();
  driver->onUpdate = [&] {
    Transform& t = ship->transform();
    t.setLocalPosition(t.localPosition() + Vec3{0, 0, 0.5f});
    t.rotate({0, 2, 0});
  };
  ticks(1);
  // The ship moves in update, before the tween phase, so a world-space tween has to work out the
  // local pose again from the parent's current one in each frame. Converting the target to local
  // space once at the start would let the crane drift with the ship.
  tween::move(*crane, {10, 0, 0}, 1).ease(Ease::Linear);
  tween::rotate(*crane, Vec3{0, 90, 0}, 1).ease(Ease::Linear);
  tween::moveLocal(*local, {10, 0, 0}, 1).ease(Ease::Linear);
  ticks(30);
  // Both started from the ship's pose of the next frame: z 1, yaw 4. Since then the ship has gone on to
  // z 15.5 and yaw 62, which the world-space tweens do not carry.
  EXPECT_NEAR(glm::length(crane->transform().position() - Vec3(5, 0, 0.5f)), 0, 1e-3f);
  // Halfway from yaw 4 to yaw 90 is 4 + 86 / 2 = 47.
  expectSameRotation(crane->transform().rotation(), math::euler(0, 47, 0));
  EXPECT_GT(std::abs(local->transform().position().z), 1) << "a local-space tween rides along";
  ticks(30);
  EXPECT_NEAR(glm::length(crane->transform().position() - Vec3(10, 0, 0)), 0, 1e-4f);
  expectSameRotation(crane->transform().rotation(), math::euler(0, 90, 0), 1e-6f);
}

TEST_F(TweenTest, RotationsTakeTheShorterArc) {
  // The halfway point shows which way round the rotation went, since both ways end alike. From 170
  // to -170 the short way is 20 degrees through 180, and the long way would pass through 0. From
  // -100 to 100 it is 160 degrees through 180, not 200 through 0.
  const struct {
    float fromYaw, toYaw, halfwayYaw;
  } cases[] = {{170, -170, 180}, {10, 350, 0}, {-100, 100, 180}, {0, 90, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromYaw << " to " << c.toYaw);
    SceneObject* obj = make("slew");
    obj->transform().setLocalEulerAngles({0, c.fromYaw, 0});
    tween::rotateLocal(*obj, Vec3{0, c.toYaw, 0}, 1).ease(Ease::Linear);
    ticks(30);
    expectSameRotation(obj->transform().localRotation(), math::euler(0, c.halfwayYaw, 0));
    ticks(30);
  }
}

TEST_F(TweenTest, OverlappingTweensApplyInCreationOrderSoTheLastStartedWins) {
  SceneObject* obj = make("slider");
  bool firstDone = false;
  tween::moveLocalAxis(*obj, Axis::X, 10, 2).ease(Ease::Linear).onComplete([&] { firstDone = true; });
  ticks(30);
  Tween second = tween::moveLocalAxis(*obj, Axis::X, -10, 0.5f).ease(Ease::Linear);
  ticks(15);
  // The second started from where the first had got to when it took over (31 frames of 120) and is
  // halfway from there to -10.
  const float from = 10 * 31 / 120.0f;
  // In numbers, from is about 2.583, so halfway to -10 is about -3.708. The first tween also wrote
  // in this frame, but the second was created later and overwrote it.
  EXPECT_NEAR(obj->transform().localPosition().x, from + (-10 - from) / 2, 1e-4f);
  ticks(15);
  EXPECT_FALSE(second.isAlive());
  EXPECT_EQ(obj->transform().localPosition().x, -10.0f);
  // This is the first tween's 61st frame. With the second one gone, its own write shows again and
  // x jumps from -10 to about 5.083, since its progress went on while it was being overwritten.
  ticks(1);
  EXPECT_NEAR(obj->transform().localPosition().x, 10 * 61 / 120.0f, 1e-4f) << "the first was never stopped";
  ticks(59);
  EXPECT_TRUE(firstDone);
  EXPECT_EQ(obj->transform().localPosition().x, 10.0f);

  // Ending in the same pass, the later one writes last.
  tween::moveLocalAxis(*obj, Axis::Z, 1, 0.5f);
  tween::moveLocalAxis(*obj, Axis::Z, 2, 0.5f);
  ticks(30);
  EXPECT_EQ(obj->transform().localPosition().z, 2.0f);
}

TEST_F(TweenTest, RunsWhateverTheTargetsActiveState) {
  // The ring is inactive only through its parent, and the tween must still advance, write and call
  // back on time: 0.25 s is 15 frames.
  SceneObject* panel = make("panel");
  SceneObject* ring = make("ring", panel);
  panel->setActive(false);
  bool done = false;
  tween::scale(*ring, {3, 3, 3}, 0.25f).onComplete([&] { done = true; });
  ticks(15);
  EXPECT_TRUE(done);
  EXPECT_EQ(ring->transform().localScale(), Vec3(3, 3, 3));
}

// --- callbacks and handles ------------------------------------------------------------------------------------

TEST_F(TweenTest, ACallbackMayStartTweensForTheNextFrameAndDestroyThings) {
  SceneObject* obj = make("truck");
  SceneObject* other = make("dust");
  bool otherCalledBack = false;
  // Both tweens end in the same pass and this one was created first, so its callback runs while
  // the other's is still due. Whether a target is still there therefore has to be checked just
  // before each callback, not once for the whole pass.
  tween::moveLocalAxis(*obj, Axis::X, 1, 0.5f).onComplete([&] {
    // With a duration of zero it reaches 20 on its first advance, so the position after this pass
    // and after the next tells exactly when it was first advanced.
    tween::moveLocalAxis(*obj, Axis::X, 20, 0);
    engine.destroy(other);
  });
  tween::scale(*other, {2, 2, 2}, 0.5f).onComplete([&] { otherCalledBack = true; });
  ticks(30);
  EXPECT_EQ(obj->transform().localPosition().x, 1.0f) << "the tween started in the callback waits a frame";
  EXPECT_FALSE(otherCalledBack) << "its target was destroyed before its turn to call back";
  ticks(1);
  EXPECT_EQ(obj->transform().localPosition().x, 20.0f);
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutTheCallback) {
  SceneObject* obj = make("arm");
  bool done = false;
  Tween t = tween::moveLocalAxis(*obj, Axis::Y, 4, 1).onComplete([&] { done = true; });
  EXPECT_TRUE(t.isAlive());
  ticks(20);
  // The position partway through is kept because cancelling must neither jump to the end value nor
  // return to the start.
  const float at = obj->transform().localPosition().y;
  t.cancel();
  EXPECT_FALSE(t.isAlive());
  ticks(60);
  EXPECT_FALSE(done);
  EXPECT_EQ(obj->transform().localPosition().y, at);
  t.cancel();  // a second cancel, or one on a finished tween, does nothing
  EXPECT_FALSE(Tween{}.isAlive());

  // A handle to a slot that has been reused refers to nothing.
  Tween reused = tween::moveLocalAxis(*obj, Axis::Y, 0, 1);
  EXPECT_FALSE(t.isAlive());
  // Options can still be chained on a dead handle. The new tween, which may now sit in the same
  // slot, has to stay alive through it.
  t.delay(5).ease(Ease::Linear);
  EXPECT_TRUE(reused.isAlive());
}

// --- death with the target or the owner --------------------------------------------------------------------------

TEST_F(TweenTest, DiesWithoutCallbackWhenItsTargetOrOwnerIsDestroyed) {
  std::vector<std::string> calls;
  SceneObject* rig = make("rig");
  auto* machine = rig->addComponent<Machine>();
  auto* driver = make("driver")->addComponent<PerFrame>();
  SceneObject* target = make("target");
  SceneObject* child = make("child", target);
  SceneObject* moved = make("moved");
  auto* gauge = engine.assets().create<Gauge>("Progress");
  auto* ring = make("ring")->addComponent<Machine>();  // stands for an image whose fill is tweened
  float fill = 0;
  Tween onTarget = tween::moveLocal(*target, {1, 1, 1}, 1).onComplete([&] { calls.push_back("target"); });
  Tween onChild = tween::moveLocal(*child, {1, 1, 1}, 1).onComplete([&] { calls.push_back("child"); });
  // Here the target outlives the tween: only the owner is destroyed, and that alone must end it.
  // The next tween checks the same for a value tween, whose gauge is also left in place.
  Tween owned = tween::moveLocal(*moved, {1, 1, 1}, 1).owner(machine).onComplete([&] { calls.push_back("owned"); });
  Tween ownedValue = tween::value(gauge, [=] { return gauge->value; }, [=](float v) { gauge->value = v; }, 1, 1)
                         .owner(machine)
                         .onComplete([&] { calls.push_back("value"); });
  Tween onComponent =
      tween::value(ring, 0, 1, 1, [&](float v) { fill = v; }).onComplete([&] { calls.push_back("ring"); });
  ticks(10);
  // Destroyed after this frame's tween phase, so they are gone before the next one: the tweens must not
  // reach for them then.
  bool destroyed = false;
  // The driver sits on an object of its own, so none of the destroys below takes it away. The flag
  // is needed because lateUpdate comes round again in the following frames.
  driver->onLateUpdate = [&] {
    if (destroyed) return;
    destroyed = true;
    engine.destroy(target);
    EXPECT_FALSE(onTarget.isAlive()) << "dead from the moment its destroy is asked for";
    EXPECT_FALSE(onChild.isAlive());
    engine.destroy(machine);  // the component alone; its object stays
    EXPECT_FALSE(owned.isAlive());
    EXPECT_FALSE(ownedValue.isAlive());
    engine.destroy(ring);
    EXPECT_FALSE(onComponent.isAlive());
  };
  ticks(1);
  // These are read after the tick in which the destroys were asked for, so they include that
  // frame's last proper write. Any later difference means a dead tween wrote again.
  const float valueAt = gauge->value;
  const float fillAt = fill;
  const float movedAt = moved->transform().localPosition().x;
  // The tweens had 49 of their 60 frames left, so 120 ticks are well past the point where each
  // would have finished and called back.
  ticks(120);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(gauge->value, valueAt);
  EXPECT_EQ(fill, fillAt);
  EXPECT_EQ(moved->transform().localPosition().x, movedAt);
  EXPECT_EQ(live(), 0u);
}

TEST_F(TweenTest, StartedAfterItsTargetOrOwnerIsAskedToGoItNeverWrites) {
  // Asked to go in a frame, the objects stay until its end: a tween started on them meanwhile is dead at once.
  enum class Gone { Target, TargetsParent, Owner, OwnersObject };
  for (Gone gone : {Gone::Target, Gone::TargetsParent, Gone::Owner, Gone::OwnersObject}) {
    SCOPED_TRACE(static_cast<int>(gone));
    SceneObject* parent = make("boom");
    SceneObject* target = make("bucket", parent);
    SceneObject* rig = make("rig");
    auto* machine = rig->addComponent<Machine>();
    auto* driver = make("driver")->addComponent<PerFrame>();
    // Taken before anything is destroyed, because the clean-up below runs when some of these
    // objects are already gone: the boom in one case, the rig in another. A raw pointer would then
    // dangle.
    const Ref<SceneObject> boom(parent), rigLeft(rig), driverLeft(&driver->object());
    bool done = false, asked = false;
    Tween t;
    driver->onUpdate = [&] {
      if (asked) return;
      asked = true;
      switch (gone) {
        case Gone::Target: engine.destroy(target); break;
        case Gone::TargetsParent: engine.destroy(parent); break;
        case Gone::Owner: engine.destroy(machine); break;
        case Gone::OwnersObject: engine.destroy(rig); break;
      }
      // The zero duration makes the test strict: if this tween were live at all, its next advance
      // would write 5 and call back at once.
      t = tween::moveLocalAxis(*target, Axis::X, 5, 0).owner(machine).onComplete([&] { done = true; });
      EXPECT_FALSE(t.isAlive());
    };
    ticks(1);
    // Only in the owner cases does the target survive the tick. In the other two it has been
    // destroyed, so its transform must not be read.
    if (gone == Gone::Owner || gone == Gone::OwnersObject) {
      ticks(2);
      EXPECT_EQ(target->transform().localPosition().x, 0.0f);
    }
    EXPECT_FALSE(done);
    EXPECT_EQ(live(), 0u);
    // The driver has to go, and the tick after this has to run, inside the loop body, because its
    // lambda refers to locals of this pass.
    for (const Ref<SceneObject>& left : {boom, rigLeft, driverLeft}) engine.destroy(left.get());
    ticks(1);
  }
}

TEST_F(TweenTest, ASceneUnloadKillsTweensOfTheOldSceneOnly) {
  // The source ignores the scene name it is given, so any name loads a scene holding one new
  // object.
  engine.setSceneSource([](Engine&, const std::string&, std::string&) -> Engine::SceneBuilder {
    return [](Engine& e) { e.createObject("fresh"); };
  });
  SceneObject* kept = make("AdsManager");
  engine.keepAcrossLoads(kept);
  SceneObject* old = make("old");
  std::vector<std::string> calls;
  tween::moveLocal(*old, {1, 0, 0}, 1).onComplete([&] { calls.push_back("old"); });
  tween::moveLocal(*kept, {1, 0, 0}, 1).onComplete([&] { calls.push_back("kept"); });
  ticks(10);
  ASSERT_TRUE(engine.loadSceneNow("Next"));
  // With the 10 ticks before the load this makes 70, past the 60 the kept tween needs, so its
  // progress must carry on through the load. The old object's tween would have ended in the same
  // frame.
  ticks(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
  EXPECT_EQ(kept->transform().localPosition().x, 1.0f);
}

TEST_F(TweenTest, ACallbackThatLoadsASceneAtOnceStopsTheCallbacksStillDue) {
  engine.setSceneSource([](Engine&, const std::string&, std::string&) -> Engine::SceneBuilder {
    return [](Engine& e) { e.createObject("fresh"); };
  });
  SceneObject* a = make("a");
  SceneObject* b = make("b");
  std::vector<std::string> calls;
  // The load happens in the middle of the callback pass and removes the old scene's objects,
  // including the one whose callback is running. The pass has to survive that and drop b's
  // callback, although b's tween reached its end in the same frame.
  tween::moveLocal(*a, {1, 0, 0}, 0.5f).onComplete([&] {
    calls.push_back("a");
    engine.loadSceneNow("Next");
  });
  tween::moveLocal(*b, {1, 0, 0}, 0.5f).onComplete([&] { calls.push_back("b"); });
  // Both tweens end on tick 30. The extra tick checks that the frame after the load runs normally
  // and that b's callback was dropped, not just put off.
  ticks(31);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_EQ(live(), 0u);
}

}  // namespace
