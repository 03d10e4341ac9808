/*
 * Drives vehicles through a real engine instance and checks where they end up, mostly by holding
 * keys for a stretch of simulated time and comparing position and speed with hand-worked figures.
 * A fixture builds tagged vehicles with a chosen body and feeds key names to the input module, so
 * movement comes from running the engine, not from calls that move the vehicle. The cases go on to
 * collisions, switching the engine off and on, setup from scene text, which vehicle the keys
 * reach, overridden inputs and the following camera. Objects are generally created first and
 * ticked once before input starts, and held keys carry over from one phase of a test to the next.
 */
#include <gtest/gtest.h>

#include "platform/input/touch_button.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Engine;
using platform::Rigidbody;
using platform::SceneObject;
using platform::Vec3;
using platform::VehicleCamera;
using platform::VehicleController;
namespace math = platform::math;

// None means no Rigidbody is added at all, which differs from Kinematic, where one exists but is
// switched to kinematic.
enum class BodyKind { Dynamic, Kinematic, None };

// Counts trigger entries and solid contacts separately, so a test can tell a pass-through overlap
// from a blocked collision.
struct EnterCount : platform::Component {
  int enters = 0;
  int hits = 0;
  void onTriggerEnter(Collider&) override { ++enters; }
  void onCollisionEnter(Collider&) override { ++hits; }
};

// Googletest builds a new fixture for each test, so each starts with an engine holding no vehicles
// and no keys held over from another test.
class VehicleTest : public ::testing::Test {
 protected:
  // The box is 1.5 high, so the tests place vehicles at y 0.75, half of that. The controller goes
  // on last, when tag, collider and any body are already there.
  VehicleController* vehicle(const std::string& name, Vec3 position, BodyKind kind = BodyKind::Dynamic) {
    SceneObject* o = engine.createObject(name);
    o->setTag("Player");
    o->transform().setPosition(position);
    o->addComponent<BoxCollider>()->setSize({2, 1.5f, 4});
    if (kind != BodyKind::None) o->addComponent<Rigidbody>()->setKinematic(kind == BodyKind::Kinematic);
    return o->addComponent<VehicleController>();
  }
  // The driving panel's touch buttons hold the keys, pressed as the keyboard presses them.
  void hold(const char* key) {
    // The panel is built once, on the first key held; tests that hold nothing run without it.
    if (!panel) {
      panel = engine.createObject("DrivingPanel");
      for (const char* k : {"Up", "Down", "Left", "Right", "Brake"})
        engine.createObject(k, panel)->addComponent<platform::TouchButton>()->key = k;
    }
    engine.module<platform::InputModule>().pressKey(key);
  }
  void release(const char* key) { engine.module<platform::InputModule>().releaseKey(key); }
  SceneObject* panel = nullptr;
  static Vec3 where(const VehicleController* v) { return v->transform().position(); }

  Engine engine;
};

// --- driving --------------------------------------------------------------------------------------------------

class DrivingTest : public VehicleTest, public ::testing::WithParamInterface<BodyKind> {};

// One continuous drive: each phase starts from the speed and heading the last one left, so
// reordering them changes the expected numbers. The same figures must hold for the three body
// kinds.
TEST_P(DrivingTest, DrivingKeysAccelerateSteerBrakeAndReverse) {
  VehicleController* car = vehicle("Car", {0, 0.75f, 0}, GetParam());
  engine.tick();
  hold("Up");
  engine.runFor(2.0);
  // 6 units/s² up to the top speed of 12, straight ahead along +z.
  EXPECT_NEAR(car->speed(), 12, 0.2f);
  // From rest, half of 6 times 2 squared is 12 units; the 0.5 tolerance leaves room for stepping
  // in frames.
  EXPECT_NEAR(where(car).z, 12, 0.5f);
  EXPECT_NEAR(where(car).x, 0, 1e-3);
  EXPECT_FLOAT_EQ(where(car).y, 0.75f);

  hold("Right");
  engine.runFor(1.0);
  EXPECT_NEAR(car->transform().eulerAngles().y, 70, 2);  // full steer at speed: 70 degrees a second
  // Up is still held, so the car sweeps an arc of radius about 12 / 1.22 = 9.8 and ends near x
  // 6.5; 3 is a loose lower bound.
  EXPECT_GT(where(car).x, 3);
  release("Right");

  // Up stays held while time is frozen, so the exact match below shows that throttle alone moves
  // nothing at time scale 0.
  engine.setTimeScale(0);
  const Vec3 frozen = where(car);
  engine.runFor(1.0);
  EXPECT_EQ(where(car), frozen);
  engine.setTimeScale(1);

  release("Up");
  hold("Brake");
  engine.runFor(1.0);
  // Exactly zero: braking has to stop at rest and not run on into reverse while the key stays
  // down.
  EXPECT_EQ(car->speed(), 0);
  const Vec3 stopped = where(car);
  engine.runFor(0.5);
  EXPECT_LT(glm::length(where(car) - stopped), 1e-4);
  release("Brake");

  hold("Down");
  engine.runFor(1.0);
  EXPECT_NEAR(car->speed(), -5, 0.2f);  // reverse top speed
  // The car now faces about 70 degrees off +z, so the distance backed up is measured along its own
  // forward, not along z.
  EXPECT_LT(glm::dot(where(car) - stopped, car->transform().forward()), -2);
}

INSTANTIATE_TEST_SUITE_P(Bodies, DrivingTest,
                         ::testing::Values(BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::None),
                         [](const auto& info) {
                           switch (info.param) {
                             case BodyKind::Dynamic: return std::string("Dynamic");
                             case BodyKind::Kinematic: return std::string("Kinematic");
                             case BodyKind::None: return std::string("NoBody");
                           }
                           return std::string();
                         });

// Unhindered, the car would cover 12 units in two seconds and 24 in the next two, far beyond the
// wall. It should rest at 7.5: the wall's centre less half its thickness and half the car's
// length.
TEST_F(VehicleTest, StaticWallStopsADynamicCar) {
  VehicleController* car = vehicle("Car", {0, 0.75f, 0});
  SceneObject* wall = engine.createObject("Wall");
  wall->transform().setPosition({0, 0.75f, 10});
  wall->addComponent<BoxCollider>()->setSize({20, 2, 1});
  auto* hits = wall->addComponent<EnterCount>();
  engine.tick();
  hold("Up");
  engine.runFor(4.0);
  EXPECT_NEAR(where(car).z, 10 - 0.5f - 2, 0.05f);
  const Vec3 against = where(car);
  engine.runFor(1.0);
  EXPECT_LT(glm::length(where(car) - against), 0.02f);  // pressing on, not going through
  // Contact lasts for the rest of the run with Up held, yet counts as a single enter.
  EXPECT_EQ(hits->hits, 1);
}

// --- the engine -------------------------------------------------------------------------------------------------

TEST_F(VehicleTest, KilledEngineHoldsTheVehicleStillAndItStillMeetsTriggers) {
  VehicleController* car = vehicle("Car", {0, 0.75f, 0});
  auto* rb = car->getComponent<Rigidbody>();
  engine.tick();
  // Never released in this test, so the key is down both while the engine is off and when it
  // starts again.
  hold("Up");
  engine.runFor(1.0);
  car->killEngine();
  EXPECT_FALSE(car->engineOn());
  EXPECT_TRUE(rb->isKinematic());
  const Vec3 parked = where(car);

  // Keys held and a crate thrown at it: it does not budge.
  SceneObject* crate = engine.createObject("Crate");
  crate->transform().setPosition(parked + Vec3{-5, 0, 0});
  crate->addComponent<BoxCollider>();
  crate->addComponent<Rigidbody>()->setVelocity({8, 0, 0});
  // A parking point's trigger placed onto it: the parked car still meets it.
  SceneObject* point = engine.createObject("ParkingPoint");
  point->transform().setPosition(parked + Vec3{0, 0, 30});
  point->addComponent<BoxCollider>()->setTrigger(true);
  auto* counter = point->addComponent<EnterCount>();
  engine.runFor(0.5);
  // The trigger begins 30 units ahead, clear of the car, and is moved on later, so the enter comes
  // from the trigger arriving and not from the car driving in.
  point->transform().setPosition(parked);
  engine.runFor(1.0);
  EXPECT_EQ(where(car), parked);
  EXPECT_EQ(counter->enters, 1);
  // Still on the side it came from: the crate was stopped by the parked car and did not pass
  // through.
  EXPECT_LT(crate->transform().position().x, parked.x);

  car->startEngine();
  EXPECT_TRUE(car->engineOn());
  EXPECT_FALSE(rb->isKinematic());
  engine.runFor(1.0);
  // No new key press is needed. From rest, 6 units/s² gives 3 units in a second, so 2 leaves a
  // margin.
  EXPECT_GT(where(car).z, parked.z + 2);
}

// The types are registered before the text is read, since the scene names its components by type.
// Reading yields a callable, and the objects are looked up only after it has run.
TEST_F(VehicleTest, SceneFileSetsUpAParkedVehicleAndItsCamera) {
  platform::registerPlatformTypes(engine.registry());
  const char* scene = R"({"objects": [
    {"name": "Truck", "tag": "Player", "components": [
      {"type": "BoxCollider", "fields": {"size": [2, 1.5, 4]}},
      {"type": "Rigidbody", "fields": {"mass": 1200, "drag": 0.5}},
      {"type": "VehicleController", "fields": {"maxSpeed": 8, "startWithEngineOn": false}}]},
    {"name": "VehicleMainCam", "components": [
      {"type": "VehicleCamera", "fields": {"distance": 5, "height": 2, "lookHeight": 0}}]}
  ]})";
  std::vector<std::string> errors;
  auto build = platform::scenefile::readScene(engine, scene, "site.json", errors);
  ASSERT_TRUE(build) << (errors.empty() ? "" : errors.front());
  build(engine);
  auto* truck = engine.findObject("Truck")->getComponent<VehicleController>();
  EXPECT_FALSE(truck->engineOn());
  // The scene text never asks for a kinematic body; starting with the engine off brings it about,
  // before the first tick.
  EXPECT_TRUE(truck->getComponent<Rigidbody>()->isKinematic());
  engine.tick();
  // The truck has no position in the scene, so it stands at the origin facing +z: 5 behind and 2
  // above is reached in a single tick.
  EXPECT_EQ(engine.findObject("VehicleMainCam")->transform().position(), Vec3(0, 2, -5));

  truck->startEngine();
  EXPECT_FALSE(truck->getComponent<Rigidbody>()->isKinematic());
  hold("Up");
  engine.runFor(3.0);
  // At 6 units/s² the limit of 8 comes after about 1.3 seconds, and the body's drag of 0.5 must
  // not pull the speed below it.
  EXPECT_NEAR(truck->speed(), 8, 0.2f);  // its own top speed
}

// --- the active player vehicle ----------------------------------------------------------------------------------

TEST_F(VehicleTest, ActivePlayerVehicleIsTheLastEnabledAndFallsBackWhenHidden) {
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), nullptr);
  VehicleController* dumper = vehicle("Dumper", {0, 0.75f, 0});
  VehicleController* excavator = vehicle("Excavator", {10, 0.75f, 0});
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), excavator);

  excavator->object().setActive(false);
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), dumper);
  excavator->object().setActive(true);
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), excavator);

  engine.destroy(&excavator->object());
  // Asked both before and after a tick: a destroyed vehicle must drop out at once, so that no
  // caller is handed it in between.
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), dumper);
  engine.tick();
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), dumper);
  dumper->object().setActive(false);
  EXPECT_EQ(VehicleController::activePlayerVehicle(engine), nullptr);
}

TEST_F(VehicleTest, OnlyTheActiveVehicleReadsTheKeys) {
  VehicleController* dumper = vehicle("Dumper", {0, 0.75f, 0});
  VehicleController* excavator = vehicle("Excavator", {10, 0.75f, 0});
  engine.tick();
  hold("Up");
  engine.runFor(1.0);
  // Compared exactly: the inactive vehicle must not creep at all, though it carries the same tag.
  EXPECT_EQ(where(dumper), Vec3(0, 0.75f, 0));
  EXPECT_GT(where(excavator).z, 2);

  // Up is still down, so the keys pass to the remaining vehicle without being pressed again.
  excavator->object().setActive(false);
  engine.runFor(1.0);
  EXPECT_GT(where(dumper).z, 2);
}

TEST_F(VehicleTest, InputOverrideDrivesAnyVehicleUntilCleared) {
  VehicleController* traffic = vehicle("Traffic", {0, 0.75f, 0});
  vehicle("Player", {10, 0.75f, 0});
  engine.tick();
  // One call is enough: the inputs stay in force over the following frames, even though the
  // vehicle created later is the active one.
  traffic->setInputs(1, 0, 0);
  EXPECT_TRUE(traffic->inputsOverridden());
  engine.runFor(1.0);
  EXPECT_NEAR(traffic->speed(), 6, 0.2f);
  traffic->setInputs(5, 0, 0);  // clamped to full throttle
  engine.runFor(1.0);
  EXPECT_NEAR(traffic->speed(), 12, 0.2f);

  traffic->clearInputs();
  hold("Up");  // the player's keys, not the traffic's
  engine.runFor(1.0);
  // Had the held Up reached it, the speed would have stayed at 12 instead of falling by 3.
  EXPECT_NEAR(traffic->speed(), 9, 0.2f);  // coasting down at 3 units/s²
}

// --- the vehicle camera ---------------------------------------------------------------------------------------

TEST_F(VehicleTest, VehicleCameraFollowsTheActiveVehicleAtItsDistanceAndHeight) {
  VehicleController* dumper = vehicle("Dumper", {0, 0.75f, 0});
  VehicleController* roller = vehicle("Roller", {20, 0.75f, 0});
  roller->transform().setRotation(math::euler(0, 90, 0));
  auto* cam = engine.createObject("VehicleMainCam")->addComponent<VehicleCamera>();
  cam->setDistance(6);
  cam->setHeight(2);
  engine.tick();
  // Behind the roller (which faces +x), looking at a point just above it.
  const auto& t = cam->transform();
  // Yaw 90 turns the roller to +x, so 6 behind is x 20 - 6 = 14, and 2 above its 0.75 is 2.75.
  EXPECT_NEAR(glm::length(t.position() - Vec3(14, 2.75f, 0)), 0, 1e-4);
  // The look point is 1 above the vehicle's position, 0.75 + 1 = 1.75, with the look height left
  // at its default.
  const Vec3 look = glm::normalize(Vec3(20, 1.75f, 0) - t.position());
  EXPECT_NEAR(glm::dot(t.forward(), look), 1, 1e-5);

  cam->setDistance(3);
  cam->setHeight(5);
  engine.tick();
  EXPECT_NEAR(glm::length(t.position() - Vec3(17, 5.75f, 0)), 0, 1e-4);

  roller->object().setActive(false);
  engine.tick();
  // The dumper faces +z, so behind is -z. The camera gets there within one tick, with no glide
  // across from the roller 20 units away.
  EXPECT_NEAR(glm::length(t.position() - (where(dumper) + Vec3(0, 5, -3))), 0, 1e-4);
}

}  // namespace
