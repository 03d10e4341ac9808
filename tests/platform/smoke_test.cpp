/*
 * Checks that a component added to an object gets one update per engine tick: two ticks, two
 * updates.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace {
struct Counter : platform::Component {
  int updates = 0;
  void update() override { ++updates; }
};
}  // namespace

TEST(EngineSmoke, UpdatesRunAfterStart) {
  platform::Engine e;
  auto* o = e.createObject("a");
  auto* c = o->addComponent<Counter>();
  e.tick();
  e.tick();
  EXPECT_EQ(c->updates, 2);
}
