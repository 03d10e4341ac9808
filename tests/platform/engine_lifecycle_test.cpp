// The object lifecycle: awake, onEnable, start, onDisable, onDestroy and the batch rules.
#include <gtest/gtest.h>

#include "support/recorder.h"

using namespace platform;
using testing_support::addRecorder;
using testing_support::Journal;
using testing_support::only;
using testing_support::Recorder;

namespace {

// Sets a singleton in awake and checks it in onEnable, as the game's managers do.
struct Singleton : Component {
  // Static, so it is shared by every engine and test in the program; onDestroy keeps it from
  // pointing at a dead component.
  static inline Singleton* instance = nullptr;
  void awake() override { instance = this; }
  void onDestroy() override {
    // Only the current holder clears it. If a newer one has woken since, the old one's end must
    // not wipe it.
    if (instance == this) instance = nullptr;
  }
};
// Notes what onEnable saw at that moment; a singleton set later does not change it until the next
// enable.
struct SeesSingleton : Component {
  bool sawIt = false;
  void onEnable() override { sawIt = Singleton::instance != nullptr; }
};

// Hides another object from its onEnable, to test the batch walk's re-checks.
struct HidesOther : Component {
  // Has to be set before the batch closes, since onEnable runs then. Null hides nothing.
  SceneObject* other = nullptr;
  void onEnable() override {
    if (other) other->setActive(false);
  }
};

// Enables another component while the engine is in the middle of its start pass. With other null
// its start does nothing.
struct EnablesInStart : Component {
  Recorder* other = nullptr;
  void start() override {
    if (other) other->setEnabled(true);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  Journal j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
};

TEST_F(LifecycleTest, BatchWakesAwakeForAllThenOnEnableInTreeOrder) {
  SceneObject* root;
  {
    // The batch lasts as long as this object: the closing brace ends it and wakes everything made
    // inside.
    Engine::WakeBatch batch(engine);
    root = engine.createObject("root");
    SceneObject* child = engine.createObject("child", root);
    auto* a = root->addComponent<Recorder>();
    // Set while the batch still holds awake back, so that the first hook already finds a journal
    // to write to.
    a->journal = &j, a->label = "root";
    auto* b = child->addComponent<Recorder>();
    b->journal = &j, b->label = "child";
    EXPECT_TRUE(j.empty()) << "nothing wakes while the batch is open";
  }
  // Two passes over the tree, parents first. Waking object by object would put root:onEnable
  // before child:awake.
  EXPECT_EQ(j, (Journal{"root:awake", "child:awake", "root:onEnable", "child:onEnable"}));
}

TEST_F(LifecycleTest, SingletonSetInAwakeIsSeenByEveryOnEnableOfTheBatch) {
  SeesSingleton* early;
  {
    Engine::WakeBatch batch(engine);
    // Made before the manager on purpose: in a single pass its onEnable would run before the
    // manager's awake had set the instance.
    early = engine.createObject("first")->addComponent<SeesSingleton>();
    engine.createObject("manager")->addComponent<Singleton>();
  }
  EXPECT_TRUE(early->sawIt);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateInTheNextTick) {
  auto* r = addRecorder(engine.createObject("a"), j, "a");
  // Outside a batch the first two hooks run at once; start waits for a tick.
  EXPECT_EQ(j, (Journal{"a:awake", "a:onEnable"}));
  engine.tick();
  engine.tick();
  EXPECT_EQ(only(j, "start").size(), 1u);
  EXPECT_EQ(only(j, "update").size(), 2u);
  // The counts above show that both entries exist, so neither search ends at end().
  auto startAt = std::find(j.begin(), j.end(), "a:start");
  auto firstUpdate = std::find(j.begin(), j.end(), "a:update");
  EXPECT_LT(startAt, firstUpdate);
  (void)r;
}

TEST_F(LifecycleTest, ComponentEnabledDuringStartPassWaitsForNextTick) {
  SceneObject* o = engine.createObject("o");
  auto* late = addRecorder(o, j, "late");
  // It has woken but is disabled before any tick, so its start is still owed.
  late->setEnabled(false);
  auto* starter = o->addComponent<EnablesInStart>();
  starter->other = nullptr;
  engine.tick();  // starts `late`? no: it is disabled; starter starts
  // Now enable `late` from inside a start hook of a fresh component.
  auto* starter2 = engine.createObject("s")->addComponent<EnablesInStart>();
  // In time although the component is already awake, because start runs only in the next tick.
  starter2->other = late;
  // Drops the entries of the setup, so that the counts below cover this tick alone.
  j.clear();
  engine.tick();  // starter2.start enables `late` during the pass
  EXPECT_EQ(only(j, "start").size(), 0u) << "enabled during the start pass: waits for the next tick";
  EXPECT_EQ(only(j, "update").size(), 0u) << "no update before its start";
  engine.tick();
  // The start that was held back comes one tick later, and once.
  EXPECT_EQ(only(j, "start"), (std::vector<std::string>{"late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstShownAndStartWaitsWhileHidden) {
  SceneObject* o = engine.createObject("o");
  // Hidden before the component is added; on an active object awake would run straight away.
  o->setActive(false);
  addRecorder(o, j, "o");
  EXPECT_TRUE(j.empty()) << "awake is deferred until the object is first active";
  o->setActive(true);
  EXPECT_EQ(j, (Journal{"o:awake", "o:onEnable"}));
  o->setActive(false);
  // A whole tick passes while the object is hidden, which would have started it had it been shown.
  engine.tick();
  EXPECT_EQ(only(j, "start").size(), 0u) << "hidden before its start: start waits";
  o->setActive(true);
  engine.tick();
  EXPECT_EQ(only(j, "start").size(), 1u);
  EXPECT_EQ(only(j, "awake").size(), 1u) << "awake runs once";
  EXPECT_EQ(only(j, "onEnable").size(), 2u) << "onEnable runs every time";
}

TEST_F(LifecycleTest, HidingAncestorDisablesAndShowingEnablesWholeSubtree) {
  SceneObject* root = engine.createObject("root");
  SceneObject* child = engine.createObject("child", root);
  SceneObject* hiddenChild = engine.createObject("hidden", root);
  // Hidden by its own flag, so its recorder has not woken and has nothing to disable later.
  hiddenChild->setActive(false);
  addRecorder(child, j, "child");
  addRecorder(hiddenChild, j, "hidden");
  j.clear();
  root->setActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // Hiding the parent leaves the child's own flag alone, which is how the child comes back with
  // the parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(j, (Journal{"child:onDisable"}));
  j.clear();
  root->setActive(true);
  EXPECT_EQ(j, (Journal{"child:onEnable"})) << "a child hidden by its own flag stays asleep";
}

TEST_F(LifecycleTest, BatchWalkSkipsObjectHiddenByAnEarlierHook) {
  SceneObject* victim;
  {
    Engine::WakeBatch batch(engine);
    // Made before the victim so that its onEnable comes first in the second pass.
    auto* hider = engine.createObject("hider")->addComponent<HidesOther>();
    victim = engine.createObject("victim");
    auto* r = victim->addComponent<Recorder>();
    r->journal = &j, r->label = "victim";
    // Set inside the batch, before the hook that uses it can run.
    hider->other = victim;
  }
  // The victim was awoken in pass 1 and hidden before pass 2 reached it.
  EXPECT_EQ(j, (Journal{"victim:awake"}));
  EXPECT_FALSE(victim->activeInHierarchy());
}

TEST_F(LifecycleTest, DisablingComponentCallsOnDisableButKeepsAwake) {
  auto* r = addRecorder(engine.createObject("o"), j, "o");
  engine.tick();
  j.clear();
  r->setEnabled(false);
  // A tick while disabled: an update here would show up between the two entries below.
  engine.tick();
  r->setEnabled(true);
  EXPECT_EQ(j, (Journal{"o:onDisable", "o:onEnable"})) << "no update while disabled, no second start";
  EXPECT_FALSE(r->isActiveAndEnabled() == false);
}

TEST_F(LifecycleTest, DestroyAtEndOfFrameStopsCallsAndNullsHandles) {
  SceneObject* o = engine.createObject("o");
  SceneObject* child = engine.createObject("child", o);
  auto* r = addRecorder(o, j, "o");
  addRecorder(child, j, "child");
  Ref<SceneObject> ref(o);
  Ref<Recorder> compRef(r);
  engine.tick();
  j.clear();
  // Only marks the object; the hooks and the removal come with the next tick.
  engine.destroy(o);
  EXPECT_TRUE(ref) << "the object lives until the end of the frame";
  // Due at once, yet the journal below has no entry for it: a call still pending is dropped with
  // its object.
  r->invoke("Ping", 0);
  engine.tick();
  // The whole subtree is disabled before any of it is destroyed, parents first in both passes.
  // There is no update either, though the recorder had started.
  EXPECT_EQ(j, (Journal{"o:onDisable", "child:onDisable", "o:onDestroy", "child:onDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(compRef);
  EXPECT_TRUE(engine.roots().empty());
}

TEST_F(LifecycleTest, EveryCopyMoveAndReassignmentOfAHandleReadsNullOnceItsTargetIsGone) {
  SceneObject* a = engine.createObject("a");
  SceneObject* b = engine.createObject("b");
  const uint64_t idA = a->instanceId();
  EXPECT_NE(idA, b->instanceId());
  auto* r = addRecorder(b, j, "b");
  // The order follows the making of the components, not of their objects: b is the younger object
  // but got its recorder first.
  EXPECT_LT(r->creationIndex(), addRecorder(a, j, "a")->creationIndex()) << "made first, ordered first";

  Ref<SceneObject> original(a);
  Ref<SceneObject> copy = original;
  Ref<SceneObject> moved = std::move(copy);
  Ref<SceneObject> assigned;
  assigned = moved;
  // Must leave the handle on its target; letting go first and then copying would lose it.
  assigned = assigned;  // to itself
  Ref<SceneObject> movedInto(b);
  // Drops a live target and takes over another. If b were still registered here, the checks after
  // a is gone would fail.
  movedInto = std::move(assigned);  // lets go of b
  Ref<SceneObject> reset(a);
  reset.reset();
  Ref<SceneObject> toB(a);
  // The opposite case: it moves away from a, so the end of a must not touch it.
  toB = Ref<SceneObject>(b);
  RefBase generic(a);
  // The untyped base handle goes from a to b and back, and must follow the last one.
  generic.resetTo(b);
  generic.resetTo(a);

  engine.destroy(a);
  engine.tick();
  // copy and assigned are left out because they were moved from.
  for (const Ref<SceneObject>* ref : {&original, &moved, &movedInto}) EXPECT_FALSE(*ref);
  EXPECT_TRUE(original.isStale());
  EXPECT_FALSE(reset.isStale()) << "reset: it refers to nothing, gone or not";
  EXPECT_EQ(toB.get(), b);
  EXPECT_TRUE(generic.isStale());
  // A slot taken again by a new object is a new handle: the old ones stay null.
  SceneObject* c = engine.createObject("c");
  // The new id is what keeps an old handle from taking c for the object it once named.
  EXPECT_NE(c->instanceId(), idA);
  EXPECT_FALSE(original);
  EXPECT_EQ(Ref<SceneObject>(c).get(), c);

  Ref<SceneObject> outlives;
  {
    Engine other;
    // The second engine ends at the brace below and takes its object with it, without any destroy
    // call.
    outlives = Ref<SceneObject>(other.createObject("x"));
  }
  EXPECT_TRUE(outlives.isStale()) << "a handle outlives its engine";
}

TEST_F(LifecycleTest, DestroyRequestedStopsFurtherHooksSameFrame) {
  SceneObject* a = engine.createObject("a");
  addRecorder(a, j, "a");
  // This tick runs the start, so only the destroy can keep the next one from updating.
  engine.tick();
  j.clear();
  engine.destroy(a);
  engine.tick();
  EXPECT_EQ(only(j, "update").size(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
  SceneObject* o = engine.createObject("o");
  Ref<SceneObject> ref(o);
  engine.destroy(o, 0.5f);
  engine.setTimeScale(0);
  // Four times the delay goes by, but at time scale 0 none of it counts.
  engine.runFor(2.0);
  EXPECT_TRUE(ref);
  engine.setTimeScale(1);
  engine.runFor(0.45);  // 27 frames
  EXPECT_TRUE(ref);
  engine.runFor(0.05);  // 30 frames: 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  SceneObject* o = engine.createObject("o");
  // The object is never active, so awake does not run, and onDestroy comes only to what has woken.
  o->setActive(false);
  addRecorder(o, j, "o");
  engine.destroy(o);
  engine.tick();
  EXPECT_TRUE(j.empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  SceneObject* o = engine.createObject("o");
  auto* r = addRecorder(o, j, "r");
  // A second component of another type, to show that only the recorder is taken away.
  auto* keep = o->addComponent<SeesSingleton>();
  engine.destroy(r);
  engine.tick();
  EXPECT_EQ(only(j, "onDestroy").size(), 1u);
  // The destroyed component has left the list by the end of the tick, and lookups by type no
  // longer find it.
  EXPECT_EQ(o->components().size(), 1u);
  EXPECT_EQ(o->getComponent<SeesSingleton>(), keep);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentHides) {
  SceneObject* hidden = engine.createObject("hidden");
  hidden->setActive(false);
  SceneObject* o = engine.createObject("o");
  addRecorder(o, j, "o");
  j.clear();
  // Moving under a hidden parent has the effect of hiding: o gets onDisable while its own flag
  // stays on.
  o->transform().setParent(&hidden->transform());
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(j, (Journal{"o:onDisable"}));
  EXPECT_EQ(engine.roots().size(), 1u);
  // A null parent makes it a root again, and with its own flag still on it shows at once.
  o->transform().setParent(nullptr);
  EXPECT_TRUE(o->activeInHierarchy());
  EXPECT_EQ(engine.roots().size(), 2u);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponentsOnlyAndStopsTicks) {
  auto* a = addRecorder(engine.createObject("a"), j, "a");
  SceneObject* b = engine.createObject("b");
  addRecorder(b, j, "b");
  // Hidden before the pause, so its recorder must get neither of the two calls.
  b->setActive(false);
  engine.tick();
  j.clear();
  engine.setApplicationPaused(true);
  const uint64_t frames = engine.time().frameCount;
  const double before = engine.realtimeSinceStartup();
  engine.runFor(0.5);
  EXPECT_EQ(engine.time().frameCount, frames) << "no game ticks while paused";
  EXPECT_GT(engine.realtimeSinceStartup(), before) << "real time goes on";
  engine.setApplicationPaused(false);
  // Also shows that no update ran in the half second between pause and resume.
  EXPECT_EQ(j, (Journal{"a:pause", "a:resume"}));
  (void)a;
}

}  // namespace
