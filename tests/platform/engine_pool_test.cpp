// Pooled storage of scene objects and components: creation order in memory, stable handles across slot
// reuse, and nothing kept once the objects are gone.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/engine.h"

using namespace platform;

namespace {

// Types of their own, so each test starts with pools no other test has used.
struct OrderProbe : Component {
  int payload[4] = {};
};
struct ReuseProbe : Component {
  int payload[2] = {};
};
struct UnloadProbe : Component {
  void update() override { ++frames; }
  int frames = 0;
};
// Writes its place in the pass; one with a victim destroys that object.
struct PassProbe : Component {
  void update() override {
    order->push_back(index);
    if (victim) engine().destroy(victim);
  }
  std::vector<int>* order = nullptr;
  int index = 0;
  SceneObject* victim = nullptr;
};
struct LargeProbe : Component {
  char payload[4096] = {};
};

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

TEST(EnginePool, ComponentsOfATypeLieInCreationOrder) {
  Engine e;
  std::vector<OrderProbe*> made;
  for (int i = 0; i < 100; ++i) made.push_back(e.createObject("o")->addComponent<OrderProbe>());
  // Each next one a slot further on: the pass over them walks memory forwards.
  for (size_t i = 1; i < made.size(); ++i) {
    EXPECT_GT(address(made[i]), address(made[i - 1])) << "component " << i;
    EXPECT_EQ(address(made[i]) - address(made[i - 1]), address(made[1]) - address(made[0])) << "component " << i;
  }
}

TEST(EnginePool, ObjectsLieInCreationOrderAndStartOnACacheLine) {
  Engine e;
  std::vector<SceneObject*> made;
  for (int i = 0; i < 20; ++i) made.push_back(e.createObject("o"));
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(address(made[i]) % 64, 0u) << "object " << i;
    if (i > 0) {
      EXPECT_GT(address(made[i]), address(made[i - 1])) << "object " << i;
    }
  }
}

TEST(EnginePool, AReusedSlotLeavesTheOldHandleNull) {
  Engine e;
  SceneObject* keep = e.createObject("keep");
  keep->addComponent<ReuseProbe>();
  SceneObject* gone = e.createObject("gone");
  ReuseProbe* old = gone->addComponent<ReuseProbe>();
  const std::uintptr_t oldAddress = address(old);
  Ref<ReuseProbe> oldRef(old);
  Ref<SceneObject> goneRef(gone);
  e.destroy(gone);
  EXPECT_TRUE(oldRef) << "destroy takes effect at the end of the frame";
  e.tick();
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(goneRef);

  ReuseProbe* next = e.createObject("next")->addComponent<ReuseProbe>();
  EXPECT_EQ(address(next), oldAddress) << "the freed slot is filled before the pool grows";
  EXPECT_FALSE(oldRef) << "a handle to the destroyed component must not see its successor";
  EXPECT_EQ(e.findObjectsOfType<ReuseProbe>().size(), 2u);
}

TEST(EnginePool, AnUnloadGivesEverySlotBack) {
  const pool::Stats before = pool::stats();
  {
    Engine e;
    for (int i = 0; i < 3000; ++i) e.createObject("o")->addComponent<UnloadProbe>();
    e.tick();
    EXPECT_GE(pool::stats().live, before.live + 6000);
  }
  EXPECT_EQ(pool::stats().live, before.live);
  EXPECT_EQ(pool::stats().chunks, before.chunks);
}

// Passes over more components than the caches hold ask for memory ahead; they still run each running
// component once, in creation order, and none whose destroy was asked for earlier in the pass.
TEST(EnginePool, ALargePassRunsEachComponentOnceInCreationOrder) {
  Engine e;
  constexpr int kCount = 20000;
  std::vector<int> order;
  std::vector<PassProbe*> probes;
  for (int i = 0; i < kCount; ++i) {
    auto* p = e.createObject("o")->addComponent<PassProbe>();
    p->order = &order;
    p->index = i;
    probes.push_back(p);
  }
  e.tick();  // starts, and a first pass
  ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
  order.clear();
  probes[100]->victim = &probes[kCount - 5]->object();
  e.tick();
  ASSERT_EQ(order.size(), static_cast<size_t>(kCount - 1));
  for (int i = 0; i < kCount - 5; ++i) ASSERT_EQ(order[static_cast<size_t>(i)], i);
  EXPECT_EQ(order[kCount - 5], kCount - 4) << "the destroyed one is skipped";
  EXPECT_EQ(order.back(), kCount - 1);
}

TEST(EnginePool, LargeComponentsAndPlainNewWork) {
  Engine e;
  SceneObject* o = e.createObject("o");
  auto* large = o->addComponent<LargeProbe>();
  large->payload[4095] = 7;
  EXPECT_EQ(o->getComponent<LargeProbe>()->payload[4095], 7);
  // A component made outside the registry (a test's own, say) is pooled by size and freed the same way.
  auto loose = std::make_unique<OrderProbe>();
  loose->payload[3] = 1;
  loose.reset();
  e.destroy(o);
  e.tick();
  EXPECT_EQ(e.findObjectsOfType<LargeProbe>().size(), 0u);
}

}  // namespace
