// The machines as the levels place them, from their shipped templates: driven forwards, their wheels (the
// roller's drums) roll by the distance over the radius of the tyre they draw, tops forwards; backwards the
// other way; standing, not at all. The wheels stand upright on the ground, across the machine, and stay
// so. The fans on the machines that show one turn with the body's speed over 1.45, in degrees a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace platform;

namespace {

enum class Mover {
  Controller,  // its vehicle controller, as the player and the autoplay player drive it
  Scripted,    // its transform written frame by frame, as a level's path mover or tween moves it
};

struct MachineCase {
  const char* prefab;
  Mover mover;
  const char* tyre;  // the part of each wheel that draws it
  std::vector<const char*> wheels;
  std::vector<const char*> steered;  // the front pair, where they steer
};

const MachineCase kMachines[] = {
    {"Prefabs/Dumper", Mover::Controller, "Tyre", {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R"}, {"Wheel1L", "Wheel1R"}},
    {"Prefabs/StoneTruck", Mover::Controller, "Tyre", {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R"},
     {"Wheel1L", "Wheel1R"}},
    {"Prefabs/Leveler", Mover::Controller, "Tyre", {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R"}, {"Wheel1L", "Wheel1R"}},
    {"Prefabs/Roller", Mover::Controller, "Drum", {"FrontRoller", "BackRoller"}, {}},
    {"Prefabs/WaterTank", Mover::Controller, "Tyre",
     {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R", "Wheel3L", "Wheel3R"}, {"Wheel1L", "Wheel1R"}},
    {"Prefabs/AsphaltTruck", Mover::Controller, "Tyre",
     {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R", "Wheel3L", "Wheel3R"}, {"Wheel1L", "Wheel1R"}},
    {"Prefabs/CraneTruck", Mover::Controller, "Tyre",
     {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R", "Wheel3L", "Wheel3R"}, {"Wheel1L", "Wheel1R"}},
    {"Prefabs/Trailer", Mover::Scripted, "Tyre",
     {"Wheel1L", "Wheel1R", "Wheel2L", "Wheel2R", "Wheel3L", "Wheel3R", "Wheel4L", "Wheel4R"}, {"Wheel4L", "Wheel4R"}},
};

void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.prefab; }

// A wheel's turn about its axle, followed frame by frame: radians, positive when its top rolls forwards.
struct TurnCounter {
  const SceneObject* pivot = nullptr;
  float last = 0;
  float total = 0;
  static float angle(const SceneObject& o) {
    const Vec3 top = o.transform().localRotation() * math::kUp;
    return std::atan2(top.z, top.y);
  }
  void start(const SceneObject& o) {
    pivot = &o;
    last = angle(o);
    total = 0;
  }
  void sample() {
    float step = angle(*pivot) - last;
    if (step > std::numbers::pi_v<float>) step -= 2 * std::numbers::pi_v<float>;
    if (step < -std::numbers::pi_v<float>) step += 2 * std::numbers::pi_v<float>;
    total += step;
    last = angle(*pivot);
  }
};

// An engine with the game's types and the shipped content behind it.
struct ContentEngine {
  ContentEngine() {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  }
  // A copy of the template `prefab` heading `yaw` degrees; null, with a failure, when it does not load.
  SceneObject* place(const char* prefab, Vec3 at, float yaw) {
    std::string error;
    const Template* tpl = engine.assets().findTemplate(prefab, &error);
    if (!tpl) {
      ADD_FAILURE() << prefab << ": " << error;
      return nullptr;
    }
    return engine.instantiate(*tpl, at, math::euler(0, yaw, 0));
  }
  Engine engine;
};

class MachineWheels : public ::testing::TestWithParam<MachineCase> {
 protected:
  void SetUp() override {
    // Heading off the axes, so a wheel that rolls about the world's X instead of its own shows.
    machine = content.place(GetParam().prefab, Vec3{10, 0, -5}, 35);
    ASSERT_NE(machine, nullptr);
    controller = machine->getComponent<VehicleController>();
    if (GetParam().mover == Mover::Controller) {
      ASSERT_NE(controller, nullptr) << "nothing drives it";
    }
    for (const char* name : GetParam().wheels) {
      SceneObject* w = machine->find(name);
      ASSERT_NE(w, nullptr) << "no wheel " << name;
      ASSERT_NE(w->find(GetParam().tyre), nullptr) << name << " draws no " << GetParam().tyre;
      wheels.push_back(w);
    }
    engine.runFor(0.5);
    if (controller) controller->startEngine();
  }

  // The tyre's radius as drawn: a cylinder of diameter 1 scaled across its axis.
  float radius(const SceneObject& wheel) const {
    return wheel.find(GetParam().tyre)->transform().localScale().x / 2;
  }

  // Drives (or moves) it `direction` (+1 forwards, -1 backwards) until it has gone `distance`, then
  // brings it to a stop; the signed distance travelled along its heading, and each wheel's turn.
  float travel(float direction, float distance) {
    std::vector<TurnCounter> turns(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) turns[i].start(*wheels[i]);
    const Vec3 from = machine->transform().position();
    const Vec3 heading = machine->transform().forward();
    auto gone = [&] { return glm::dot(machine->transform().position() - from, heading); };
    auto frame = [&] {
      if (GetParam().mover == Mover::Scripted)
        machine->transform().setPosition(machine->transform().position() + heading * (direction * 0.15f));
      engine.tick();
      for (TurnCounter& t : turns) t.sample();
    };
    if (controller) controller->setInputs(direction, 0, 0);
    for (int i = 0; i < 1200 && std::abs(gone()) < distance; ++i) frame();
    if (controller) {
      controller->setInputs(0, 0, 1);
      for (int i = 0; i < 300 && std::abs(controller->speed()) > 0.01f; ++i) frame();
      controller->clearInputs();
    }
    // Stopped, it rolls no further.
    for (int i = 0; i < 30; ++i) {
      engine.tick();
      for (TurnCounter& t : turns) t.sample();
    }
    turned.clear();
    for (const TurnCounter& t : turns) turned.push_back(t.total);
    return gone();
  }

  void expectRolled(float travelled) const {
    for (size_t i = 0; i < wheels.size(); ++i)
      EXPECT_NEAR(turned[i], travelled / radius(*wheels[i]), 0.02f * std::abs(travelled / radius(*wheels[i])))
          << wheels[i]->name() << " after " << travelled << " m";
  }

  ContentEngine content;
  Engine& engine = content.engine;
  SceneObject* machine = nullptr;
  VehicleController* controller = nullptr;
  std::vector<SceneObject*> wheels;
  std::vector<float> turned;  // by the last travel, radians
};

TEST_P(MachineWheels, ForwardsTheWheelsRollTheDistanceOverTheirRadiusTopsForwards) {
  const float travelled = travel(+1, 12);
  ASSERT_GT(travelled, 11.9f);
  expectRolled(travelled);
}

TEST_P(MachineWheels, BackwardsTheyRollTheOtherWay) {
  const float travelled = travel(-1, 6);
  ASSERT_LT(travelled, -5.9f);
  expectRolled(travelled);
}

TEST_P(MachineWheels, StandingTheyStayStill) {
  std::vector<TurnCounter> turns(wheels.size());
  for (size_t i = 0; i < wheels.size(); ++i) turns[i].start(*wheels[i]);
  for (int i = 0; i < 180; ++i) {
    engine.tick();
    for (TurnCounter& t : turns) t.sample();
  }
  for (size_t i = 0; i < wheels.size(); ++i) EXPECT_EQ(turns[i].total, 0.0f) << wheels[i]->name();
}

TEST_P(MachineWheels, WheelsStandUprightOnTheGroundAcrossTheMachineBeforeAndAfterRolling) {
  auto check = [&](const char* when) {
    const Transform& root = machine->transform();
    for (SceneObject* w : wheels) {
      SCOPED_TRACE(std::string(w->name()) + " " + when);
      // The cylinder's axis (its up) lies along the machine's right: an upright disc, not tilted.
      const Vec3 axis = w->find(GetParam().tyre)->transform().up();
      EXPECT_GT(std::abs(glm::dot(axis, root.right())), 0.999f);
      // Its axle stands one radius above the machine's ground.
      const Vec3 hub = root.inverseTransformPoint(w->transform().position());
      EXPECT_NEAR(hub.y, radius(*w), 1e-3f);
    }
  };
  check("standing");
  travel(+1, 7);
  check("after rolling");
}

// A wheel's axle in the machine as an angle about the up from straight across: degrees, positive right.
float axleAngle(const SceneObject& wheel) {
  const Vec3 axle = wheel.transform().localRotation() * math::kRight;
  return std::atan2(-axle.z, axle.x) * 180 / std::numbers::pi_v<float>;
}

TEST_P(MachineWheels, RoundARightHandBendTheFrontWheelsPointAlongTheirPathAndTheOthersStayStraight) {
  if (!controller) GTEST_SKIP() << "nothing here steers it";
  // Full right lock at speed: the body turns about its middle, so a front axle `ahead` of it runs at
  // atan(ahead x turn rate / speed) off the heading.
  controller->setInputs(0.6f, 1, 0);
  engine.runFor(2);
  // Degrees a second, over a second at a steady speed.
  float turned = 0;
  float lastYaw = machine->transform().eulerAngles().y;
  const double from = engine.time().time;
  for (int i = 0; i < 60; ++i) {
    engine.tick();
    const float yaw = machine->transform().eulerAngles().y;
    turned += std::remainder(yaw - lastYaw, 360.0f);
    lastYaw = yaw;
  }
  const float rate = turned / static_cast<float>(engine.time().time - from);
  ASSERT_GT(rate, 10.0f) << "it turns right";
  const float speed = controller->speed();
  for (SceneObject* w : wheels) {
    SCOPED_TRACE(w->name());
    const bool steers = std::find_if(GetParam().steered.begin(), GetParam().steered.end(),
                                     [&](const char* n) { return w->name() == n; }) != GetParam().steered.end();
    const float ahead = w->transform().localPosition().z;
    const float path = std::atan(ahead * rate / 180 * std::numbers::pi_v<float> / speed) * 180 / std::numbers::pi_v<float>;
    EXPECT_NEAR(axleAngle(*w), steers ? path : 0.0f, 1.0f);
    if (steers) {
      EXPECT_GT(axleAngle(*w), 5.0f) << "a visible turn";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineWheels, ::testing::ValuesIn(kMachines), [](const auto& info) {
  return std::string(info.param.prefab).substr(std::string("Prefabs/").size());
});

// --- fans -------------------------------------------------------------------------------------------------------

struct FanCase {
  const char* prefab;
  std::vector<const char*> fans;
};

const FanCase kFans[] = {
    {"Prefabs/Leveler", {"FanL", "FanR"}},
    {"Prefabs/Roller", {"FanL", "FanR"}},
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.prefab; }

class MachineFans : public ::testing::TestWithParam<FanCase> {};

TEST_P(MachineFans, TurnWithTheBodysSpeedOverOnePointFourFiveDegreesAFrameAndStandWithIt) {
  ContentEngine content;
  Engine& engine = content.engine;
  SceneObject* machine = content.place(GetParam().prefab, Vec3{0, 0, 0}, -20);
  ASSERT_NE(machine, nullptr);
  auto* controller = machine->getComponent<VehicleController>();
  auto* body = machine->getComponent<Rigidbody>();
  ASSERT_TRUE(controller && body);
  std::vector<TurnCounter> turns;
  for (const char* name : GetParam().fans) {
    SceneObject* fan = machine->find(name);
    ASSERT_NE(fan, nullptr) << "no fan " << name;
    turns.emplace_back().start(*fan);
  }
  engine.runFor(0.5);
  controller->startEngine();
  for (TurnCounter& t : turns) t.start(*t.pivot);

  controller->setInputs(1, 0, 0);
  float expected = 0;  // degrees
  for (int i = 0; i < 120; ++i) {
    engine.tick();
    expected += glm::length(body->velocity()) / 1.45f;
    for (TurnCounter& t : turns) t.sample();
  }
  ASSERT_GT(expected, 100.0f) << "it drove";
  for (size_t i = 0; i < turns.size(); ++i)
    EXPECT_NEAR(std::abs(turns[i].total) * 180 / std::numbers::pi_v<float>, expected, 0.01f * expected)
        << GetParam().fans[i];

  controller->killEngine();
  engine.tick();
  for (TurnCounter& t : turns) t.start(*t.pivot);
  for (int i = 0; i < 60; ++i) {
    engine.tick();
    for (TurnCounter& t : turns) t.sample();
  }
  for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(turns[i].total, 0.0f) << GetParam().fans[i] << " standing";
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineFans, ::testing::ValuesIn(kFans), [](const auto& info) {
  return std::string(info.param.prefab).substr(std::string("Prefabs/").size());
});

}  // namespace
