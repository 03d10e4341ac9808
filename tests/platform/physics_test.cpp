/*
 * Builds small scenes in an engine, advances them in time and checks what physics makes of them:
 * contact hooks and their order, poses written back to transforms, ray hits, warnings and the
 * motion of movers. The hooks write lines into the fixture's shared log; a test steps, takes the
 * log and compares it with an exact list, which leaves the log empty for the next round. Lines of
 * one contact follow the order in which the colliders were enabled, so the order of creation
 * inside a test matters. Where one rule is checked with many values, a table of cases feeds a
 * single test body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/navigation_agent.h"
#include "platform/physics/path_follow_agent.h"
#include "platform/physics/path_mover.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"

namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Component;
using platform::Engine;
using platform::Quat;
using platform::Rigidbody;
using platform::SceneObject;
using platform::SphereCollider;
using platform::Vec3;
namespace math = platform::math;

// Writes every contact hook it gets as "receiver:kind:other", into a log the test shares.
struct ContactLog : Component {
  // Borrowed from the fixture; listen() sets it right after adding the component, and note() needs
  // it set.
  std::vector<std::string>* log = nullptr;
  std::vector<float> hookDeltaTimes;
  // Runs after the line is logged, on trigger and on solid contacts alike, so a test can hide or
  // destroy the other side in the middle of an event.
  std::function<void(Collider&)> onEnter;

  void note(const char* kind, Collider& other) {
    log->push_back(object().name() + ":" + kind + ":" + other.object().name());
    hookDeltaTimes.push_back(engine().time().deltaTime);
  }
  void onTriggerEnter(Collider& other) override {
    note("enter", other);
    if (onEnter) onEnter(other);
  }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void onCollisionEnter(Collider& other) override {
    note("hit", other);
    if (onEnter) onEnter(other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  SceneObject* object(const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject* o = engine.createObject(name, parent);
    o->transform().setPosition(position);
    return o;
  }
  BoxCollider* box(SceneObject* o, Vec3 size = {1, 1, 1}, bool trigger = false) {
    auto* c = o->addComponent<BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return c;
  }
  Rigidbody* body(SceneObject* o, bool kinematic) {
    auto* rb = o->addComponent<Rigidbody>();
    rb->setKinematic(kinematic);
    return rb;
  }
  // Each call adds another listener; some tests call it twice on one object to see what the second
  // one gets.
  ContactLog* listen(SceneObject* o) {
    auto* l = o->addComponent<ContactLog>();
    l->log = &log;
    return l;
  }
  // One physics step per call.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.tickFor(platform::Time::kFixedStep);
  }
  // Empties the log as it hands it over, so the next check sees just what came after this one.
  std::vector<std::string> take() { return std::exchange(log, {}); }

  Engine engine;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// --- triggers ---------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, KinematicPlayerCrossingStaticTriggerEntersOnceAndExitsOnce) {
  // The player is moved by its transform, 0.05 per frame from x -3. The half widths are 0.5 and 1,
  // so the two overlap from x -1.5 to 1.5, and the 180 frames pass through the zone once.
  SceneObject* player = object("Player", {-3, 0.5f, 0});
  player->setTag("Player");
  box(player);
  body(player, true);
  listen(player);
  SceneObject* zone = object("Zone", {0, 0.5f, 0});
  box(zone, {2, 2, 2}, true);
  ContactLog* zoneLog = listen(zone);
  std::string enteredTag;
  zoneLog->onEnter = [&](Collider& other) { enteredTag = other.object().tag(); };

  // Frames of 1/60 s: physics steps fall in some frames only, and its hooks still read 0.02.
  for (int i = 0; i < 60 * 3; ++i) {
    player->transform().setPosition({-3 + i * 0.05f, 0.5f, 0});
    engine.tickFor(1.0 / 60.0);
  }
  EXPECT_EQ(take(), (Log{"Player:enter:Zone", "Zone:enter:Player", "Player:exit:Zone", "Zone:exit:Player"}));
  EXPECT_EQ(enteredTag, "Player");
  for (float dt : zoneLog->hookDeltaTimes) EXPECT_FLOAT_EQ(dt, 0.02f);
}

// The body stands still and the static trigger is what moves. A pair search driven by moving
// bodies alone would miss it.
TEST_F(PhysicsTest, ParkedKinematicVehicleMeetsTriggerMovedOntoIt) {
  SceneObject* car = object("Car", {5, 0.5f, 5});
  box(car, {2, 1, 4});
  body(car, true);
  listen(car);
  SceneObject* point = object("Point", {0, 0.5f, 0});
  box(point, {1, 1, 1}, true);
  step(3);
  EXPECT_TRUE(take().empty());

  // The car reaches from z 3 to 7 and the point now from 6 to 7, so they overlap.
  point->transform().setPosition({5, 0.5f, 6.5f});
  step();
  EXPECT_EQ(take(), (Log{"Car:enter:Point"}));
  step(5);
  EXPECT_TRUE(take().empty());
}

// The boxes overlap, and one is a trigger, yet neither has a Rigidbody: a pair needs a body on at
// least one side.
TEST_F(PhysicsTest, TwoStaticCollidersNeverMeet) {
  listen(object("A", {0, 0, 0}));
  box(engine.findObject("A"), {2, 2, 2}, true);
  SceneObject* b = object("B", {0.5f, 0, 0});
  box(b);
  step(3);
  EXPECT_TRUE(take().empty());
}

// The sensor lies inside the truck's box. It has no body of its own, so both colliders belong to
// the truck's and make no pair.
TEST_F(PhysicsTest, CollidersOfOneBodyDoNotMeetEachOther) {
  SceneObject* truck = object("Truck", {0, 0.5f, 0});
  body(truck, false);
  box(truck, {2, 1, 4});
  SceneObject* sensor = object("Sensor", {0, 0.5f, 1}, truck);
  box(sensor, {1, 1, 1}, true);
  listen(truck);
  listen(sensor);
  step(3);
  EXPECT_TRUE(take().empty());
}

// --- solid contacts -----------------------------------------------------------------------------------------

TEST_F(PhysicsTest, DynamicBoxesCollideOnceUntilTheySeparate) {
  SceneObject* a = object("A", {-3, 1, 0});
  box(a);
  Rigidbody* ra = body(a, false);
  listen(a);
  SceneObject* b = object("B", {3, 1, 0});
  box(b);
  Rigidbody* rb = body(b, false);
  listen(b);
  ra->setVelocity({4, 0, 0});
  rb->setVelocity({-4, 0, 0});

  // Their faces start 5 apart and close at 8 units a second, so they meet after about 31 steps;
  // the steps that remain must add no second hit.
  step(100);
  EXPECT_EQ(take(), (Log{"A:hit:B", "B:hit:A"}));
  // Box2D kept them apart, and they wrote their poses back keeping their height.
  const float gap = b->transform().position().x - a->transform().position().x;
  EXPECT_GT(gap, 0.95f);
  EXPECT_LT(gap, 1.1f);
  EXPECT_FLOAT_EQ(a->transform().position().y, 1.0f);

  // Both are stopped first so that the move alone parts them. The separation logs nothing, as
  // ContactLog has no hook for the end of a solid contact.
  ra->setVelocity({0, 0, 0});
  rb->setVelocity({0, 0, 0});
  b->transform().setPosition({10, 1, 0});
  step(2);
  EXPECT_TRUE(take().empty());
  // Half overlapping again: the old contact ended, so this is a new one and hits a second time.
  b->transform().setPosition(a->transform().position() + Vec3{0.5f, 0, 0});
  step();
  EXPECT_EQ(take(), (Log{"A:hit:B", "B:hit:A"}));
}

TEST_F(PhysicsTest, ABoxTooFarFromItsBodyToHaveAnAreaIsLeftOutUntilItComesBack) {
  SceneObject* a = object("A", {0, 1, 0});
  BoxCollider* far = box(a);
  // This is 2 to the power of 31: floats there are at least 128 apart, so both edges of a one unit
  // box round to the same z and its area is zero.
  far->setCenter({0, 0, -2147483648.0f});
  body(a, false);
  listen(a);
  SceneObject* b = object("B", {0.5f, 1, 0});
  box(b);
  body(b, false);
  step(3);
  EXPECT_TRUE(take().empty());
  size_t warnings = 0;
  for (const auto& l : engine.log().captured())
    warnings += l.text.find("too far from its body") != std::string::npos;
  EXPECT_EQ(warnings, 1u) << "said once, not at every step";

  far->setCenter({0, 0, 0});
  step();
  EXPECT_EQ(take(), (Log{"A:hit:B"}));
}

// --- values Box2D cannot take --------------------------------------------------------------------------------

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Counts captured warnings that hold the name in single quotes and the given text. The quotes keep
// a name from matching inside a longer one.
size_t warningsAbout(Engine& engine, const std::string& name, const std::string& text) {
  size_t n = 0;
  for (const auto& l : engine.log().captured())
    n += l.level == platform::LogLevel::Warning && l.text.find("'" + name + "'") != std::string::npos &&
         l.text.find(text) != std::string::npos;
  return n;
}

// Heading in degrees, from the forward vector.
float headingOf(const SceneObject* o) {
  // atan2 takes x first because the heading counts from +z towards +x: forward {1, 0, 0} gives 90.
  const Vec3 f = o->transform().rotation() * math::kForward;
  return std::atan2(f.x, f.z) * math::kRad2Deg;
}

struct FarBoxCase {
  const char* name;
  Vec3 size;
  float offset;  // of the box from its body along x: its centre's, or its own object's
  bool onChild;
  bool turns;   // false: so far against its size that the body's inertia is lost in float rounding
  bool coarse;  // so far that floats place it more coarsely than contacts need, which is said
};

class FarBoxTest : public PhysicsTest, public ::testing::WithParamInterface<FarBoxCase> {};

// A turning body must show a heading beyond 1 degree; a body that cannot turn must say so once and
// still take the hit.
TEST_P(FarBoxTest, CollidesAndTurnsOnlyWhereFloatsHoldItsInertia) {
  const FarBoxCase& c = GetParam();
  SceneObject* cab = object("Cab", {0, 1, 0});
  body(cab, false);
  if (c.onChild) {
    // The same distance from the body as in the other branch, but the collider belongs to a child,
    // so hits and warnings carry the child's name.
    box(object("Far", {c.offset, 1, 0}, cab), c.size);
  } else {
    box(cab, c.size)->setCenter({c.offset, 0, 0});
  }
  // Pushes the box at one point off its centre, so a body that can turn does.
  SceneObject* ram = object("Ram", {c.offset + 0.3f * c.size.x, 1, -(c.size.z / 2 + 1)});
  // The ball starts half a unit short of the box's near face and moves at 2 units a second, so it
  // arrives after a quarter of a second, well within the 60 steps.
  ram->addComponent<SphereCollider>()->setRadius(0.5f);
  body(ram, true)->setVelocity({0, 0, 2});
  listen(ram);
  step(60);
  const Log got = take();
  ASSERT_FALSE(got.empty()) << c.name;
  EXPECT_EQ(got.front(), c.onChild ? "Ram:hit:Far" : "Ram:hit:Cab") << c.name;
  EXPECT_EQ(std::abs(headingOf(cab)) > 1, c.turns) << c.name << ": heading " << headingOf(cab);
  const char* name = c.onChild ? "Far" : "Cab";
  EXPECT_EQ(warningsAbout(engine, name, "the body does not turn"), c.turns ? 0u : 1u) << c.name;
  EXPECT_EQ(warningsAbout(engine, name, "contacts may catch or jitter"), c.coarse ? 1u : 0u) << c.name;
}

// The distance enters the inertia squared. A unit box of mass 1 has 1/6 about its own centre; at
// 100 the offset adds 10,000, where floats still hold the 1/6, at 3000 it adds 9,000,000, where
// they are 1 apart and it is lost. The cab box, with about 3.3, keeps it at 100 and loses it at
// 10,000, where floats near 1e8 are 8 apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FarBoxTest,
    ::testing::Values(FarBoxCase{"unit_box_at_10", {1, 1, 1}, 10, false, true, false},
                      FarBoxCase{"unit_box_at_100", {1, 1, 1}, 100, false, true, false},
                      FarBoxCase{"unit_box_at_3000", {1, 1, 1}, 3000, false, false, false},
                      FarBoxCase{"unit_box_at_5000", {1, 1, 1}, 5000, false, false, false},
                      FarBoxCase{"cab_box_at_100", {2.8f, 2.6f, 5.6f}, 100, false, true, false},
                      FarBoxCase{"cab_box_at_10000", {2.8f, 2.6f, 5.6f}, 10000, false, false, false},
                      FarBoxCase{"unit_box_at_100001", {1, 1, 1}, 100001, false, false, true},
                      FarBoxCase{"child_at_10", {1, 1, 1}, 10, true, true, false},
                      FarBoxCase{"child_at_100000", {1, 1, 1}, 100000, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadValueCase {
  const char* name;
  // Gives the object "Bad" (inactive until this returns) its components and the value.
  std::function<void(SceneObject*)> setUp;
  const char* warning;  // a part of the one warning naming the object, or null: taken without a word
};

class BadValueTest : public PhysicsTest, public ::testing::WithParamInterface<BadValueCase> {};

// A and B are a control pair: their one collision has to come out as usual whatever Bad holds,
// since a single broken value in the physics world could spread to the others.
TEST_P(BadValueTest, IsLeftOutOrMendedWhileTheRestPlaysOn) {
  const BadValueCase& c = GetParam();
  SceneObject* a = object("A", {-3, 1, 0});
  box(a);
  Rigidbody* ra = body(a, false);
  listen(a);
  SceneObject* b = object("B", {3, 1, 0});
  box(b);
  Rigidbody* rb = body(b, false);
  listen(b);
  ra->setVelocity({4, 0, 0});
  rb->setVelocity({-4, 0, 0});
  SceneObject* bad = object("Bad", {0, 1, 20});
  // Inactive during setup, so the components reach physics with the bad value already in place.
  // The two force cases activate it themselves.
  bad->setActive(false);
  c.setUp(bad);
  bad->setActive(true);
  step(100);
  EXPECT_EQ(take(), (Log{"A:hit:B", "B:hit:A"})) << c.name;
  // Counted after 100 steps, so a warning repeated at each step would fail as well as a missing
  // one.
  EXPECT_EQ(warningsAbout(engine, "Bad", c.warning ? c.warning : ""), c.warning ? 1u : 0u) << c.name;
}

BoxCollider* badBox(SceneObject* o, Vec3 size = {1, 1, 1}, Vec3 center = {0, 0, 0}) {
  auto* c = o->addComponent<BoxCollider>();
  c->setSize(size);
  c->setCenter(center);
  return c;
}

Rigidbody* badBody(SceneObject* o) {
  badBox(o);
  return o->addComponent<Rigidbody>();
}

// Each value as it could come from a content file, or from a component at run time.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadValueTest,
    ::testing::Values(
        BadValueCase{"box_size_nan", [](SceneObject* o) { badBox(o, {kNaN, 1, 1}); }, "size that is not a finite"},
        BadValueCase{"box_size_infinite", [](SceneObject* o) { badBox(o, {1, 1, kInf}); },
                     "size that is not a finite"},
        BadValueCase{"box_size_huge", [](SceneObject* o) { badBox(o, {3e38f, 1, 1}); }, "larger than physics"},
        BadValueCase{"sphere_radius_nan", [](SceneObject* o) { o->addComponent<SphereCollider>()->setRadius(kNaN); },
                     "size that is not a finite"},
        BadValueCase{"sphere_radius_huge",
                     [](SceneObject* o) { o->addComponent<SphereCollider>()->setRadius(1e30f); },
                     "larger than physics"},
        BadValueCase{"scale_huge",
                     [](SceneObject* o) {
                       // The box size of 1 is fine by itself; multiplied by the scale it is not.
                       o->transform().setLocalScale({3e38f, 1, 3e38f});
                       badBody(o);
                     },
                     "larger than physics"},
        BadValueCase{"center_on_body_nan",
                     [](SceneObject* o) {
                       badBox(o, {1, 1, 1}, {kNaN, 0, 0});
                       o->addComponent<Rigidbody>();
                     },
                     "place that is not a finite"},
        BadValueCase{"center_on_body_huge",
                     [](SceneObject* o) {
                       // 3e38 is finite, so it passes a check for numbers and has to be caught by
                       // its distance.
                       badBox(o, {1, 1, 1}, {3e38f, 0, 0});
                       o->addComponent<Rigidbody>();
                     },
                     "too far from its body"},
        BadValueCase{"static_box_far_out",
                     [](SceneObject* o) {
                       // 2e6 is well inside float range; it is the distance from the origin that
                       // rules the box out.
                       o->transform().setPosition({2e6f, 1, 0});
                       badBox(o);
                     },
                     "too far from the origin"},
        BadValueCase{"static_box_at_nan",
                     [](SceneObject* o) {
                       // The same NaN gets another text with a body: static boxes are judged by
                       // their collider's place, bodies by their pose.
                       o->transform().setPosition({kNaN, 1, 0});
                       badBox(o);
                     },
                     "place that is not a finite"},
        BadValueCase{"body_at_nan",
                     [](SceneObject* o) {
                       o->transform().setPosition({0, 1, kNaN});
                       badBody(o);
                     },
                     "out of the reach of physics"},
        BadValueCase{"body_far_out",
                     [](SceneObject* o) {
                       o->transform().setPosition({1e30f, 1, 0});
                       badBody(o);
                     },
                     "out of the reach of physics"},
        BadValueCase{"body_turned_by_nan",
                     [](SceneObject* o) {
                       // The quaternion constructor takes w first, so the NaN is in w.
                       o->transform().setRotation(Quat(kNaN, 0, 0, 0));
                       badBody(o);
                     },
                     "out of the reach of physics"},
        BadValueCase{"mass_nan", [](SceneObject* o) { badBody(o)->setMass(kNaN); }, "a mass of nan; it uses 1"},
        BadValueCase{"mass_infinite", [](SceneObject* o) { badBody(o)->setMass(kInf); }, "a mass of inf"},
        BadValueCase{"mass_negative", [](SceneObject* o) { badBody(o)->setMass(-1); }, "a mass of -1"},
        BadValueCase{"drag_negative", [](SceneObject* o) { badBody(o)->setDrag(-1); }, "a drag of -1; it uses 0"},
        BadValueCase{"angular_drag_nan", [](SceneObject* o) { badBody(o)->setAngularDrag(kNaN); },
                     "an angular drag of nan"},
        BadValueCase{"velocity_nan", [](SceneObject* o) { badBody(o)->setVelocity({kNaN, 0, 1}); },
                     "velocity that is not a finite"},
        BadValueCase{"velocity_huge", [](SceneObject* o) { badBody(o)->setVelocity({0, 0, 3e38f}); }, nullptr},
        BadValueCase{"turn_rate_infinite", [](SceneObject* o) { badBody(o)->setAngularVelocity(kInf); },
                     "turn rate that is not a finite"},
        BadValueCase{"force_huge",
                     [](SceneObject* o) {
                       Rigidbody* rb = badBody(o);
                       o->setActive(true);
                       rb->addForce({0, 0, 3e38f});
                       // Either force fits in a float, but their sum, 6e38, does not: the largest
                       // float is about 3.4e38. The overflow has to be taken in without a warning.
                       rb->addForce({0, 0, 3e38f});
                     },
                     nullptr},
        BadValueCase{"force_nan",
                     [](SceneObject* o) {
                       Rigidbody* rb = badBody(o);
                       o->setActive(true);
                       rb->addForce({kNaN, 0, 0});
                     },
                     "force that is not a finite"}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the cart's body out with a NaN, then its front collider with a huge offset, and brings
// them back one after the other.
TEST_F(PhysicsTest, ABodyOrChildColliderMovedOutOfReachRestsUntilItIsBack) {
  SceneObject* cart = object("Cart", {-3, 1, 0});
  box(cart);
  Rigidbody* rb = body(cart, false);
  SceneObject* front = object("Front", {-3, 1, 1}, cart);
  box(front);
  listen(cart);
  SceneObject* wall = object("Wall", {3, 1, 0});
  box(wall, {1, 1, 10});
  rb->setVelocity({4, 0, 0});
  step(5);

  cart->transform().setPosition({kNaN, 1, 0});
  step(10);
  EXPECT_TRUE(std::isnan(cart->transform().position().x)) << "nothing written back while it rests";
  EXPECT_EQ(warningsAbout(engine, "Cart", "out of the reach of physics"), 1u);
  // The finite position alone brings the body back. From -3 it has 5 units to go at 4 a second,
  // about 63 steps, so 100 steps reach the wall if the old speed was kept.
  cart->transform().setPosition({-3, 1, 0});
  front->transform().setLocalPosition({3e38f, 0, 0});
  step(100);
  EXPECT_EQ(warningsAbout(engine, "Front", "too far from its body"), 1u);
  // A single line: with the front left out, the cart's own box alone touches the wall.
  EXPECT_EQ(take(), (Log{"Cart:hit:Wall"}));
  EXPECT_NEAR(cart->transform().position().x, 3 - 0.5f - 0.5f, 0.05f) << "on at the speed it had";

  // Backs off 2 units in 25 steps, which ends the old contact, then returns with both boxes. Each
  // hits the wall, and the cart's listener hears its child's contact too.
  front->transform().setLocalPosition({0, 0, 1});
  rb->setVelocity({-4, 0, 0});
  step(25);
  rb->setVelocity({4, 0, 0});
  step(50);
  EXPECT_EQ(take(), (Log{"Cart:hit:Wall", "Cart:hit:Wall"})) << "the front took part again";
  EXPECT_NEAR(cart->transform().position().x, 3 - 0.5f - 0.5f, 0.05f);
}

// The car is put forward by its transform, 0.25 per step, and is not stopped. Its front passes the
// wall's near face at z 2.5 on the ninth step; going on through the wall and out behind it adds no
// further hit.
TEST_F(PhysicsTest, KinematicBodyHittingStaticWallRaisesCollisionEnter) {
  SceneObject* car = object("Car", {0, 0.5f, 0});
  box(car);
  body(car, true);
  listen(car);
  SceneObject* wall = object("Border", {0, 0.5f, 3});
  box(wall, {10, 1, 1});
  listen(wall);
  for (int i = 1; i <= 20; ++i) {
    car->transform().setPosition({0, 0.5f, i * 0.25f});
    step();
  }
  EXPECT_EQ(take(), (Log{"Car:hit:Border", "Border:hit:Car"}));
}

// --- height ranges --------------------------------------------------------------------------------------------

struct HeightCase {
  const char* name;
  // The y values are centres and the heights full heights, so a height of 1 at 0.5 covers 0 to 1.
  float moverY, moverHeight, otherY, otherHeight;
  bool trigger;
  bool meet;
};

class HeightRangeTest : public PhysicsTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightRangeTest, CollidersMeetOnlyWhereTheirHeightRangesOverlap) {
  const HeightCase& c = GetParam();
  SceneObject* mover = object("Mover", {-3, c.moverY, 0});
  box(mover, {1, c.moverHeight, 1});
  Rigidbody* rb = body(mover, false);
  listen(mover);
  SceneObject* other = object("Other", {0, c.otherY, 0});
  box(other, {1, c.otherHeight, 1}, c.trigger);
  rb->setVelocity({5, 0, 0});
  step(75);  // 7.5 units: right through the other's footprint
  const Log got = take();
  EXPECT_EQ(!got.empty(), c.meet) << c.name;
  // A solid obstacle stops the mover only when they meet.
  if (!c.trigger) {
    // Stopped by the obstacle, the mover stays near x -1; unhindered it ends near 4.5. The sign of
    // x tells the two apart.
    EXPECT_EQ(mover->transform().position().x < 0, c.meet) << c.name;
  }
}

// Touching is not overlapping: resting on top means 1 to 2 over 0 to 1 and must not meet, while
// partly overlapping means 0.7 to 1.7 over 0 to 1 and must.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeightRangeTest,
    ::testing::Values(HeightCase{"same level, solid", 0.5f, 1, 0.5f, 1, false, true},
                      HeightCase{"same level, trigger", 0.5f, 1, 0.5f, 1, true, true},
                      HeightCase{"deck above, solid", 0.5f, 1, 3.0f, 1, false, false},
                      HeightCase{"zone above, trigger", 0.5f, 1, 3.0f, 1, true, false},
                      HeightCase{"resting on top", 1.5f, 1, 0.5f, 1, false, false},
                      HeightCase{"partly overlapping", 1.2f, 1, 0.5f, 1, false, true}),
    [](const auto& info) {
      // Test names may hold letters, digits and underscores, so the spaces and commas of the case
      // names are replaced. The cast is needed because isalnum is undefined for negative char
      // values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// --- colliders leaving and coming back -------------------------------------------------------------------

struct LeaveCase {
  const char* name;
  std::function<void(SceneObject*, Collider*, bool)> setPresent;
};

class LeavingColliderTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingColliderTest, EndsItsPairsAtTheNextPhaseAndEntersAgainWhenBack) {
  SceneObject* player = object("Player", {0, 0.5f, 0});
  BoxCollider* playerBox = box(player);
  body(player, true);
  listen(player);
  SceneObject* zone = object("Zone", {0, 0.5f, 0});
  box(zone, {3, 3, 3}, true);
  listen(zone);
  step();
  EXPECT_EQ(take(), (Log{"Player:enter:Zone", "Zone:enter:Player"}));

  GetParam().setPresent(player, playerBox, false);
  EXPECT_TRUE(take().empty());  // not at once
  step();
  // The zone alone hears the exit: the side that left gets no hook, even when just its collider
  // was disabled and its object's listener is still on.
  EXPECT_EQ(take(), (Log{"Zone:exit:Player"}));
  step(3);
  EXPECT_TRUE(take().empty());

  // Back with a newer registration than the zone's, so the zone's side comes first now.
  GetParam().setPresent(player, playerBox, true);
  step();
  EXPECT_EQ(take(), (Log{"Zone:enter:Player", "Player:enter:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingColliderTest,
                         ::testing::Values(LeaveCase{"ColliderDisabled",
                                                     [](SceneObject*, Collider* c, bool on) { c->setEnabled(on); }},
                                           LeaveCase{"ObjectHidden",
                                                     [](SceneObject* o, Collider*, bool on) { o->setActive(on); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both switches fall between two phases, so a plain look at the state would find nothing changed.
// Leaving has to be remembered until the next phase for the exit to come before the new enter.
TEST_F(PhysicsTest, DisabledAndEnabledBetweenPhasesGivesExitThenEnter) {
  SceneObject* player = object("Player", {0, 0.5f, 0});
  BoxCollider* playerBox = box(player);
  body(player, true);
  SceneObject* zone = object("Zone", {0, 0.5f, 0});
  box(zone, {3, 3, 3}, true);
  listen(zone);
  step();
  take();
  playerBox->setEnabled(false);
  playerBox->setEnabled(true);
  step();
  EXPECT_EQ(take(), (Log{"Zone:exit:Player", "Zone:enter:Player"}));
}

// The first zone is created before the second, so its pair is served first and its hook can act on
// the one still waiting.
TEST_F(PhysicsTest, EventDroppedWhenEarlierHookOfThePhaseHidTheOtherObject) {
  SceneObject* player = object("Player", {-5, 0.5f, 0});
  box(player);
  body(player, true);
  listen(player);
  SceneObject* first = object("First", {0, 0.5f, 0});
  box(first, {2, 2, 2}, true);
  ContactLog* firstLog = listen(first);
  SceneObject* second = object("Second", {0.5f, 0.5f, 0});
  box(second, {2, 2, 2}, true);
  listen(second);
  // The sub-level swap: arriving at the first point hides the second.
  firstLog->onEnter = [&](Collider&) { second->setActive(false); };
  step();
  player->transform().setPosition({0.2f, 0.5f, 0});
  step();
  EXPECT_EQ(take(), (Log{"Player:enter:First", "First:enter:Player"}));
  step(2);
  EXPECT_TRUE(take().empty());  // never entered, so no exit either

  // The player has not moved. The dropped enter left no pair behind, so the overlap counts as new
  // once the second zone is back.
  firstLog->onEnter = nullptr;
  second->setActive(true);
  step();
  EXPECT_EQ(take(), (Log{"Player:enter:Second", "Second:enter:Player"}));
}

// Two listeners sit on the zone, and the first hides the player in the middle of the event.
TEST_F(PhysicsTest, HookHidingTheOtherSideCutsTheRestOfThatEventShort) {
  SceneObject* zone = object("Zone", {0, 0.5f, 0});
  box(zone, {2, 2, 2}, true);
  ContactLog* first = listen(zone);
  listen(zone);
  SceneObject* player = object("Player", {-5, 0.5f, 0});
  box(player);
  body(player, true);
  listen(player);
  first->onEnter = [&](Collider& other) { other.object().setActive(false); };
  step();
  player->transform().setPosition({0, 0.5f, 0});
  step();
  EXPECT_EQ(take(), (Log{"Zone:enter:Player"}));  // the zone's second listener and the player get nothing
  step();
  // The enter had begun, so the pair counts as entered and ends with an exit. Both listeners get
  // it, even the second, which was not told of the enter.
  EXPECT_EQ(take(), (Log{"Zone:exit:Player", "Zone:exit:Player"}));
}

TEST_F(PhysicsTest, DestroyedColliderGetsNoFurtherEvents) {
  // The zone is enabled first, so its side of the pair is served first.
  SceneObject* zone = object("Zone", {0, 0.5f, 0});
  box(zone, {2, 2, 2}, true);
  ContactLog* zoneLog = listen(zone);
  SceneObject* player = object("Player", {-5, 0.5f, 0});
  box(player);
  body(player, true);
  listen(player);
  zoneLog->onEnter = [&](Collider& other) { engine.destroy(&other.object()); };
  step();
  player->transform().setPosition({0, 0.5f, 0});
  step();
  // The zone's hook destroyed the player: the player's own enter is dropped.
  EXPECT_EQ(take(), (Log{"Zone:enter:Player"}));
  // Unlike a hidden collider, a destroyed one brings no exit for the side that stays.
  step(2);
  EXPECT_TRUE(take().empty());
}

// --- bodies and their child colliders ------------------------------------------------------------------------

TEST_F(PhysicsTest, ChildColliderDeliversToItsObjectAndToTheBodysObject) {
  // The truck has the body but no collider; the bumper has the collider but no body.
  SceneObject* truck = object("Truck", {-5, 0.5f, 0});
  body(truck, true);
  listen(truck);
  listen(truck)->setEnabled(false);  // switched-off components get no calls
  SceneObject* bumper = object("Bumper", {-5, 0.5f, 1}, truck);
  BoxCollider* bumperBox = box(bumper);
  listen(bumper);
  SceneObject* zone = object("Zone", {0, 0.5f, 1});
  box(zone, {1, 1, 1}, true);
  ContactLog* zoneLog = listen(zone);
  Collider* seen = nullptr;
  zoneLog->onEnter = [&](Collider& other) { seen = &other; };
  step();
  truck->transform().setPosition({0, 0.5f, 0});
  step();
  // On the bumper's side its own object comes before the body's object. The zone gets one call,
  // and its other is the bumper's collider, not the truck.
  EXPECT_EQ(take(), (Log{"Bumper:enter:Zone", "Truck:enter:Zone", "Zone:enter:Bumper"}));
  EXPECT_EQ(seen, bumperBox);
  EXPECT_EQ(bumperBox->attachedRigidbody(), truck->getComponent<Rigidbody>());
}

TEST_F(PhysicsTest, CollidersFollowTheirBodyOutAndBackIn) {
  SceneObject* cart = object("Cart", {0, 0.5f, 0});
  Rigidbody* rb = body(cart, false);
  box(object("Front", {0, 0.5f, 1}, cart));
  BoxCollider* own = box(cart);
  SceneObject* wall = object("Wall", {5, 0.5f, 0});
  box(wall, {1, 1, 10});
  step();
  EXPECT_EQ(own->attachedRigidbody(), rb);

  // Without its body the cart's colliders are static: a static wall no longer meets them.
  rb->setEnabled(false);
  EXPECT_EQ(own->attachedRigidbody(), nullptr);
  listen(wall);
  wall->transform().setPosition({0.5f, 0.5f, 0});
  step(2);
  EXPECT_TRUE(take().empty());

  wall->transform().setPosition({5, 0.5f, 0});
  rb->setEnabled(true);
  rb->setVelocity({4, 0, 0});
  step(100);
  // Both colliders came back with the body, and Front, added first, comes first. The wall's face
  // at 4.5 stops the cart at 4.
  EXPECT_EQ(take(), (Log{"Wall:hit:Front", "Wall:hit:Cart"}));
  EXPECT_NEAR(cart->transform().position().x, 5 - 0.5f - 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DynamicBodyPoseGoesBackToTheTransformKeepingHeightPitchAndRoll) {
  SceneObject* o = object("Box", {1, 2, 3});
  o->transform().setRotation(math::euler(10, 0, 5));
  box(o);
  Rigidbody* rb = body(o, false);
  // Angular drag would slow the spin, and the yaw after one second would fall short of 90.
  rb->setAngularDrag(0);
  rb->setVelocity({1, 0, 2});
  rb->setAngularVelocity(90);  // positive yaw: forward turns towards right
  // 50 steps are one second: x 1 + 1, z 3 + 2, yaw 0 + 90. Physics works in the ground plane, so
  // height, pitch and roll have to be kept from before and joined with the new yaw.
  step(50);
  const Vec3 p = o->transform().position();
  EXPECT_NEAR(p.x, 2, 1e-3);
  EXPECT_NEAR(p.y, 2, 1e-6);
  EXPECT_NEAR(p.z, 5, 1e-3);
  const Vec3 e = o->transform().eulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-2);
  EXPECT_NEAR(e.y, 90, 1e-2);
  EXPECT_NEAR(e.z, 5, 1e-2);
}

TEST_F(PhysicsTest, TransformWritesTeleportAndBodyPoseWritesShowAtOnce) {
  SceneObject* o = object("Box", {0, 0.5f, 0});
  box(o);
  Rigidbody* rb = body(o, false);
  rb->setVelocity({1, 0, 0});
  step(10);
  rb->setPosition({20, 0.5f, 20});
  EXPECT_EQ(o->transform().position(), Vec3(20, 0.5f, 20));
  step(10);
  EXPECT_NEAR(o->transform().position().x, 20.2f, 1e-3);  // went on from there, velocity kept
  EXPECT_NEAR(o->transform().position().z, 20, 1e-4);
  // The other direction: a rotation written to the transform has to be taken over by the body, not
  // overwritten by the body's old pose.
  o->transform().setRotation(math::euler(0, 90, 0));
  step(10);
  EXPECT_NEAR(rb->rotation().y, math::euler(0, 90, 0).y, 1e-4);
}

TEST_F(PhysicsTest, MakingABodyKinematicZeroesItsVelocity) {
  SceneObject* o = object("Box", {0, 0.5f, 0});
  box(o);
  Rigidbody* rb = body(o, false);
  rb->setVelocity({3, 0, 0});
  rb->setAngularVelocity(45);
  step(5);
  rb->setKinematic(true);
  // Read right after the switch, with no step in between, so the switch itself has to clear both.
  EXPECT_EQ(rb->velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(rb->angularVelocity(), 0);
  const Vec3 at = o->transform().position();
  step(10);
  EXPECT_EQ(o->transform().position(), at);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicBodyAside) {
  SceneObject* pusher = object("Pusher", {-3, 0.5f, 0});
  box(pusher);
  Rigidbody* k = body(pusher, true);
  SceneObject* crate = object("Crate", {0, 0.5f, 0});
  box(crate);
  body(crate, false);
  k->setVelocity({3, 0, 0});
  // The pusher covers 6 units in two seconds, to x 3, and is not slowed by the crate, which has to
  // stay about one width ahead.
  step(100);
  EXPECT_GT(crate->transform().position().x, 2.0f);
  EXPECT_GE(crate->transform().position().x - pusher->transform().position().x, 0.95f);
}

// --- ray casts -----------------------------------------------------------------------------------------------

struct RayCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  const char* hit;  // null: nothing
  float distance;
  Vec3 normal;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    // Along +x from the origin: a trigger, a low box, a near box and a far box; a round post to the side.
    box(object("Trigger", {2, 0.5f, 0}), {1, 1, 1}, true);
    // Reaches from y 0 to 0.2, so a ray at 0.5 passes over it and one at 0.1 hits.
    box(object("Kerb", {3, 0.1f, 0}), {1, 0.2f, 1});
    box(object("Near", {5, 0.5f, 0}), {1, 1, 1});
    SceneObject* far = object("Far", {9, 0.5f, 0});
    box(far, {1, 1, 1});
    body(far, true);
    auto* post = object("Post", {0, 1, 6})->addComponent<SphereCollider>();
    post->setRadius(0.5f);
  }
};

TEST_P(RaycastTest, ReturnsTheFirstSolidHit) {
  const RayCase& c = GetParam();
  auto hit = engine.module<platform::PhysicsModule>().raycast(c.origin, c.direction, c.maxDistance);
  if (!c.hit) {
    EXPECT_FALSE(hit) << c.name << " hit " << hit->object->name();
    return;
  }
  ASSERT_TRUE(hit) << c.name;
  EXPECT_EQ(hit->object->name(), c.hit) << c.name;
  EXPECT_EQ(hit->collider, hit->object->getComponent<Collider>()) << c.name;
  EXPECT_NEAR(hit->distance, c.distance, 1e-4) << c.name;
  // The direction need not have length 1: {1, -1, 0} is √2 long and is normalized here before the
  // distance is applied.
  const Vec3 point = c.origin + glm::normalize(c.direction) * c.distance;
  EXPECT_NEAR(glm::length(hit->point - point), 0, 1e-4) << c.name;
  EXPECT_NEAR(glm::length(hit->normal - c.normal), 0, 1e-4) << c.name;
}

// Distances go to the near face: 5 - 0.5 = 4.5 for Near, which a reach of 4 misses, and 6 - 0.5 =
// 5.5 for the post. A ray starting inside Near ignores it and finds Far at 9 - 0.5 - 5 = 3.5. The
// slanted ray drops 2 while it goes 2 along x, so it is 2√2 long.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"passes_trigger_and_over_kerb", {0, 0.5f, 0}, {1, 0, 0}, 100, "Near", 4.5f, {-1, 0, 0}},
        RayCase{"low_ray_hits_kerb", {0, 0.1f, 0}, {1, 0, 0}, 100, "Kerb", 2.5f, {-1, 0, 0}},
        RayCase{"too_short", {0, 0.5f, 0}, {1, 0, 0}, 4, nullptr, 0, {}},
        RayCase{"origin_inside_near_box", {5, 0.5f, 0}, {1, 0, 0}, 100, "Far", 3.5f, {-1, 0, 0}},
        RayCase{"from_above_onto_top", {5, 10, 0}, {0, -1, 0}, 100, "Near", 9, {0, 1, 0}},
        RayCase{"slanted_onto_top", {3, 3, 0}, {1, -1, 0}, 100, "Near", 2 * 1.41421356f, {0, 1, 0}},
        RayCase{"over_everything", {0, 2, 0}, {1, 0, 0}, 100, nullptr, 0, {}},
        RayCase{"backwards_misses", {0, 0.5f, 0}, {-1, 0, 0}, 100, nullptr, 0, {}},
        RayCase{"round_post", {0, 1, 0}, {0, 0, 1}, 100, "Post", 5.5f, {0, 0, -1}},
        RayCase{"zero_direction", {0, 0.5f, 0}, {0, 0, 0}, 100, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastSeesTransformWritesMadeBeforeIt) {
  SceneObject* target = object("Target", {0, 0.5f, 50});
  box(target);
  step();
  // No step follows the move, so the ray has to pick up the new place itself. At z 50 the box
  // would be beyond the reach of 10; at 3 its face is 2.5 away.
  target->transform().setPosition({0, 0.5f, 3});
  auto hit = platform::raycast({0, 0.5f, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, target);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4);
}

// --- movers --------------------------------------------------------------------------------------------------

struct MoverCase {
  const char* name;
  // Sets a mover going from the origin towards +x at 2 units per second.
  std::function<void(SceneObject*)> add;
};

class MoverTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

// Three kinds of mover share one contract: walk at the set speed, turn to face the way they go and
// hold still while time is stopped.
TEST_P(MoverTest, MovesInPhysicsStepsAndFreezesAtTimeScaleZero) {
  SceneObject* o = object("Walker", {0, 0, 0});
  GetParam().add(o);
  engine.runFor(1.0);
  EXPECT_NEAR(o->transform().position().x, 2, 0.05f) << GetParam().name;
  EXPECT_NEAR(o->transform().eulerAngles().y, 90, 0.5f) << GetParam().name;

  engine.setTimeScale(0);
  const Vec3 at = o->transform().position();
  engine.runFor(1.0);
  EXPECT_EQ(o->transform().position(), at) << GetParam().name;

  engine.setTimeScale(1);
  engine.runFor(0.5);
  EXPECT_NEAR(o->transform().position().x, at.x + 1, 0.05f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MoverTest,
                         ::testing::Values(MoverCase{"PathMover",
                                                     [](SceneObject* o) {
                                                       auto* m = o->addComponent<platform::PathMover>();
                                                       m->setSpeed(2);
                                                       m->setPoints({{100, 0, 0}});
                                                     }},
                                           MoverCase{"NavigationAgent",
                                                     [](SceneObject* o) {
                                                       auto* m = o->addComponent<platform::NavigationAgent>();
                                                       m->setSpeed(2);
                                                       m->setDestination({100, 0, 0});
                                                     }},
                                           MoverCase{"PathFollowAgent",
                                                     [](SceneObject* o) {
                                                       auto* m = o->addComponent<platform::PathFollowAgent>();
                                                       m->setSpeed(2);
                                                       m->setPoints({{100, 0, 0}});
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, PathMoverFollowsWaypointChildrenLoopingAndPauses) {
  SceneObject* route = object("Route", {0, 0, 0});
  object("P0", {0, 0, 0}, route);
  object("P1", {2, 0, 0}, route);
  object("P2", {2, 0, 2}, route);
  SceneObject* car = object("Car", {0, 0, 0});
  auto* mover = car->addComponent<platform::PathMover>();
  mover->setWaypointRoot(route);
  mover->setSpeed(1);
  // A lap is 2 + 2 + 2.83 units; after 7 s the car is 0.17 units past the start, going to P1 again.
  engine.runFor(7.0);
  EXPECT_EQ(mover->currentIndex(), 1u);
  EXPECT_NEAR(car->transform().position().x, 7.0f - (4 + 2.828427f), 0.05f);

  mover->pause();
  const Vec3 at = car->transform().position();
  engine.runFor(1.0);
  EXPECT_EQ(car->transform().position(), at);
  mover->resume();
  engine.runFor(1.0);
  // Goes on from the held place at 0.17 to 1.17, still on the first side, so x alone shows the
  // distance.
  EXPECT_NEAR(car->transform().position().x, at.x + 1, 0.05f);
}

TEST_F(PhysicsTest, PathMoverWithoutLoopStopsOnTheLastPoint) {
  SceneObject* o = object("Walker", {0, 0, 0});
  auto* mover = o->addComponent<platform::PathMover>();
  mover->setPoints({{1, 0, 0}, {1, 0, 1}});
  mover->setLoop(false);
  mover->setSpeed(10);
  engine.runFor(1.0);
  EXPECT_TRUE(mover->arrived());
  // The walk is 2 units, done after ten steps of 0.2. Exact equality needs the last step to land
  // on the point and the mover to stay there for the rest of the second.
  EXPECT_EQ(o->transform().position(), Vec3(1, 0, 1));
}

// The walk is 5 units long (3, 4, 5) and no speed is set, so the test also needs the default speed
// to be at least about 1.7 units a second.
TEST_F(PhysicsTest, NavigationAgentStopsOnItsDestination) {
  SceneObject* o = object("Walker", {0, 0, 0});
  auto* agent = o->addComponent<platform::NavigationAgent>();
  agent->setDestination({3, 0, 4});
  engine.runFor(3.0);
  EXPECT_TRUE(agent->arrived());
  EXPECT_NEAR(glm::length(o->transform().position() - Vec3(3, 0, 4)), 0, 1e-5);
  EXPECT_NEAR(agent->remainingDistance(), 0, 1e-5);
}

TEST_F(PhysicsTest, PathFollowAgentStartsFromItsFirstPointEachTimeItIsEnabled) {
  SceneObject* route = object("ExitPath", {0, 0, 0});
  object("A", {0, 0, 4}, route);
  object("B", {4, 0, 4}, route);
  SceneObject* car = object("Car", {0, 0, 0});
  auto* agent = car->addComponent<platform::PathFollowAgent>();
  // Disabled before it has a path, so nothing starts until the path and the speed are set.
  agent->setEnabled(false);
  agent->setPathRoot(route);
  agent->setSpeed(4);
  engine.runFor(1.0);
  EXPECT_EQ(car->transform().position(), Vec3(0, 0, 0));

  agent->setEnabled(true);
  engine.runFor(3.0);
  EXPECT_TRUE(agent->arrived());
  EXPECT_EQ(car->transform().position(), Vec3(4, 0, 4));

  agent->setEnabled(false);
  car->transform().setPosition({0, 0, 0});
  agent->setEnabled(true);
  EXPECT_FALSE(agent->arrived());
  // Half a second at 4 is 2 units towards A, straight along z. Going straight to B would be
  // diagonal and give z 1.41.
  engine.runFor(0.5);
  EXPECT_NEAR(car->transform().position().z, 2, 0.1f);  // heading for A again
}

TEST_F(PhysicsTest, PhysicsSeesWhereAMoverWentInTheSameStep) {
  SceneObject* walker = object("Walker", {0, 0.5f, 0});
  box(walker, {0.5f, 1, 0.5f});
  body(walker, true);
  auto* mover = walker->addComponent<platform::PathMover>();
  mover->setPoints({{10, 0.5f, 0}});
  mover->setSpeed(5);
  SceneObject* zone = object("Zone", {3, 0.5f, 0});
  box(zone, {1, 1, 1}, true);
  ContactLog* zoneLog = listen(zone);
  float enteredAt = -1;
  zoneLog->onEnter = [&](Collider& other) { enteredAt = other.transform().position().x; };
  // The walker moves 0.1 per step; at 2.2 its front is at 2.45, at 2.3 it is at 2.55, past 2.5, so
  // the enter belongs to 2.3.
  step(60);
  // The zone starts at x 2.5 and the walker reaches it with its front (0.25 ahead) at 2.25 + 0.1 per step.
  EXPECT_NEAR(enteredAt, 2.3f, 1e-3);
}

// --- scene files ----------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, SceneFileSetsUpTrafficOnAWaypointRouteIntoAStopZone) {
  // The component types have to be registered before the scene is read, since the scene names them
  // by string.
  platform::registerPlatformTypes(engine.registry());
  const char* scene = R"({"objects": [
    {"name": "Route", "children": [
      {"name": "A", "transform": {"position": [0, 0.5, 4]}},
      {"name": "B", "transform": {"position": [6, 0.5, 4]}}]},
    {"name": "Taxi", "transform": {"position": [0, 0.5, 0]}, "components": [
      {"type": "BoxCollider", "fields": {"size": [1, 1, 2], "center": [0, 0, 0]}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "mass": 800}},
      {"type": "PathMover", "fields": {"waypointRoot": "/Route", "speed": 4, "loop": false}}]},
    {"name": "StopZone", "transform": {"position": [3, 0.5, 4]}, "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1]}}]}
  ]})";
  std::vector<std::string> errors;
  auto build = platform::scenefile::readScene(engine, scene, "traffic.json", errors);
  ASSERT_TRUE(build) << (errors.empty() ? "" : errors.front());
  build(engine);
  SceneObject* zone = engine.findObject("StopZone");
  listen(zone);
  auto* taxi = engine.findObject("Taxi")->getComponent<platform::PathMover>();
  // The route is 4 units to A and 6 to B, 2.5 seconds at speed 4. The zone lies halfway along the
  // second part, so the taxi passes through it before it stops.
  engine.runFor(3.0);
  EXPECT_TRUE(taxi->arrived());
  EXPECT_EQ(taxi->transform().position(), Vec3(6, 0.5f, 4));
  EXPECT_EQ(take(), (Log{"StopZone:enter:Taxi", "StopZone:exit:Taxi"}));
}

}  // namespace
