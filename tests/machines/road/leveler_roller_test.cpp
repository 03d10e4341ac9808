// The leveler's and the roller's task behaviour: their controls, the leveler's "Stop" marks, the
// parking stop and the roller's drums.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/input_controller_manager.h"
#include "machines/road/leveler_controller.h"
#include "machines/road/machine_scene.h"
#include "machines/road/roller_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

using namespace platform;
using road_testing::inputChannel;
using road_testing::kFrame;

namespace {

// The input switcher with the leveler and roller panels, each hidden until its channel announces it.
struct Controls {
  // The batch spans both the adding of the manager and the setting of its six fields' values that
  // follow, so the manager is fully wired by the time the batch closes. The batch comes after the
  // panels and channels because the manager refers to them.
  explicit Controls(Engine& engine) {
    leveler = inputChannel(engine, "Input_Leveler", core::InputType::leveler);
    roller = inputChannel(engine, "Input_Roller", core::InputType::Roller);
    SceneObject* hud = engine.createObject("HUD");
    levelerPanel = road_testing::hiddenPanel(engine, "LevelerControls", hud);
    rollerPanel = road_testing::hiddenPanel(engine, "RollerControls", hud);
    Engine::WakeBatch batch(engine);
    auto* manager = hud->addComponent<core::InputControllerManager>();
    manager->levelerControlls = levelerPanel;
    manager->RollerControlls = rollerPanel;
    manager->leveler = leveler;
    manager->Roller = roller;
  }

  // Plain pointers that own nothing: the struct has no destructor, and what they point to was made
  // through the engine given to the constructor. That engine has to outlive the struct.
  core::InputScritableObject* leveler = nullptr;
  core::InputScritableObject* roller = nullptr;
  SceneObject* levelerPanel = nullptr;
  SceneObject* rollerPanel = nullptr;
};

// Builds a trigger box 4 wide, 2 high and 1 deep, so a mark placed at z 4 reaches from z 3.5 to
// 4.5. The tag is what tells one kind of mark from another; the object's name merely follows it.
SceneObject* mark(Engine& engine, const std::string& tag, Vec3 at) {
  SceneObject* m = engine.createObject(tag + "Mark");
  m->setTag(tag);
  m->transform().setPosition(at);
  auto* box = m->addComponent<BoxCollider>();
  box->setTrigger(true);
  box->setSize({4, 2, 1});
  return m;
}

// A machine with a solid collider on a body, kinematic until its controller frees it.
SceneObject* machine(Engine& engine, const std::string& name) {
  SceneObject* m = engine.createObject(name);
  m->addComponent<Rigidbody>()->setKinematic(true);
  // The cube reaches 1 ahead of the machine's position. With a mark 1 deep, contact starts when
  // the machine is 1.5 short of the mark's centre: a mark at z 4 is met at about z 2.5.
  m->addComponent<BoxCollider>()->setSize({2, 2, 2});
  return m;
}

// --- the leveler ---------------------------------------------------------------------------------------

class LevelerTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, and the later ones use the earlier:
  // the controls and the leveler need the engine, and the body is looked up on the leveler.
  Engine engine;
  Controls controls{engine};
  SceneObject* leveler = machine(engine, "Leveler");
  Rigidbody* body = leveler->getComponent<Rigidbody>();

  // The channel is assigned before the tick, so the test bodies start with a controller that has
  // its channel and has been through one frame.
  void SetUp() override {
    leveler->addComponent<road::LevelerController>()->leveler = controls.leveler;
    engine.tick();
  }
  double now() const { return engine.time().time; }
  // Ticks until the body turns kinematic; false when it never does within the bound.
  bool runUntilKinematic(double bound) {
    // The bound is in engine seconds counted from the call. A body that is kinematic already
    // returns true without a tick, and one that turns kinematic on the last tick still counts,
    // because the result is read from the body and not from the clock.
    const double end = now() + bound;
    while (!body->isKinematic() && now() < end) engine.tick();
    return body->isKinematic();
  }
  void runUntil(double t) { road_testing::runUntil(engine, t); }
};

TEST_F(LevelerTest, ShowsItsControlsAndFreesItsBodyBeforeTheFirstFrame) {
  EXPECT_TRUE(controls.levelerPanel->activeSelf());
  EXPECT_FALSE(body->isKinematic());
}

TEST_F(LevelerTest, EachStopMarkTakesItsMomentumForATenthOfASecond) {
  SceneObject* stop = mark(engine, "Stop", {0, 0, 4});
  // From z 0 to contact at about z 2.5 is some 0.42 s at 6 units a second, well inside the 2 s
  // bound.
  body->setVelocity({0, 0, 6});
  ASSERT_TRUE(runUntilKinematic(2)) << "the mark stops the leveler";
  const double stoppedAt = now();
  EXPECT_EQ(body->velocity(), Vec3(0, 0, 0)) << "it loses its momentum";
  EXPECT_FALSE(stop->getComponent<BoxCollider>()->enabled()) << "the mark is used up";

  // The stop is bracketed from both sides: one frame short of 0.1 s the body must still be held.
  // The extra tick after the full 0.1 s allows for a release that falls on the frame following the
  // deadline.
  runUntil(stoppedAt + 0.1 - kFrame);
  EXPECT_TRUE(body->isKinematic());
  runUntil(stoppedAt + 0.1);
  engine.tick();
  EXPECT_FALSE(body->isKinematic()) << "free again 0.1 s after the mark";

  // The stop left the velocity at zero, so the test has to set the leveler moving again. It is
  // still inside the mark here, and a mark that kept working would catch it a second time.
  body->setVelocity({0, 0, 6});
  engine.runFor(1);
  EXPECT_FALSE(body->isKinematic()) << "it drives on";
  // One second at 6 units a second takes it from about z 2.5 to 8.5. At z 6 its back is at 5,
  // already clear of the mark's far side at 4.5.
  EXPECT_GT(leveler->transform().position().z, 6);
}

TEST_F(LevelerTest, ParkingPointStopsItForGood) {
  SceneObject* parking = mark(engine, "parking", {0, 0, 4});
  // This mark lies in front of the parking point and is touched first, at about z 0.5. A
  // controller that ignored tags would stop there and fail the check for z above 2.
  mark(engine, "Untagged", {0, 0, 2});
  body->setVelocity({0, 0, 6});
  ASSERT_TRUE(runUntilKinematic(2));
  EXPECT_GT(leveler->transform().position().z, 2) << "only the parking point stops it";
  // One second is ten times the hold of a "Stop" mark, so a body still kinematic afterwards was
  // not released on that timer. The parking collider also stays enabled, unlike a used "Stop"
  // mark.
  engine.runFor(1);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(parking->getComponent<BoxCollider>()->enabled());
}

// --- the roller ------------------------------------------------------------------------------------------

struct DrumCase {
  const char* name;
  double frameTime;
  bool UseRotate;
  // Divides the body's speed to give the turn per frame: 2.9 / 1.45 = 2 degrees, and 2 / 4 = 0.5.
  // Zero is a case of its own, expected to leave the drums still.
  float RotateSpeed;
  float speed;           // of the body
  float degreesPerFrame;  // of each drum
};

class RollerDrumTest : public ::testing::TestWithParam<DrumCase> {};

TEST_P(RollerDrumTest, DrumsTurnBySpeedOverRotateSpeedEveryFrame) {
  const DrumCase& c = GetParam();
  // The frame time is fixed when the engine is constructed, so each case builds its own engine
  // here instead of taking one from the fixture.
  Engine engine(EngineOptions{.frameTime = c.frameTime});
  SceneObject* roller = machine(engine, "Roller");
  SceneObject* back = engine.createObject("BackRoller", roller);
  SceneObject* front = engine.createObject("FrontRoller", roller);
  back->transform().setLocalEulerAngles({0, 0, 90});  // turning is about each drum's own X axis
  auto* controller = roller->addComponent<road::RollerController>();
  controller->UseRotate = c.UseRotate;
  controller->RotateSpeed = c.RotateSpeed;
  controller->backRoller = back;
  controller->frontRoller = front;
  // The direction (0.6, 0, 0.8) has length 1, so the body's speed is exactly c.speed while neither
  // axis alone carries it. Drums driven by the z component would turn at 0.8 of the expected rate.
  roller->getComponent<Rigidbody>()->setVelocity({0.6f * c.speed, 0, 0.8f * c.speed});

  constexpr int kFrames = 10;
  for (int i = 0; i < kFrames; ++i) engine.tick();
  const float turned = kFrames * c.degreesPerFrame;
  // The turn is multiplied on the right of the starting rotation, which applies it about the
  // drum's own X axis. For the back drum, tilted by 90 degrees, a turn about the parent's X axis
  // would give a different result. Ten frames at 2 degrees make 20.
  EXPECT_LT(math::angle(back->transform().localRotation(), math::euler(0, 0, 90) * math::euler(turned, 0, 0)), 0.01f);
  EXPECT_LT(math::angle(front->transform().localRotation(), math::euler(turned, 0, 0)), 0.01f);
}

// The second case repeats the first at 1/30 s a frame and still expects 2 degrees per frame, so a
// turn multiplied by the frame time would fail it.
INSTANTIATE_TEST_SUITE_P(Cases, RollerDrumTest,
                         ::testing::Values(DrumCase{"Spinning", kFrame, true, 1.45f, 2.9f, 2},
                                           DrumCase{"NotScaledByFrameTime", 1.0 / 30, true, 1.45f, 2.9f, 2},
                                           DrumCase{"SlowerDivisor", kFrame, true, 4, 2, 0.5f},
                                           DrumCase{"RotationOff", kFrame, false, 1.45f, 2.9f, 0},
                                           DrumCase{"ZeroDivisorLeavesThemAlone", kFrame, true, 0, 2.9f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RollerTest, ShowsItsControlsWhenItHasAChannelAndStopsDeadAtParking) {
  // The second pass leaves the controller without a channel: its panel must stay hidden, yet
  // parking has to work just the same. A new engine per pass keeps the first from affecting the
  // second.
  for (bool withChannel : {true, false}) {
    Engine engine;
    Controls controls(engine);
    SceneObject* roller = machine(engine, "Roller");
    SceneObject* drum = engine.createObject("Drum", roller);
    auto* controller = roller->addComponent<road::RollerController>();
    // One object serves as both drums, since this test asks whether they stand still and not how
    // far they turn.
    controller->backRoller = drum;
    controller->frontRoller = drum;
    if (withChannel) controller->rollerController = controls.roller;
    mark(engine, "parking", {0, 0, 3});
    auto* body = roller->getComponent<Rigidbody>();
    // The test frees the body itself, so the drive towards the mark does not depend on the
    // controller doing so.
    body->setKinematic(false);
    body->setVelocity({0, 0, 6});
    engine.runFor(1);
    EXPECT_EQ(controls.rollerPanel->activeSelf(), withChannel);
    EXPECT_TRUE(body->isKinematic()) << withChannel;
    // Contact comes at about z 1.5, after 0.25 s. Without the stop, one second at 6 units a second
    // would have carried the roller to z 6.
    EXPECT_LT(roller->transform().position().z, 3) << "stopped at the parking point";
    // Sampled after parking, so turns made on the way in do not count. The comparison is exact
    // because no rotation at all may be added.
    const Quat drumAtRest = drum->transform().localRotation();
    engine.runFor(0.5);
    EXPECT_EQ(drum->transform().localRotation(), drumAtRest) << "a parked roller's drums stand still";
  }
}

}  // namespace
