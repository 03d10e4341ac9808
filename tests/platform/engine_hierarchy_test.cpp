// Transforms and hierarchy, look-ups, weak handles, scenes and objects kept across loads.
#include <gtest/gtest.h>

#include "support/recorder.h"

using namespace platform;
using testing_support::addRecorder;
using testing_support::Journal;
using testing_support::only;

namespace {

// The poses under test pass through float rotation maths, so an exact comparison would fail on
// rounding. Each axis is allowed 1e-4 of absolute error, and the checks are non-fatal, so a wrong
// vector reports all its bad axes in one run.
void expectVec(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Base : Component {
  ROADCREW_TYPE(Base)
};
// The call to base<Base>() declares the parent type to the type system. The look-up tests ask for
// Base and expect a Derived back, so this link has to agree with the C++ inheritance.
struct Derived : Base {
  ROADCREW_TYPE(Derived)
 public:
  static void reflect(TypeBuilder<Derived>& t) { t.base<Base>(); }
};

class HierarchyTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the journal has to stand before the engine:
  // recorders still alive at teardown hold a pointer to it.
  Journal j;
  Engine engine;
};

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
  SceneObject* parent = engine.createObject("p");
  SceneObject* child = engine.createObject("c", parent);
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  parent->transform().setLocalScale({2, 2, 2});
  child->transform().setLocalPosition({0, 0, 1});
  expectVec(child->transform().position(), {12, 0, 0});  // forward of a 90° yaw is +X, scaled by 2
  expectVec(child->transform().forward(), {1, 0, 0});
  // This is the inverse direction, from world to local. The offset from the parent is (0, 0, 4);
  // undoing the 90° yaw turns it into (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
  child->transform().setPosition({10, 0, 4});
  expectVec(child->transform().localPosition(), {-2, 0, 0});
}

TEST_F(HierarchyTest, ReparentKeepsWorldPoseUnlessAskedNot) {
  SceneObject* a = engine.createObject("a");
  SceneObject* b = engine.createObject("b");
  b->transform().setPosition({5, 1, 0});
  b->transform().setEulerAngles({0, 45, 0});
  a->transform().setPosition({1, 2, 3});
  // By default setParent keeps the world pose and recomputes the local one. With false, as used
  // for c below, the local numbers stay as they were and the object moves in the world.
  a->transform().setParent(&b->transform());
  expectVec(a->transform().position(), {1, 2, 3});
  SceneObject* c = engine.createObject("c");
  c->transform().setPosition({1, 2, 3});
  c->transform().setParent(&b->transform(), false);
  expectVec(c->transform().localPosition(), {1, 2, 3});
  EXPECT_EQ(&a->transform().root(), &b->transform());
  // Children are indexed in the order they were attached: a is 0 and c is 1.
  EXPECT_EQ(b->transform().child(1).object().name(), "c");
}

TEST_F(HierarchyTest, FindByNameAndPathAndComponentLookups) {
  SceneObject* root = engine.createObject("Level");
  SceneObject* sub = engine.createObject("SubLevel1", root);
  SceneObject* point = engine.createObject("ParkingPoint", sub);
  auto* d = point->addComponent<Derived>();
  EXPECT_EQ(root->find("SubLevel1/ParkingPoint"), point);
  // Each ".." climbs one parent: from ParkingPoint to SubLevel1, then to Level, from where the
  // name leads down again. A path given to the engine, as in the next check, begins with the name
  // of a root instead.
  EXPECT_EQ(point->find("../../SubLevel1"), sub);
  EXPECT_EQ(engine.findObject("Level/SubLevel1/ParkingPoint"), point);
  EXPECT_EQ(root->getComponentInChildren<Base>(), d) << "a subclass counts";
  // The upward search begins at the object itself, since d sits on point. The plain getComponent
  // below looks at its own object only, so sub finds nothing although its child has a match.
  EXPECT_EQ(point->getComponentInParent<Derived>(), d);
  EXPECT_EQ(sub->getComponent<Derived>(), nullptr);
}

// Three Derived components exist. The one on the hidden object is left out, while the disabled one
// on an active object still counts, so two remain. Tree order walks r1's subtree before r2, which
// makes the one on "later" the first.
TEST_F(HierarchyTest, FindByTypeTakesFirstInTreeOrderOnActiveObjectsEnabledOrNot) {
  SceneObject* r1 = engine.createObject("r1");
  SceneObject* hidden = engine.createObject("hidden", r1);
  hidden->addComponent<Derived>();
  hidden->setActive(false);
  SceneObject* later = engine.createObject("later", r1);
  auto* second = later->addComponent<Derived>();
  second->setEnabled(false);
  engine.createObject("r2")->addComponent<Derived>();
  EXPECT_EQ(engine.findObjectOfType<Base>(), second);
  EXPECT_EQ(engine.findObjectsOfType<Derived>().size(), 2u);
}

TEST_F(HierarchyTest, HandlesReadNullOnceTheTargetIsDestroyed) {
  SceneObject* o = engine.createObject("o");
  auto* d = o->addComponent<Derived>();
  // A handle to a subclass converts to a handle to its base and still tracks the same component.
  Ref<Base> asBase = Ref<Derived>(d);
  Ref<SceneObject> obj(o);
  EXPECT_EQ(asBase.get(), d);
  // Destruction is carried out by the tick, so the handles are checked after it. From then on o
  // and d dangle and only the handles may be used.
  engine.destroy(o);
  engine.tick();
  EXPECT_FALSE(asBase);
  EXPECT_TRUE(asBase.isStale());
  EXPECT_EQ(obj, nullptr);
}

TEST_F(HierarchyTest, LayersAreClampedAndTagsCompared) {
  SceneObject* o = engine.createObject("o");
  // 31 is the highest layer, so 40 is pulled down to it and not wrapped or refused.
  o->setLayer(40);
  EXPECT_EQ(o->layer(), 31);
  o->setTag("Player");
  EXPECT_TRUE(o->compareTag("Player"));
  EXPECT_EQ(engine.createObject("x")->tag(), "Untagged");
}

// --- scenes ------------------------------------------------------------------------------------------------

class SceneTest : public HierarchyTest {
 protected:
  void SetUp() override {
    // The source turns a scene name into a builder that fills the engine. Returning an empty
    // builder with the error text set reports failure. The builder copies name because the
    // parameter is only a reference, which may be gone when a deferred load runs the builder.
    engine.setSceneSource([this](Engine&, const std::string& name, std::string& error) -> Engine::SceneBuilder {
      if (name == "Missing") {
        error = "no scene file";
        return {};
      }
      return [this, name](Engine& e) {
        ++built;
        addRecorder(e.createObject(name + "Root"), j, name);
      };
    });
  }
  int built = 0;
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.loadSceneNow("A"));
  engine.tick();
  j.clear();
  // The load is only requested here; scene A goes on through the next tick and is replaced at its
  // end.
  engine.loadScene("B");
  EXPECT_EQ(engine.sceneName(), "A");
  engine.tick();
  EXPECT_EQ(engine.sceneName(), "B");
  // Scene A still gets its update calls in its last frame. The search text "pdate" matches
  // "update" as well as names with a capital U, leaving only the hooks of the swap: the old scene
  // is torn down fully before the new one awakes.
  std::erase_if(j, [](const std::string& e) { return e.find("pdate") != std::string::npos; });
  EXPECT_EQ(j, (Journal{"A:onDisable", "A:onDestroy", "B:awake", "B:onEnable"}));
  EXPECT_EQ(engine.findObject("ARoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadFinishesAFrameLater) {
  engine.loadSceneNow("A");
  // An async load needs one tick more than loadScene: the first tick still ends with A, the second
  // with B.
  engine.loadSceneAsync("B");
  engine.tick();
  EXPECT_EQ(engine.sceneName(), "A");
  engine.tick();
  EXPECT_EQ(engine.sceneName(), "B");
}

TEST_F(SceneTest, MissingSceneLogsAndChangesNothing) {
  engine.loadSceneNow("A");
  // A failed load must be noticed before the old scene is torn down, or the game would be left
  // with no scene. So A keeps both its name and its objects, and the source's error text ends up
  // in the log.
  engine.loadScene("Missing");
  engine.tick();
  EXPECT_EQ(engine.sceneName(), "A");
  EXPECT_NE(engine.findObject("ARoot"), nullptr);
  EXPECT_TRUE(engine.log().contains("Scene 'Missing' couldn't be loaded: no scene file"));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsWithTheirState) {
  engine.loadSceneNow("A");
  SceneObject* manager = engine.createObject("AdsManager");
  SceneObject* child = engine.createObject("Module", manager);
  engine.keepAcrossLoads(child);  // keeps its root
  manager->setTag("kept");
  // A handle is used because a raw pointer would dangle if the manager were lost in a load.
  // ASSERT_TRUE then stops the test before the handle is dereferenced.
  Ref<SceneObject> ref(manager);
  engine.loadSceneNow("B");
  engine.loadSceneNow("C");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->tag(), "kept");
  // The two roots are AdsManager and CRoot; ARoot and BRoot went with their scenes.
  EXPECT_EQ(engine.roots().size(), 2u);
}

}  // namespace
