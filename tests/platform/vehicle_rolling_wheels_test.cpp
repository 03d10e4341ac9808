// Wheels that roll with their machine: only travel along the machine's own forward, measured where it
// stands (under its parent), turns them, by travel / radius; riding something, being re-parented or being
// moved while hidden is no travel. The steered ones point along the curve their axle drives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/vehicle/rolling_wheels.h"

using namespace platform;

namespace {

constexpr float kRadius = 0.5f;

// A machine heading 30 degrees right of +z, pitched by `pitch`, with one wheel of radius 0.5, and a
// carrier beside it.
struct Site {
  explicit Site(float pitch = 0) {
    machine = engine.createObject("Machine");
    machine->transform().setPosition({2, 0, 3});
    machine->transform().setEulerAngles({pitch, 30, 0});
    wheel = engine.createObject("Wheel", machine);
    wheel->transform().setLocalPosition({1, kRadius, 1});
    rolling = machine->addComponent<RollingWheels>();
    rolling->wheels = {wheel};
    rolling->radius = kRadius;
    carrier = engine.createObject("Carrier");
    carrier->transform().setPosition({-4, 1, 0});
    engine.tick();
  }
  Vec3 forward() const { return machine->transform().forward(); }
  Vec3 at() const { return machine->transform().position(); }
  // The wheel's turn about its axle, radians: positive when its top has rolled forwards.
  float turn() const {
    const Vec3 top = wheel->transform().localRotation() * math::kUp;
    return std::atan2(top.z, top.y);
  }

  Engine engine;
  SceneObject* machine;
  SceneObject* wheel;
  RollingWheels* rolling;
  SceneObject* carrier;
};

struct MotionCase {
  const char* name;
  float pitch;
  void (*move)(Site&);
  float turn;  // radians
};

void tweenForwards(Site& s) {
  tween::move(s.machine->transform(), s.at() + s.forward() * 1.0f, 1);
  s.engine.runFor(1.5);
}
void tweenBackwards(Site& s) {
  tween::move(s.machine->transform(), s.at() - s.forward() * 0.8f, 1);
  s.engine.runFor(1.5);
}
void writtenForwardsEachFrame(Site& s) {
  for (int i = 0; i < 30; ++i) {
    s.machine->transform().setPosition(s.at() + s.forward() * 0.05f);
    s.engine.tick();
  }
}
void slidSideways(Site& s) {
  tween::move(s.machine->transform(), s.at() + s.machine->transform().right() * 2.0f, 1);
  s.engine.runFor(1.5);
}
void turnedOnTheSpot(Site& s) {
  tween::rotate(s.machine->transform(), Vec3{0, 120, 0}, 1);
  s.engine.runFor(1.5);
}
void rodeTheCarrier(Site& s) {
  s.machine->transform().setParent(&s.carrier->transform(), true);
  s.engine.tick();
  tween::move(s.carrier->transform(), s.carrier->transform().position() + s.forward() * 3.0f, 1);
  s.engine.runFor(1.5);
}
void steppedOffTheCarrier(Site& s) {
  s.machine->transform().setParent(&s.carrier->transform(), true);
  s.engine.tick();
  s.machine->transform().setParent(nullptr, true);
  s.engine.tick();
}
void movedWhileHidden(Site& s) {
  s.machine->setActive(false);
  s.machine->transform().setPosition(s.at() + s.forward() * 1.0f);
  s.engine.tick();
  s.machine->setActive(true);
  s.engine.runFor(0.5);
}
void stoodStill(Site& s) { s.engine.runFor(2); }

const MotionCase kMotions[] = {
    {"TweenedForwardsOneMetre", 0, tweenForwards, 1.0f / kRadius},
    {"TweenedBackwardsEightyCentimetres", 0, tweenBackwards, -0.8f / kRadius},
    {"WrittenForwardsFiveCentimetresAFrame", 0, writtenForwardsEachFrame, 30 * 0.05f / kRadius},
    {"ClimbingNoseUpAlongItsForward", -12, tweenForwards, 1.0f / kRadius},
    {"SlidSideways", 0, slidSideways, 0},
    {"TurnedOnTheSpot", 0, turnedOnTheSpot, 0},
    {"RodeACarrierThreeMetres", 0, rodeTheCarrier, 0},
    {"SteppedOnAndOffACarrier", 0, steppedOffTheCarrier, 0},
    {"MovedWhileHidden", 0, movedWhileHidden, 0},
    {"StoodStill", 0, stoodStill, 0},
};

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class RollingWheelsMotion : public ::testing::TestWithParam<MotionCase> {};

TEST_P(RollingWheelsMotion, TurnsByTravelAlongItsForwardOverRadius) {
  Site site(GetParam().pitch);
  GetParam().move(site);
  EXPECT_NEAR(site.turn(), GetParam().turn, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Motions, RollingWheelsMotion, ::testing::ValuesIn(kMotions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RollingWheels, AZeroRadiusLeavesTheWheelsAsTheyAre) {
  Site site;
  site.rolling->radius = 0;
  tweenForwards(site);
  const Quat q = site.wheel->transform().localRotation();
  EXPECT_FLOAT_EQ(q.w, 1);
  EXPECT_FLOAT_EQ(q.x, 0);
}

TEST(RollingWheels, AWheelDestroyedIsSkippedAndTheOthersRollOn) {
  Site site;
  SceneObject* second = site.engine.createObject("Wheel2", site.machine);
  site.rolling->wheels.push_back(second);
  site.engine.destroy(site.wheel);
  site.engine.tick();
  tween::move(site.machine->transform(), site.at() + site.forward() * 1.0f, 1);
  site.engine.runFor(1.5);
  const Vec3 top = second->transform().localRotation() * math::kUp;
  EXPECT_NEAR(std::atan2(top.z, top.y), 1.0f / kRadius, 0.01f);
}

// --- steering -----------------------------------------------------------------------------------------------

// A machine with a front axle 2 ahead of its origin, driven along an arc frame by frame as a path mover
// drives it: 5 cm a frame, turning by the step over the arc's radius.
struct ArcCase {
  const char* name;
  float direction;  // +1 forwards, -1 backwards
  float arc;        // radius; positive curving right, 0 straight
  float steer;      // degrees, positive right
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class RollingWheelsSteering : public ::testing::TestWithParam<ArcCase> {};

// The wheel's axle in the machine, as an angle about the up from straight across: degrees, positive right.
float axleAngle(const SceneObject& wheel) {
  const Vec3 axle = wheel.transform().localRotation() * math::kRight;
  return std::atan2(-axle.z, axle.x) * math::kRad2Deg;
}

TEST_P(RollingWheelsSteering, SteeredWheelsPointAlongTheirAxlesCurveAndTheOthersStayStraight) {
  const ArcCase& c = GetParam();
  Site site;
  SceneObject* rear = site.engine.createObject("RearWheel", site.machine);
  site.rolling->wheels.push_back(rear);
  site.rolling->steered = {site.wheel};
  site.rolling->wheelbase = 2;
  Transform& t = site.machine->transform();
  for (int i = 0; i < 60; ++i) {
    const float step = 0.05f * c.direction;
    const float turn = c.arc == 0 ? 0 : step / c.arc * math::kRad2Deg;
    // Along the chord: half the turn, the step, the other half.
    t.setRotation(math::angleAxis(turn / 2, math::kUp) * t.rotation());
    t.setPosition(t.position() + t.forward() * step);
    t.setRotation(math::angleAxis(turn / 2, math::kUp) * t.rotation());
    site.engine.tick();
  }
  EXPECT_NEAR(axleAngle(*site.wheel), c.steer, 0.2f);
  EXPECT_NEAR(site.rolling->steer(), c.steer, 0.2f);
  EXPECT_NEAR(axleAngle(*rear), 0, 1e-3f);
  // Standing, the wheels keep their angle.
  site.engine.runFor(1);
  EXPECT_NEAR(axleAngle(*site.wheel), c.steer, 0.2f);
}

const ArcCase kArcs[] = {
    {"Straight", 1, 0, 0},
    {"RightOnTenMetres", 1, 10, 11.31f},   // atan(2 / 10)
    {"LeftOnTenMetres", 1, -10, -11.31f},
    {"ReversingRoundTheRightCurve", -1, 10, 11.31f},
    {"RightOnFourMetres", 1, 4, 26.57f},   // atan(2 / 4)
    {"TighterThanTheLockOnOneMetre", 1, 1, 35},  // atan(2) is 63 degrees: the wheels stop at 35
};

INSTANTIATE_TEST_SUITE_P(Arcs, RollingWheelsSteering, ::testing::ValuesIn(kArcs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
