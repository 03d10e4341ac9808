// The checkpoint navigator of a drivable vehicle: its start, its route of rings, its arrow, and the zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "core/check_point.h"
#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/progress_keys.h"
#include "core/vehicle_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/gameplay_volumes.h"

using namespace platform;
using namespace core;

namespace {

using testing_support::kDuckedVolume;
using testing_support::kGameplayVolume;

// Slack on either side of a delay: a check at the delay minus kFrame must still find the old
// state, one at the delay plus kFrame the new one.
constexpr double kFrame = 1.0 / 60;
// Ring i stands at z = 20 * (i + 1), so five rings stand at 20, 40, 60, 80 and 100. The vehicle is
// 4 long and is never inside two of them at once.
constexpr float kRingSpacing = 20;
const Vec3 kDestination{30, 5, 140};

// A vehicle at the origin facing +z with its arrow in front of it, a route of rings 20 apart along +z
// (each turned a little, so a copied rotation shows), a destination off to the side, and the HUD.
class VehicleHandlerTest : public ::testing::Test {
 protected:
  Engine engine;
  GameHudController* hud = nullptr;
  AudioSource* gameplaySound = nullptr;
  SceneObject* vehicle = nullptr;
  Rigidbody* body = nullptr;
  VehicleController* controller = nullptr;
  SceneObject* arrow = nullptr;
  SceneObject* route = nullptr;
  SceneObject* destination = nullptr;
  // Filled by build() in route order, so a ring's position here is its number. build() only
  // appends: a test that builds again must clear this first, or the indices would point at the
  // rings of the case before.
  std::vector<SceneObject*> rings;
  VehicleHandler* handler = nullptr;

  // Only the HUD is made here. The vehicle and its route come from build(), so handler, vehicle
  // and the rest stay null in a test that does not call it.
  void SetUp() override {
    SceneObject* hudObj = engine.createObject("HUD");
    SceneObject* sound = engine.createObject("GameplaySound", hudObj);
    gameplaySound = sound->addComponent<AudioSource>();
    gameplaySound->setVolume(kGameplayVolume);
    hud = hudObj->addComponent<GameHudController>();
    hud->GameplaySound = sound;
  }

  // The ring at index `noCheckPoint` is tagged and a trigger but has no CheckPoint.
  void build(int ringCount, int noCheckPoint = -1) {
    route = engine.createObject("Route");
    for (int i = 0; i < ringCount; ++i) {
      SceneObject* ring = engine.createObject("Ring" + std::to_string(i), route);
      ring->setTag("checkpoint");
      ring->transform().setPosition({0, 1.5f, kRingSpacing * static_cast<float>(i + 1)});
      ring->transform().setEulerAngles({0, 10.0f * static_cast<float>(i + 1), 0});
      auto* box = ring->addComponent<BoxCollider>();
      box->setTrigger(true);
      box->setSize({8, 3, 1});
      if (i != noCheckPoint) ring->addComponent<CheckPoint>();
      rings.push_back(ring);
    }
    destination = engine.createObject("Destination");
    destination->transform().setPosition(kDestination);
    destination->transform().setEulerAngles({0, 30, 0});

    vehicle = engine.createObject("Dumper");
    vehicle->setTag("Player");
    // Half the box's height of 1.5, which puts its underside at y = 0.
    vehicle->transform().setPosition({0, 0.75f, 0});
    body = vehicle->addComponent<Rigidbody>();
    vehicle->addComponent<BoxCollider>()->setSize({2, 1.5f, 4});
    controller = vehicle->addComponent<VehicleController>();
    arrow = engine.createObject("Arrow", vehicle);
    arrow->transform().setLocalPosition({0, 0, 2});
    handler = vehicle->addComponent<VehicleHandler>();
    // The fields are set after the component is added and before the first tick. Some tests change
    // them in that gap, as the layout cases do with UseCheckPoint, so build() must not tick.
    handler->pointTarget = arrow;
    handler->destination = destination;
    handler->CheckPointsParent = route;
  }

  double now() const { return engine.time().time; }
  // The small allowance absorbs the rounding of many added frame times. Without it a clock a hair
  // short of t would cost one more frame and shift the checks made one frame either side of a
  // delay.
  void runUntil(double t) {
    while (now() < t - 1e-6) engine.tick();
  }
  // Past the arrow's start: the first two rings are up.
  void startRoute() {
    // The handler starts in this tick and its two seconds count from there, so now() is read after
    // it.
    engine.tick();
    runUntil(now() + 2.0 + kFrame);
  }
  // A teleport into the ring; a frame long enough to hold a physics step delivers the contact.
  void driveInto(int ring) {
    // Takes an index into rings. The vehicle keeps its own height of 0.75 instead of the ring's
    // 1.5. Rings jumped over are not touched, which lets a test skip some.
    const Vec3 at = rings[static_cast<size_t>(ring)]->transform().position();
    vehicle->transform().setPosition({at.x, 0.75f, at.z});
    engine.tickFor(Time::kFixedStep);
  }
  // build() does not set PointingDirection; the handler makes it when it starts, so this may be
  // called only after the first tick.
  Vec3 marker() const { return handler->PointingDirection->transform().position(); }
  Vec3 ringAt(int i) const { return rings[static_cast<size_t>(i)]->transform().position(); }
  std::vector<int> shown() const {
    std::vector<int> out;
    for (size_t i = 0; i < rings.size(); ++i)
      if (rings[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  static int coins() { return prefs().getInt(keys::TotalCoins); }
  // An exact comparison: a volume on its way down or up again does not count as ducked.
  bool voiceDucked() const { return gameplaySound->volume == kDuckedVolume; }
};

using Shown = std::vector<int>;

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(glm::length(actual - expected), 0, 1e-3) << what << " at (" << actual.x << ", " << actual.y << ", "
                                                       << actual.z << ")";
}

TEST_F(VehicleHandlerTest, RouteDrivenInOrderPaysEachRingAndLeadsTheArrowToTheDestination) {
  build(5);
  controller->setInputs(1, 0, 0);  // straight down the route, through the rings as the engine meets them
  std::vector<Vec3> targets;
  std::vector<int> coinSteps;
  std::vector<Shown> shownAtPayment;
  engine.tick();
  // Where the marker was made, before the arrow's start moves it. The first change is measured
  // against it, so the move onto ring 0 is recorded as a target too.
  const Vec3 created = marker();
  while (now() < 12.0) {
    engine.tick();
    if (marker() != (targets.empty() ? created : targets.back())) targets.push_back(marker());
    // The coins and the rings shown are taken in the same frame, so entry k of both lists belongs
    // to payment k. A second payment for one ring would show as an extra step.
    if (coins() != (coinSteps.empty() ? 0 : coinSteps.back())) {
      coinSteps.push_back(coins());
      shownAtPayment.push_back(shown());
    }
  }
  ASSERT_GT(vehicle->transform().position().z, ringAt(4).z + 5) << "the vehicle drove through every ring";
  // Five rings give five targets, but the last is not ring 4: passing ring 3 already hands the
  // arrow on to the destination. The count is asserted because the entries are read by index
  // below.
  ASSERT_EQ(targets.size(), 5u);
  for (int i = 0; i < 4; ++i) expectNear(targets[static_cast<size_t>(i)], ringAt(i), "arrow target");
  expectNear(targets[4], kDestination, "arrow target once ring 3 is passed");
  EXPECT_EQ(coinSteps, (std::vector<int>{30, 60, 90, 120, 150}));
  // Passing ring k leaves k + 1 and k + 2 up, as far as the route goes: after ring 2 these are 3
  // and 4, after ring 3 only 4, after ring 4 none.
  EXPECT_EQ(shownAtPayment, (std::vector<Shown>{{1, 2}, {2, 3}, {3, 4}, {4}, {}}))
      << "two rings at a time; the last stays until driven through";
  EXPECT_EQ(handler->Index, 4);
  EXPECT_EQ(math::angle(handler->PointingDirection->transform().rotation(), destination->transform().rotation()), 0)
      << "the destination gives the marker its rotation too";

  // The arrow turns to the marker from the vehicle's own height, so it stays level.
  const Vec3 from = arrow->transform().position();
  const Vec3 toMarker = glm::normalize(Vec3{kDestination.x - from.x, 0, kDestination.z - from.z});
  expectNear(arrow->transform().forward(), toMarker, "arrow forward");
}

TEST_F(VehicleHandlerTest, RouteLayoutAndArrowStartTwoSecondsAfterTheVehicleStarts) {
  struct Case {
    const char* name;
    int rings;
    bool useCheckPoint;
    bool withParent;
    Shown shownAfter;
    int index;
    int markerRing;  // -1: the destination; -2: left where it was made
    bool arrowShown;
  };
  // Index is the furthest ring shown: 1 of five, or 0 for a single ring. Without a route the
  // marker goes straight to the destination. With UseCheckPoint off the rings are still listed and
  // numbered, but none is shown, the marker stays put and the arrow is hidden.
  const Case cases[] = {
      {"five rings", 5, true, true, {0, 1}, 1, 0, true},
      {"one ring", 1, true, true, {0}, 0, 0, true},
      {"no route", 0, true, false, {}, 0, -1, true},
      {"arrow not used", 5, false, true, {}, 0, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rings.clear();
    build(c.rings);
    handler->UseCheckPoint = c.useCheckPoint;
    if (!c.withParent) handler->CheckPointsParent = nullptr;
    engine.tick();
    const double started = now();
    ASSERT_TRUE(handler->PointingDirection);
    const Vec3 made = marker();
    EXPECT_EQ(handler->temp, c.rings);
    ASSERT_EQ(handler->Checkpoints.size(), static_cast<size_t>(c.rings));
    for (int i = 0; i < c.rings; ++i) {
      EXPECT_EQ(handler->Checkpoints[static_cast<size_t>(i)].get(), rings[static_cast<size_t>(i)]);
      // build() gives the rings no numbers, so this one follows from the order of the route's
      // children.
      EXPECT_EQ(rings[static_cast<size_t>(i)]->getComponent<CheckPoint>()->CheckPointNo, i);
    }
    runUntil(started + 2.0 - kFrame);
    EXPECT_EQ(shown(), Shown{}) << "the whole route is hidden until the arrow starts";
    // Holds for the unused arrow as well: it is hidden when the two seconds are over, not at the
    // start.
    EXPECT_TRUE(arrow->activeSelf());
    runUntil(started + 2.0 + kFrame);
    EXPECT_EQ(shown(), c.shownAfter);
    EXPECT_EQ(handler->Index, c.index);
    EXPECT_EQ(arrow->activeSelf(), c.arrowShown);
    if (c.markerRing >= 0) {
      expectNear(marker(), ringAt(c.markerRing), "marker");
      EXPECT_EQ(math::angle(handler->PointingDirection->transform().rotation(),
                            rings[static_cast<size_t>(c.markerRing)]->transform().rotation()),
                0);
    } else {
      expectNear(marker(), c.markerRing == -1 ? kDestination : made, "marker");
    }
    // The next case builds the same objects at the same places, so none of these may stay. The
    // marker is listed by itself because the handler made it, not build().
    for (SceneObject* o : {vehicle, route, destination, handler->PointingDirection.get()}) engine.destroy(o);
    engine.tick();
  }
}

TEST_F(VehicleHandlerTest, StartPointPlacesTheVehicleWhateverItsBody) {
  // The same placement is tried with a live body, one switched off and none at all. Each body is
  // made kinematic first, so finding it free afterwards is the handler's work and not a default.
  enum class BodyState { Live, Disabled, None };
  for (BodyState state : {BodyState::Live, BodyState::Disabled, BodyState::None}) {
    SCOPED_TRACE(static_cast<int>(state));
    SceneObject* start = engine.createObject("StartPoint");
    start->transform().setPosition({5, 0.75f, -3});
    start->transform().setEulerAngles({0, 90, 0});
    SceneObject* car = engine.createObject("Car");
    Rigidbody* rb = state == BodyState::None ? nullptr : car->addComponent<Rigidbody>();
    if (rb) rb->setKinematic(true);
    if (state == BodyState::Disabled) rb->setEnabled(false);
    car->addComponent<BoxCollider>();
    auto* h = car->addComponent<VehicleHandler>();
    h->pointTarget = engine.createObject("Arrow", car);
    h->startPosition = start;
    // Checked before any tick: with a live body, adding the handler is enough to free it. The
    // disabled body is looked at only after the first tick.
    if (rb && state == BodyState::Live) {
      EXPECT_FALSE(rb->isKinematic()) << "enabling frees the body";
    }
    engine.tick();
    expectNear(car->transform().position(), {5, 0.75f, -3}, "vehicle");
    // A yaw of 90 degrees turns forward from +z to +x.
    expectNear(car->transform().forward(), math::kRight, "facing");
    if (rb) {
      EXPECT_FALSE(rb->isKinematic());
    }
    // The pose must also hold once physics steps run; one given to the transform but not to the
    // body could be lost there.
    engine.runFor(0.1);
    expectNear(car->transform().position(), {5, 0.75f, -3}, "vehicle after some steps");
    for (SceneObject* o : {start, car, h->PointingDirection.get()}) engine.destroy(o);
    engine.tick();
  }
}

TEST_F(VehicleHandlerTest, ControlsSoundAndEffectFollowTheirDelays) {
  // The handler is never given the panel. It shares only this asset with the input manager, as
  // inputControls on one side and carLevel on the other, so showing the panel proves that the
  // request went through the channel.
  auto* carChannel = engine.assets().create<InputScritableObject>("Input_Car");
  SceneObject* carPanel = engine.createObject("CarControls");
  carPanel->setActive(false);
  {
    Engine::WakeBatch batch(engine);
    auto* inputs = engine.createObject("Inputs")->addComponent<InputControllerManager>();
    inputs->carControlls = carPanel;
    inputs->carLevel = carChannel;
  }
  build(3);
  auto* clip = engine.assets().create<AudioClip>("CheckpointChime");
  SceneObject* effect = engine.createObject("Sparkles");
  effect->setActive(false);
  handler->CheckPointSound = clip;
  handler->Partical = effect;
  handler->EnableControls = true;
  handler->inputControls = carChannel;

  engine.tick();
  const double started = now();
  // The test adds no AudioSource to the vehicle: the handler makes one at its start, on the
  // vehicle itself, and gives it the chime.
  ASSERT_TRUE(handler->AudioSource);
  EXPECT_EQ(handler->AudioSource->clip.get(), clip);
  EXPECT_EQ(&handler->AudioSource->object(), vehicle);
  runUntil(started + 2.5 - kFrame);
  EXPECT_FALSE(carPanel->activeSelf());
  runUntil(started + 2.5 + kFrame);
  EXPECT_TRUE(carPanel->activeSelf()) << "the driving controls 2.5 s after the start";

  // Ring 0 has been up since 2 s, so it can be met now. The effect's 2.5 s count from this
  // contact, not from the vehicle's start.
  driveInto(0);
  const double passed = now();
  EXPECT_TRUE(handler->AudioSource->isPlaying());
  EXPECT_TRUE(effect->activeSelf());
  runUntil(passed + 2.5 - kFrame);
  EXPECT_TRUE(effect->activeSelf());
  runUntil(passed + 2.5 + kFrame);
  EXPECT_FALSE(effect->activeSelf()) << "the effect shows for 2.5 s";
}

TEST_F(VehicleHandlerTest, PassingTheFurthestShownRingFirstLeavesEverythingBeforeItBehind) {
  build(5);
  startRoute();
  // Ring 0 is skipped. Passing ring 1 brings Index to 1 + 2 = 3 and the marker to ring 2. Ring 0
  // is hidden without paying, so the total is a single 30.
  driveInto(1);
  EXPECT_EQ(coins(), 30);
  EXPECT_EQ(shown(), (Shown{2, 3}));
  EXPECT_EQ(handler->Index, 3);
  expectNear(marker(), ringAt(2), "marker");
  EXPECT_EQ(math::angle(handler->PointingDirection->transform().rotation(), rings[0]->transform().rotation()), 0)
      << "a skip moves the marker, it does not turn it";

  driveInto(2);
  EXPECT_EQ(shown(), (Shown{3, 4}));
  expectNear(marker(), ringAt(3), "marker");
  EXPECT_EQ(coins(), 60);
}

TEST_F(VehicleHandlerTest, RingNumbersOutsideTheNextOnesLeaveTheRouteAloneOrEndIt) {
  struct Case {
    const char* name;
    std::vector<int> passed;
    int index;
    Shown shownAfter;
    int markerRing;  // -1: the destination
  };
  // Each case begins with Index 1 and rings 0 and 1 up. Passing 1 gives Index 3, and the 0 after
  // it is ignored. 4 is the last of five, so the rest of the route is dropped. 9 lies beyond the
  // route and leaves the beginning as it was.
  const Case cases[] = {
      {"an older ring changes nothing", {1, 0}, 3, {2, 3}, 2},
      {"the last ring ahead of the route ends it", {4}, 4, {}, -1},
      {"a ring of another route is ignored", {9}, 1, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rings.clear();
    build(5);
    startRoute();
    // The handler is called directly, since driving could not produce these: ring 4 is still
    // hidden and no ring has the number 9.
    for (int value : c.passed) handler->GetCheckPoint(value);
    EXPECT_EQ(handler->Index, c.index);
    EXPECT_EQ(shown(), c.shownAfter);
    expectNear(marker(), c.markerRing < 0 ? kDestination : ringAt(c.markerRing), "marker");
    for (SceneObject* o : {vehicle, route, destination, handler->PointingDirection.get()}) engine.destroy(o);
    engine.tick();
  }
}

TEST_F(VehicleHandlerTest, SingleRingLeadsStraightToTheDestination) {
  build(1);
  startRoute();
  EXPECT_EQ(shown(), Shown{0});
  driveInto(0);
  EXPECT_EQ(coins(), 30);
  EXPECT_EQ(shown(), Shown{});
  expectNear(marker(), kDestination, "marker");
}

TEST_F(VehicleHandlerTest, EncouragementAfterRingsThatLeaveAnOddIndexUpToEleven) {
  build(14);
  startRoute();
  std::vector<int> voicedAfter;
  for (int ring = 0; ring < 14; ++ring) {
    driveInto(ring);
    const double passed = now();
    // The encouragement is seen through the ducked music, sampled just before and just after 0.3
    // s.
    runUntil(passed + 0.3 - kFrame);
    EXPECT_FALSE(voiceDucked()) << "not before 0.3 s, ring " << ring;
    runUntil(passed + 0.3 + kFrame);
    if (voiceDucked()) voicedAfter.push_back(ring);
    runUntil(passed + 2.0);  // the voice is over and the music back up
    // A voice still on here would be counted for the next ring, so the test stops instead of
    // building a false list.
    ASSERT_FALSE(voiceDucked());
  }
  // Passing ring k leaves Index k + 2 until the end of the route (13): odd for 1, 3, ... and past 11 after 9.
  EXPECT_EQ(voicedAfter, (std::vector<int>{1, 3, 5, 7, 9}));
  // Rings 11, 12 and 13 all leave 13, where the index stops. It is odd but above eleven, so these
  // three stay silent.
  EXPECT_EQ(handler->Index, 13);
}

TEST_F(VehicleHandlerTest, RingWithoutCheckPointIsListedAndPaysButDoesNotAdvanceTheRoute) {
  build(3, 1);
  engine.tick();
  EXPECT_EQ(engine.log().count("Checkpoint value not Assign"), 1u);
  ASSERT_EQ(handler->Checkpoints.size(), 3u);
  EXPECT_EQ(handler->Checkpoints[1].get(), rings[1]);
  runUntil(now() + 2.0 + kFrame);
  driveInto(0);
  EXPECT_EQ(shown(), (Shown{1, 2}));
  EXPECT_EQ(math::angle(handler->PointingDirection->transform().rotation(), rings[0]->transform().rotation()), 0)
      << "the next ring moves the marker, it does not turn it";
  // Payment goes by the ring's tag, progress by its CheckPoint. Ring 1 has only the tag: the coins
  // go from 30 to 60 and the ring disappears, but Index stays at 2 and the marker where it was.
  driveInto(1);
  EXPECT_EQ(coins(), 60);
  EXPECT_EQ(shown(), Shown{2});
  EXPECT_EQ(handler->Index, 2);
  expectNear(marker(), ringAt(1), "marker");
}

// Each case is a scene of its own, so the HUD is there only where the case says.
TEST(VehicleHandlerZonesTest, ByTagTheyFailTheLevelFreezeTheVehicleOrPayWhenThereIsAHud) {
  struct Case {
    const char* name;
    const char* tag;
    bool withHud;
    // Null where no message is expected; the log is then not looked at.
    const char* logged;
    bool frozen;
    int coins;
  };
  const Case cases[] = {
      {"fail zone", "Fail", true, "cas_LevelFailed", false, 0},
      {"fail zone without a HUD", "Fail", false, "No GameHudController in the scene: the level is not failed",
       false, 0},
      {"parking zone", "parking", true, nullptr, true, 0},
      {"checkpoint", "checkpoint", true, nullptr, false, 30},
      {"checkpoint without a HUD", "checkpoint", false,
       "No GameHudController in the scene: no coins for the checkpoint", false, 0},
      {"untagged", "Untagged", true, nullptr, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case also has to bring a new store: one case ends with 30 coins and
    // the next expects 0.
    Engine engine;
    if (c.withHud) engine.createObject("HUD")->addComponent<GameHudController>();
    SceneObject* car = engine.createObject("Car");
    car->transform().setPosition({0, 0.75f, 0});
    auto* rb = car->addComponent<Rigidbody>();
    car->addComponent<BoxCollider>()->setSize({2, 1.5f, 4});
    auto* drive = car->addComponent<VehicleController>();
    car->addComponent<VehicleHandler>()->pointTarget = engine.createObject("Arrow", car);
    // 2 deep at z = 15: the car's nose (2 ahead of its centre) meets it with the centre at z = 12.
    SceneObject* zone = engine.createObject("Zone");
    zone->setTag(c.tag);
    zone->transform().setPosition({0, 1, 15});
    auto* box = zone->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize({10, 2, 2});
    drive->setInputs(1, 0, 0);
    engine.runFor(3.0);
    if (c.logged) {
      EXPECT_TRUE(engine.log().contains(c.logged));
    }
    EXPECT_EQ(rb->isKinematic(), c.frozen);
    const float z = car->transform().position().z;
    if (c.frozen) {
      EXPECT_NEAR(z, 12, 0.5f) << "stopped dead where it met the zone";
      engine.runFor(1.0);
      EXPECT_EQ(car->transform().position().z, z) << "and stays, throttle held";
    } else {
      // The zone ends at z = 16 and the car's tail is 2 behind its centre, so beyond 20 the whole
      // car has left it.
      EXPECT_GT(z, 20) << "drove on";
    }
    EXPECT_EQ(prefs().getInt(keys::TotalCoins), c.coins);
  }
}

// Two zones side by side, as the river's boxes meet at the gangway: the vehicle fails once, and once put
// back by CONTINUE it is failed again by the next zone it drives into.
TEST(VehicleHandlerZonesTest, OverlappingFailZonesFailTheLevelOnceUntilContinued) {
  Engine engine;
  auto* hud = engine.createObject("HUD")->addComponent<GameHudController>();
  SceneObject* car = engine.createObject("Car");
  car->transform().setPosition({0, 0.75f, 0});
  car->addComponent<Rigidbody>();
  car->addComponent<BoxCollider>()->setSize({2, 1.5f, 4});
  auto* drive = car->addComponent<VehicleController>();
  car->addComponent<VehicleHandler>()->pointTarget = engine.createObject("Arrow", car);
  // The boxes are 3 wide, one covering x from -3 to 0 and the other from 0 to 3. The car is 2 wide
  // and centred on x = 0, so it enters both together.
  for (float x : {-1.5f, 1.5f}) {
    SceneObject* zone = engine.createObject("Zone");
    zone->setTag("Fail");
    zone->transform().setPosition({x, 1, 15});
    auto* box = zone->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize({3, 2, 2});
  }
  // Counts over the engine's whole log, not since the last call, so the second failure reads as 2.
  const auto failures = [&] {
    int n = 0;
    for (const auto& line : engine.log().captured()) n += line.text == "cas_LevelFailed";
    return n;
  };
  drive->setInputs(1, 0, 0);
  engine.runFor(3.0);
  EXPECT_EQ(failures(), 1);
  hud->ContinueAfterFail();
  EXPECT_NEAR(car->transform().position().z, 0, 0.01f) << "back at its start";
  // The throttle is still held, so the car sets off again from z = 0 and meets the same zones
  // within the same 3 s.
  engine.runFor(3.0);
  EXPECT_EQ(failures(), 2);
}

// The navigator as a scene file sets it up: fields by name, the route and the zones as scene data.
TEST(VehicleHandlerSceneTest, VehicleFromASceneFileDrivesItsRouteIntoTheParkingZone) {
  Engine engine;
  // The scene file names its components by type, so the platform's and the game's types must both
  // be registered before it is loaded.
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  ASSERT_TRUE(engine.loadSceneNow(ROADCREW_SOURCE_DIR "/tests/fixtures/core/checkpoint_route.json"))
      << engine.log().captured().back().text;
  SceneObject* dumper = engine.findObject("Dumper");
  engine.tick();
  expectNear(dumper->transform().position(), {0, 0.75f, -10}, "vehicle at its start point");
  expectNear(dumper->transform().forward(), math::kForward, "facing the start point's way");
  engine.runFor(2.1);
  EXPECT_TRUE(engine.findObject("Route/Ring0"));
  EXPECT_TRUE(engine.findObject("Route/Ring1"));

  dumper->getComponent<VehicleController>()->setInputs(1, 0, 0);
  engine.runFor(8);
  EXPECT_EQ(prefs().getInt(keys::TotalCoins), 60);
  EXPECT_TRUE(dumper->getComponent<Rigidbody>()->isKinematic());
  // The zone's centre is at 50, its near face 1 before that and the car's nose 2 ahead of its own
  // centre, which gives 47.
  EXPECT_NEAR(dumper->transform().position().z, 50 - 1 - 2, 0.5f) << "frozen where it met the parking zone";
  const auto* handler = dumper->getComponent<VehicleHandler>();
  expectNear(handler->PointingDirection->transform().position(), {0, 1, 50}, "marker on the destination");
}

TEST(VehicleHandlerSceneTest, HandlerWithoutItsArrowIsASceneError) {
  Engine engine;
  registerPlatformTypes(engine.registry());
  app::registerGameTypes(engine.registry());
  std::vector<std::string> errors;
  scenefile::readScene(engine, R"({"objects": [{"name": "Car", "components": [{"type": "VehicleHandler"}]}]})",
                       "car.json", errors);
  // The reader reports through the list, and errors[0] is read next, so the count is asserted
  // first. The message must name the file, the place in it and the missing field.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("car.json: /objects/0/components/0: required field 'pointTarget' of VehicleHandler"),
            std::string::npos)
      << errors[0];
}

}  // namespace
