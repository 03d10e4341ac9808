// A trailer's ramp and deck, and what it carries: the height a vehicle stands at over the ramp, driving
// up onto the deck and off its end, and a machine taken on board riding wherever the trailer goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/carrier.h"
#include "platform/vehicle/ramp.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/recorder.h"

using namespace platform;

namespace {

// A ramp 3 wide rising 1.2 over 6, then a deck 10 long, its foot at the origin facing +z.
struct HeightCase {
  const char* name;
  Vec3 local;
  float height;  // negative: off the ramp
};

class RampHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(RampHeightTest, HeightRisesAlongTheSlopeAndStaysFlatOnTheDeck) {
  Engine engine;
  auto* ramp = engine.createObject("Ramp")->addComponent<Ramp>();
  ramp->width = 3;
  ramp->slopeLength = 6;
  ramp->deckLength = 10;
  ramp->rise = 1.2f;
  const HeightCase& c = GetParam();
  if (c.height < 0) EXPECT_LT(ramp->heightAt(c.local), 0);
  else EXPECT_NEAR(ramp->heightAt(c.local), c.height, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, RampHeightTest,
                         ::testing::Values(HeightCase{"Foot", {0, 0, 0}, 0}, HeightCase{"MidSlope", {1, 0, 3}, 0.6f},
                                           HeightCase{"TopOfSlope", {0, 0, 6}, 1.2f},
                                           HeightCase{"DeckMiddle", {-1.4f, 0, 11}, 1.2f},
                                           HeightCase{"DeckEnd", {0, 0, 16}, 1.2f},
                                           HeightCase{"BeforeTheFoot", {0, 0, -0.1f}, -1},
                                           HeightCase{"PastTheDeck", {0, 0, 16.1f}, -1},
                                           HeightCase{"BesideTheSlope", {1.6f, 0, 3}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class CarrierTest : public ::testing::Test {
 protected:
  CarrierTest() {
    panel = engine.createObject("DrivingPanel");
    for (const char* k : {"Up", "Down", "Left", "Right", "Brake"})
      engine.createObject(k, panel)->addComponent<TouchButton>()->key = k;
  }

  // A machine 2 wide and 4 long with its own body, facing +z, its collider a box from its wheels up.
  VehicleController* machine(Vec3 at) {
    SceneObject* o = engine.createObject("Machine");
    o->setTag("Player");
    o->transform().setPosition(at);
    auto* box = o->addComponent<BoxCollider>();
    box->setSize({2, 2, 4});
    box->setCenter({0, 1, 0});
    o->addComponent<Rigidbody>();
    return o->addComponent<VehicleController>();
  }

  // A trailer standing at `at` facing +z, the ramp's foot at its back and its cab at the front, so a
  // machine facing +z drives up from behind. The chassis under the deck is solid to 0.3 (a machine
  // pitched up the slope reaches lower behind than its centre); the deck trigger over the front of the
  // deck takes what parks there on board.
  SceneObject* trailer(Vec3 at) {
    SceneObject* t = engine.createObject("Trailer");
    t->transform().setPosition(at);
    t->addComponent<Rigidbody>()->setKinematic(true);
    SceneObject* chassis = engine.createObject("Chassis", t);
    chassis->transform().setLocalPosition({0, 0, 11});
    auto* solid = chassis->addComponent<BoxCollider>();
    solid->setSize({3, 0.3f, 10});
    solid->setCenter({0, 0.15f, 0});
    SceneObject* cab = engine.createObject("Cab", t);
    cab->transform().setLocalPosition({0, 0, 18});
    auto* cabBox = cab->addComponent<BoxCollider>();
    cabBox->setSize({3, 3.5f, 3});
    cabBox->setCenter({0, 1.75f, 0});
    auto* ramp = t->addComponent<Ramp>();
    ramp->width = 3;
    ramp->slopeLength = 6;
    ramp->deckLength = 10;
    ramp->rise = 1.2f;
    SceneObject* deck = engine.createObject("DeckSpot", t);
    deck->transform().setLocalPosition({0, 1.2f, 14});
    auto* trigger = deck->addComponent<BoxCollider>();
    trigger->setTrigger(true);
    trigger->setSize({3, 1, 1});
    trigger->setCenter({0, 0.5f, 0});
    carrier = deck->addComponent<Carrier>();
    carrier->carrier = t;
    carrier->onBoard.add(testing_support::addCallRecorder(deck, j, "deck"), "Ping");
    return t;
  }

  void hold(const char* key) { engine.module<InputModule>().pressKey(key); }
  void release(const char* key) { engine.module<InputModule>().releaseKey(key); }
  // Drives with Up held until `done`, at most `seconds`; true when it came.
  template <class Pred>
  bool driveUntil(Pred done, double seconds) {
    hold("Up");
    const double end = engine.time().time + seconds;
    while (engine.time().time < end && !done()) engine.tick();
    release("Up");
    return done();
  }
  static float pitchOf(const VehicleController& v) {
    const Vec3 f = v.transform().forward();
    return std::asin(f.y) * math::kRad2Deg;  // positive: nose up
  }

  Engine engine;
  SceneObject* panel = nullptr;
  Carrier* carrier = nullptr;
  testing_support::Journal j;
};

TEST_F(CarrierTest, AVehicleDrivesUpTheSlopeOntoTheDeckAndDropsOffItsEnd) {
  SceneObject* rampObject = engine.createObject("Ramp");
  auto* ramp = rampObject->addComponent<Ramp>();
  ramp->deckLength = 4;
  ramp->onVehicleOn.add(testing_support::addCallRecorder(rampObject, j, "ramp"), "Ping");
  VehicleController* v = machine({0, 0, -3});
  engine.tick();
  ASSERT_TRUE(driveUntil([&] { return v->transform().position().z > 0.3f; }, 5));
  EXPECT_EQ(j, (testing_support::Journal{"ramp:Ping"})) << "on the ramp";
  ASSERT_TRUE(driveUntil([&] { return v->transform().position().z > 2; }, 5));
  engine.tickFor(0.02);
  const float z = v->transform().position().z;
  EXPECT_NEAR(v->transform().position().y, 1.2f * z / 6, 0.08f) << "on the slope at z=" << z;
  EXPECT_NEAR(pitchOf(*v), std::atan(1.2f / 6) * math::kRad2Deg, 0.5f) << "nose up along the slope";
  ASSERT_TRUE(driveUntil([&] { return v->transform().position().z > 7.5f; }, 5));
  EXPECT_FLOAT_EQ(v->transform().position().y, 1.2f) << "level on the deck";
  EXPECT_NEAR(pitchOf(*v), 0, 1e-3f);
  ASSERT_TRUE(driveUntil([&] { return v->transform().position().z > 11; }, 5));
  EXPECT_FLOAT_EQ(v->transform().position().y, 0) << "off the end, back on the ground";
  EXPECT_NEAR(pitchOf(*v), 0, 1e-3f);
  EXPECT_EQ(j.size(), 1u) << "once while it stayed on";
}

TEST_F(CarrierTest, AVehicleWithItsEngineOffIsLeftWhereItIs) {
  engine.createObject("Ramp")->addComponent<Ramp>();
  VehicleController* v = machine({0, 0, 3});
  v->killEngine();
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(v->transform().position().y, 0);
}

TEST_F(CarrierTest, AMachineParkedOnTheDeckRidesWithTheTrailer) {
  SceneObject* t = trailer({0, 0, 0});
  VehicleController* v = machine({0, 0, -4});
  // A gate where the trailer is going: only the machine meets it, its collider carried along.
  SceneObject* gate = engine.createObject("Gate");
  gate->transform().setPosition({40, 3, 14});
  auto* gateBox = gate->addComponent<BoxCollider>();
  gateBox->setTrigger(true);
  gateBox->setSize({1, 1, 1});  // above the deck: the machine's cab passes through it
  testing_support::Journal hits;
  struct Meets : Component {
    testing_support::Journal* journal = nullptr;
    void onTriggerEnter(Collider& other) override { journal->push_back(other.object().name()); }
  };
  engine.registry().add<Meets>();
  gate->addComponent<Meets>()->journal = &hits;
  engine.tick();

  ASSERT_TRUE(driveUntil([&] { return carrier->rider() != nullptr; }, 8)) << "up the ramp to the deck spot";
  EXPECT_EQ(j, (testing_support::Journal{"deck:Ping"}));
  EXPECT_EQ(v->object().parentObject(), t) << "parented to the trailer";
  EXPECT_TRUE(v->getComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(v->engineOn());
  EXPECT_NEAR(v->transform().position().y, 1.2f, 0.01f);
  const Vec3 onDeck = v->transform().localPosition();

  // The trailer goes 40 east: the machine goes with it, deck spot and all, and meets what it passes.
  for (int i = 0; i < 40; ++i) {
    t->transform().setPosition({static_cast<float>(i + 1), 0, 0});
    engine.tickFor(0.02);
  }
  EXPECT_LT(glm::length(v->transform().localPosition() - onDeck), 1e-4f);
  EXPECT_NEAR(v->transform().position().x, 40, 1e-3f);
  EXPECT_EQ(hits, (testing_support::Journal{"Machine"})) << "its body was carried in the physics too";
  engine.runFor(1);
  EXPECT_EQ(j.size(), 1u) << "one rider: it comes on board once";

  carrier->Unload();
  EXPECT_EQ(v->object().parentObject(), nullptr);
  EXPECT_FALSE(v->getComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(v->engineOn());
  EXPECT_NEAR(v->transform().position().x, 40, 1e-3f) << "let go where it stands";
}

TEST_F(CarrierTest, OnlyABodyWithTheRiderTagComesOnBoard) {
  trailer({0, 0, 0});
  VehicleController* v = machine({0, 0, -4});
  v->object().setTag("Untagged");
  engine.tick();
  driveUntil([] { return false; }, 3);
  EXPECT_EQ(carrier->rider(), nullptr);
  EXPECT_TRUE(j.empty());
}

}  // namespace
