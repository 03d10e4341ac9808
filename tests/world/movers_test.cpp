// The town's movers: a walker along waypoints, and the zone that halts a traffic vehicle while the
// player is in front of it.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/path_mover.h"
#include "platform/platform_types.h"
#include "world/movement.h"
#include "world/stop_start_trafic.h"
#include "world/waypoint.h"

namespace {

using namespace platform;

// Exercises the walker and the halting zone on objects built by hand, with no scene loaded. Each
// test owns a fresh Town, whose constructor registers the platform and game types before
// components are added by type. Objects come first, then the components and their links inside a
// WakeBatch scope, and the engine runs only after that scope closes. The zone test calls the
// trigger callbacks itself, so no collider has to move.
struct Town {
  Engine engine;
  Town() {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
  }
};

TEST(Movement, WalksThePointsInOrderAndWrapsToTheFirst) {
  Town town;
  SceneObject* path = town.engine.createObject("Path");
  for (Vec3 p : {Vec3{2, 0, 0}, Vec3{2, 0, 2}, Vec3{0, 0, 0}})
    town.engine.createObject("Point", path)->transform().setPosition(p);
  SceneObject* walker = town.engine.createObject("Walker");
  world::Movement* m = nullptr;
  {
    Engine::WakeBatch batch(town.engine);
    auto* way = path->addComponent<world::Waypoint>();
    m = walker->addComponent<world::Movement>();
    m->wayPoint = way;
    m->sequence = true;
    m->speed = 4;
  }
  // Each point reached hands over to the next: 1, 2, then back to 0, round and round.
  std::vector<int> targets;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    town.engine.tick();
    // Only a change of target is recorded, so the many frames spent walking one leg collapse into
    // a single entry.
    if (targets.empty() || targets.back() != m->currentPoint) targets.push_back(m->currentPoint);
  }
  EXPECT_EQ(path->getComponent<world::Waypoint>()->pCount, 3);
  // Must be fatal: the next line reads begin() + 6, which would run past the end of a shorter
  // list.
  ASSERT_GE(targets.size(), 6u);
  EXPECT_EQ(std::vector<int>(targets.begin(), targets.begin() + 6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST(Movement, WithOnePointInSequenceStaysOnIt) {
  Town town;
  SceneObject* path = town.engine.createObject("Path");
  town.engine.createObject("Point", path)->transform().setPosition({1, 0, 1});
  SceneObject* walker = town.engine.createObject("Walker");
  world::Movement* m = nullptr;
  {
    Engine::WakeBatch batch(town.engine);
    m = walker->addComponent<world::Movement>();
    m->wayPoint = path->addComponent<world::Waypoint>();
    m->sequence = true;
    m->speed = 3;
  }
  town.engine.runFor(3);
  // One point leaves 0 as the only valid index, so a step on to 1 without wrapping would show
  // here.
  EXPECT_EQ(m->currentPoint, 0);
  EXPECT_NEAR(glm::distance(walker->transform().position(), Vec3(1, 0, 1)), 0, 1e-4f);
}

TEST(StopStartTrafic, AnyPlayerLeavingTheZoneLetsTheVehicleGo) {
  Town town;
  SceneObject* car = town.engine.createObject("Car");
  SceneObject* zone = town.engine.createObject("Zone", car);
  SceneObject* player = town.engine.createObject("Player");
  SceneObject* trailer = town.engine.createObject("Trailer");
  player->setTag("Player");
  trailer->setTag("Player");
  SceneObject* bystander = town.engine.createObject("Bystander");
  world::StopStartTrafic* stop = nullptr;
  PathMover* mover = nullptr;
  Collider *p = nullptr, *t = nullptr, *b = nullptr;
  {
    Engine::WakeBatch batch(town.engine);
    mover = car->addComponent<PathMover>();
    stop = zone->addComponent<world::StopStartTrafic>();
    p = player->addComponent<BoxCollider>();
    t = trailer->addComponent<BoxCollider>();
    b = bystander->addComponent<BoxCollider>();
  }
  town.engine.tick();
  EXPECT_EQ(stop->Vehicle.get(), mover);  // found on the parent
  // The bystander carries no Player tag, so its entry has to leave the mover running.
  stop->onTriggerEnter(*b);
  EXPECT_FALSE(mover->isPaused());
  stop->onTriggerEnter(*p);
  stop->onTriggerEnter(*t);
  EXPECT_TRUE(mover->isPaused());
  // The trailer is still inside when the player leaves, yet the vehicle is released: one tagged
  // exit is enough, and occupants are not counted.
  stop->onTriggerExit(*p);
  EXPECT_FALSE(mover->isPaused());
}

}  // namespace
