// The town's traffic and people as shipped in the gameplay scenes: the layout the level picks shows or
// hides them, the cars drive their loops with their wheels turning, and every mover keeps to the streets
// and pavements away from the ground the levels work on; a machine in front of a car halts it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "core/progress_keys.h"
#include "core/vehicle_handler.h"
#include "platform/engine/engine.h"
#include "platform/math/math.h"
#include "platform/physics/path_mover.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "platform/store/kv_store.h"
#include "support/gameplay_level.h"
#include "support/temp_dir.h"
#include "world/check_points_images.h"
#include "world/object_rotation.h"

using namespace platform;

namespace {

// Loads the shipped gameplay scenes and checks what moves in them and how far their cameras draw.
// The TownAmbience fixture serves the traffic and people tests, while ShippedScene serves the
// others and also finds the gameplay camera. Both store the mode and level before loading, because
// the scene's layout follows from them. Movement tests run the engine in short stretches and
// compare sampled positions with road bands and work rectangles written here as plain numbers, so
// a change to the town's plan must be repeated here.
struct AmbienceCase {
  const char* scene;
  int mode;
  int level;
  bool trafficShown;
  bool peopleShown;
};

// Level 7 hides both groups and level 8 hides only the traffic, so the car tests skip both rows
// while the people tests skip only level 7.
const AmbienceCase kCases[] = {
    {"city__", 0, 0, true, true},
    {"city__", 0, 3, true, true},
    {"city__", 0, 5, true, true},
    {"city__", 0, 7, false, false},
    {"city__", 0, 8, false, true},
    {"city__", 0, 10, true, true},
    {"city_TransportMode", 4, 0, true, true},
};

void PrintTo(const AmbienceCase& c, std::ostream* os) { *os << c.scene << " level " << c.level; }

// The town's roads (14 wide) and the ground its levels use, from the town's plan.
bool onARoad(Vec3 p) {
  const float half = 7.0f;
  for (float x : {0.0f, 110.0f})
    if (std::abs(p.x - x) <= half) return true;
  for (float z : {-110.0f, 20.0f, 130.0f})
    if (std::abs(p.z - z) <= half) return true;
  return false;
}
// The transport mode works one block north of the road mode (Street 3 for Street 2), its machines
// brought up the avenues from the depot.
bool onWorkGround(Vec3 p, int mode) {
  struct Area { float x0, z0, x1, z1; };
  const Area areas[] = {{60, 26, 100, 50}, {7, 62, 103, 86}, {130, 27, 170, 55}, {40, -10, 88, 7},
                        {-7, -230, 7, 20}, {103, 20, 117, 86}};  // and the avenue stretches machines drive
  const float north = mode == 4 ? 110.0f : 0.0f;
  for (const Area& a : areas)
    if (p.x >= a.x0 && p.x <= a.x1 && p.z >= a.z0 + north && p.z <= a.z1 + north) return true;
  if (mode != 4) return false;
  // The rigs' rides: Avenue 1 from the depot, Avenue 2 from Street 2 north, Street 2 east of Avenue 2.
  return (std::abs(p.x) <= 7 && p.z >= -230 && p.z <= 200) || (std::abs(p.x - 110) <= 7 && p.z >= -37) ||
         (std::abs(p.z - 20) <= 7 && p.x >= 103);
}

class TownAmbience : public ::testing::TestWithParam<AmbienceCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::openGameplayLevel(engine, data.path(), GetParam().scene, GetParam().mode, GetParam().level));
  }

  // Returns direct children only. A missing group records a failure and gives an empty list, so a
  // caller's loop does nothing but the test still fails.
  std::vector<SceneObject*> children(const std::string& path) const {
    std::vector<SceneObject*> out;
    SceneObject* group = engine.findObject(path);
    if (!group) ADD_FAILURE() << "no " << path;
    else
      for (Transform* child : group->transform().children()) out.push_back(&child->object());
    return out;
  }

  // The machine the level hands the player.
  SceneObject* playersMachine() {
    // Takes the first body that is both tagged and active in the hierarchy, so a machine that is
    // switched off is passed over. The result is null after a recorded failure, and the caller has
    // to assert it before use.
    for (Rigidbody* body : engine.findObjectsOfType<Rigidbody>())
      if (body->object().compareTag("Player") && body->object().activeInHierarchy()) return &body->object();
    ADD_FAILURE() << "no machine tagged Player";
    return nullptr;
  }

  // Declared before the engine, so it is destroyed after it and the directory outlasts whatever
  // the engine does while shutting down.
  testing_support::TempDir data{"roadcrew-town-ambience"};
  Engine engine;
};

TEST_P(TownAmbience, TheLevelsLayoutShowsOrHidesTrafficAndPeople) {
  const std::vector<SceneObject*> traffic = children("Ambience/Traffic");
  const std::vector<SceneObject*> people = children("Ambience/People");
  // Without these two checks an empty group would let the loops below pass having compared
  // nothing.
  ASSERT_FALSE(traffic.empty());
  ASSERT_FALSE(people.empty());
  // activeInHierarchy also takes the parents into account, so hiding the whole group counts the
  // same as hiding each item. For people the check is on the Walker child, not on the entry that
  // holds it.
  for (SceneObject* item : traffic) EXPECT_EQ(item->activeInHierarchy(), GetParam().trafficShown) << item->name();
  for (SceneObject* person : people)
    EXPECT_EQ(person->find("Walker")->activeInHierarchy(), GetParam().peopleShown) << person->name();
}

TEST_P(TownAmbience, ShownCarsDriveWithTurningWheelsAndKeepToTheStreetsOffTheWork) {
  if (!GetParam().trafficShown) GTEST_SKIP() << "no traffic at this level";
  for (SceneObject* item : children("Ambience/Traffic")) {
    SCOPED_TRACE(item->name());
    SceneObject* car = item->find("Car");
    SceneObject* wheel = item->find("Car/WheelFL");
    ASSERT_TRUE(car && wheel);
    Vec3 last = car->transform().position();
    const Quat wheelBefore = wheel->transform().localRotation();
    float travelled = 0;
    for (int s = 0; s < 30; ++s) {
      engine.runFor(1);
      const Vec3 p = car->transform().position();
      travelled += glm::length(p - last);
      last = p;
      EXPECT_TRUE(onARoad(p)) << p.x << ", " << p.z;
      EXPECT_FALSE(onWorkGround(p, GetParam().mode)) << p.x << ", " << p.z;
    }
    EXPECT_GT(travelled, 100.0f) << "a car drives on at town speed";
    EXPECT_LT(std::abs(glm::dot(wheel->transform().localRotation(), wheelBefore)), 0.999f) << "the wheels turn";
  }
}

// The machine is put down just ahead of each car's nose in turn, then taken far away again.
TEST_P(TownAmbience, ACarHaltsWithStillWheelsWhileTheMachineIsInFrontAndDrivesOnWhenItLeaves) {
  if (!GetParam().trafficShown) GTEST_SKIP() << "no traffic at this level";
  SceneObject* machine = playersMachine();
  ASSERT_TRUE(machine);
  // Read once, before the first move, so that the machine can be returned to the same spot after
  // each car.
  const Vec3 home = machine->transform().position();
  for (SceneObject* item : children("Ambience/Traffic")) {
    SCOPED_TRACE(item->name());
    SceneObject* car = item->find("Car");
    SceneObject* wheel = item->find("Car/WheelFL");
    ASSERT_TRUE(car && wheel);
    // A reference to the live transform: at.position() gives the car's place at the moment of the
    // call, so halted below has to be a copy.
    const Transform& at = car->transform();
    // The machine takes the car's x and z but keeps its own height, then moves 5 units along the
    // car's forward direction.
    machine->transform().setPosition(Vec3{at.position().x, home.y, at.position().z} + at.forward() * 5.0f);
    // The halt needs engine time to take effect; the position and wheel rotation are taken as the
    // baseline only once the mover reports it is paused.
    engine.runFor(0.5);
    ASSERT_TRUE(car->getComponent<PathMover>()->isPaused());
    const Vec3 halted = at.position();
    const Quat wheelHalted = wheel->transform().localRotation();
    engine.runFor(2);
    EXPECT_LT(glm::length(at.position() - halted), 0.01f) << "the car stands";
    // Above 0.9999 allows less than about 1.6 degrees of turn over the two seconds, a tighter
    // limit than the one used to show that wheels roll.
    EXPECT_GT(std::abs(glm::dot(wheel->transform().localRotation(), wheelHalted)), 0.9999f) << "its wheels stand";

    // Moving the machine home both releases this car and clears the road before the next car is
    // tried.
    machine->transform().setPosition(home);
    engine.runFor(2);
    EXPECT_FALSE(car->getComponent<PathMover>()->isPaused());
    EXPECT_GT(glm::length(at.position() - halted), 5.0f) << "the car drives on";
    EXPECT_LT(std::abs(glm::dot(wheel->transform().localRotation(), wheelHalted)), 0.999f) << "its wheels roll";
  }
}

// All of them in the same stretch of time: the commuter walks only until it gets where it is going.
TEST_P(TownAmbience, PeopleWalkThePavementsOffTheRoads) {
  if (!GetParam().peopleShown) GTEST_SKIP() << "no people at this level";
  std::vector<SceneObject*> walkers;
  for (SceneObject* person : children("Ambience/People")) walkers.push_back(person->find("Walker"));
  ASSERT_FALSE(walkers.empty());
  std::vector<Vec3> last;
  for (SceneObject* walker : walkers) {
    ASSERT_TRUE(walker);
    last.push_back(walker->transform().position());
  }
  std::vector<float> walked(walkers.size(), 0.0f);
  for (int s = 0; s < 20; ++s) {
    engine.runFor(1);
    for (size_t i = 0; i < walkers.size(); ++i) {
      const Vec3 p = walkers[i]->transform().position();
      walked[i] += glm::length(p - last[i]);
      last[i] = p;
      EXPECT_FALSE(onARoad(p)) << walkers[i]->parentObject()->name() << " at " << p.x << ", " << p.z;
      EXPECT_FALSE(onWorkGround(p, GetParam().mode)) << walkers[i]->parentObject()->name() << " at " << p.x << ", " << p.z;
    }
  }
  for (size_t i = 0; i < walkers.size(); ++i)
    EXPECT_GT(walked[i], 10.0f) << walkers[i]->parentObject()->name() << " walks on";
}

// The walker who pushes a hand cart: its wheels roll at the pace the walker walks (their turn over the
// distance walked is one over the radius of the tyre they draw).
TEST_P(TownAmbience, TheHandCartsWheelsRollAtItsPushersPace) {
  if (!GetParam().peopleShown) GTEST_SKIP() << "no people at this level";
  SceneObject* walker = engine.findObject("Ambience/People/Walker3/Walker");
  ASSERT_TRUE(walker);
  SceneObject* cart = walker->find("Cart");
  ASSERT_TRUE(cart);
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Gives the wheel's turn about its x axis as the direction its local up now points in the y-z
  // plane: 0 when upright, and a quarter turn, about 1.57, when up has swung to +z. The result
  // stays within -pi to pi, so it jumps once per revolution.
  auto angle = [](const SceneObject& w) {
    const Vec3 top = w.transform().localRotation() * math::kUp;
    return std::atan2(top.z, top.y);
  };
  std::vector<float> last, turned(std::size(names), 0.0f);
  for (const char* n : names) {
    ASSERT_TRUE(cart->find(n)) << n;
    last.push_back(angle(*cart->find(n)));
  }
  // Half the tyre's drawn width, read from the scene so that the check follows the model if the
  // tyre is resized.
  const float radius = cart->find("WheelFL/Tyre")->transform().localScale().x / 2;
  Vec3 at = walker->transform().position();
  float walked = 0;
  for (int step = 0; step < 100; ++step) {
    // Steps are short so that a wheel turns less than half a revolution between readings; beyond
    // that the correction below would choose the wrong direction.
    engine.runFor(0.05f);
    walked += glm::length(walker->transform().position() - at);
    at = walker->transform().position();
    for (size_t i = 0; i < std::size(names); ++i) {
      const float now = angle(*cart->find(names[i]));
      float d = now - last[i];
      // Undoes the jump at half a turn. Going from 3.1 to -3.1 gives d = -6.2, and adding 2 pi
      // makes it about 0.08, the small forward step really taken.
      if (d > std::numbers::pi_v<float>) d -= 2 * std::numbers::pi_v<float>;
      if (d < -std::numbers::pi_v<float>) d += 2 * std::numbers::pi_v<float>;
      turned[i] += d;
      last[i] = now;
    }
  }
  // Also keeps the division below away from zero.
  ASSERT_GT(walked, 5.0f);
  // Turn times radius is the length of tyre rolled out, so the ratio to the distance walked is 1
  // without slip. The sign counts too: wheels rolling backwards give about -1 and fail.
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_NEAR(turned[i] * radius / walked, 1.0f, 0.05f) << names[i] << ": tops forwards, no slip";
}

// Test names have to be unique and made of letters, digits and underscores. Two rows with the same
// scene and level but different modes would clash, as the mode is not part of the name.
INSTANTIATE_TEST_SUITE_P(Scenes, TownAmbience, ::testing::ValuesIn(kCases), [](const auto& info) {
  return std::string(info.param.scene) + "_level" + std::to_string(info.param.level);
});

}  // namespace

namespace {

// How far the gameplay camera draws each render layer: the town's people and cars sit on culled layers.
struct CullCase {
  const char* scene;
  int layer;
  float distance;
};

// Layers 0 and 13 are expected at 600, well beyond the rows for layers 8 to 12, so the table also
// pins layers that must not be cut short.
const CullCase kCullCases[] = {
    {"city__", 8, 50},   {"city__", 9, 100},  {"city__", 10, 50},
    {"city__", 11, 150}, {"city__", 12, 220}, {"city__", 0, 600},
    {"city__", 13, 600}, {"city_TransportMode", 8, 50}, {"city_TransportMode", 12, 220},
};

void PrintTo(const CullCase& c, std::ostream* os) { *os << c.scene << " layer " << c.layer; }

// A gameplay scene as shipped at a mode's level, its first frame run, and its gameplay camera.
struct ShippedScene {
  // Repeats the fixture's loading order but runs a single frame, so tests that need the level
  // further along run the engine themselves. Fatal assertions cannot be used in a constructor, so
  // failures are only recorded and construction goes on; a test that uses camera must assert it
  // first.
  explicit ShippedScene(const char* scene, int mode = 0, int level = 0) {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
    engine.module<RunSettings>().dataDir = data.path();
    prefs().setInt(core::keys::SelectedMode, mode);
    prefs().setInt(core::keys::CurrentLevel, level);
    if (!engine.loadSceneNow(scene)) ADD_FAILURE() << engine.log().captured().back().text;
    engine.tick();
    if (SceneObject* o = engine.findObject("VehicleCamera")) camera = o->getComponent<Camera>();
    if (!camera) ADD_FAILURE() << "no VehicleCamera with a Camera";
  }

  testing_support::TempDir data{"roadcrew-camera-culling"};
  // Declared after data so that it is destroyed first, and before camera, which points to a
  // component the engine holds and is valid only while this object lives.
  Engine engine;
  Camera* camera = nullptr;
};

class GameplayCameraCulling : public ::testing::TestWithParam<CullCase> {};

TEST_P(GameplayCameraCulling, DrawsTheLayerToItsDistance) {
  ShippedScene s(GetParam().scene);
  ASSERT_TRUE(s.camera);
  EXPECT_FLOAT_EQ(s.camera->cullDistance(GetParam().layer), GetParam().distance);
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameplayCameraCulling, ::testing::ValuesIn(kCullCases), [](const auto& info) {
  return std::string(info.param.scene) + "_layer" + std::to_string(info.param.layer);
});

}  // namespace

namespace {

class TownProps : public ::testing::TestWithParam<const char*> {};

// Everything the people and the cars show is culled before the gameplay camera's far plane.
TEST_P(TownProps, ThePeopleAndCarsAreOnCulledLayers) {
  ShippedScene s(GetParam());
  ASSERT_TRUE(s.camera);
  // The list works as a stack for walking both groups, and starts with their roots.
  std::vector<SceneObject*> open = {s.engine.findObject("Ambience/Traffic"), s.engine.findObject("Ambience/People")};
  ASSERT_TRUE(open[0] && open[1]);
  int meshes = 0;
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    // Children are queued before the mesh check, so a plain grouping object without a renderer
    // still leads to the meshes below it.
    for (Transform* child : o->transform().children()) open.push_back(&child->object());
    if (!o->getComponent<MeshRenderer>()) continue;
    ++meshes;
    // Strictly less: a mesh on a layer drawn right out to the far plane fails.
    EXPECT_LT(s.camera->cullDistance(o->layer()), s.camera->farClipPlane) << o->name() << " on layer " << o->layer();
  }
  // Guards against a walk that met no renderer and therefore checked nothing.
  EXPECT_GT(meshes, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TownProps, ::testing::Values("city__", "city_TransportMode"));

}  // namespace

namespace {

// The warning beacons on the barriers closing the new road, in a road level that builds it.
TEST(SiteBeacons, TurnAboutTheUprightInPlace) {
  ShippedScene s("city__", 0, 2);
  std::vector<world::ObjectRotation*> beacons = s.engine.findObjectsOfType<world::ObjectRotation>();
  ASSERT_FALSE(beacons.empty());
  std::vector<Vec3> at, facing;
  for (world::ObjectRotation* b : beacons) {
    at.push_back(b->transform().position());
    facing.push_back(b->transform().forward());
  }
  // A quarter of a second has to bring a visible turn: a dot product under 0.99 means the facing
  // moved by more than about 8 degrees, while up.y above 0.9999 allows a tilt of less than 1
  // degree.
  s.engine.runFor(0.25);
  for (size_t i = 0; i < beacons.size(); ++i) {
    const Transform& t = beacons[i]->transform();
    SCOPED_TRACE(t.object().name());
    EXPECT_LT(glm::length(t.position() - at[i]), 1e-4f) << "stays on its barrier";
    EXPECT_GT(t.up().y, 0.9999f) << "stays upright";
    EXPECT_LT(glm::dot(t.forward(), facing[i]), 0.99f) << "turns";
  }
}

}  // namespace

namespace {

// The rings of a road level's route: each shows one of its two looks, picked as it is first shown.
TEST(CheckpointRings, EachShowsOneOfItsTwoLooks) {
  // The order matters: CandiesCount is used as the index, so 0 must be the plain look and 1 the
  // checker.
  const char* looks[] = {"Material_RingPlain", "Material_RingChecker"};
  ShippedScene s("city__", 0, 0);
  s.engine.runFor(0.5);
  std::vector<core::VehicleHandler*> drivers = s.engine.findObjectsOfType<core::VehicleHandler>();
  ASSERT_FALSE(drivers.empty());
  ASSERT_TRUE(drivers[0]->CheckPointsParent);
  std::vector<world::CheckPointsImages*> rings;
  for (Transform* ring : drivers[0]->CheckPointsParent->transform().children()) {
    // The look is picked when a ring is first shown, so each one is switched on here and the tick
    // that follows comes before any look is read.
    ring->object().setActive(true);
    rings.push_back(ring->object().getComponent<world::CheckPointsImages>());
  }
  s.engine.tick();
  ASSERT_FALSE(rings.empty());
  for (world::CheckPointsImages* ring : rings) {
    // A child of the route without the component was stored as null, and this stops the test
    // before it is used.
    ASSERT_TRUE(ring);
    SCOPED_TRACE(ring->object().name());
    ASSERT_TRUE(ring->CheckPointSprite);
    // Both bounds are fatal because the value indexes the two-entry array below.
    ASSERT_GE(ring->CandiesCount, 0);
    ASSERT_LE(ring->CandiesCount, 1);
    const Material* drawn = ring->CheckPointSprite->sharedMaterial();
    ASSERT_TRUE(drawn) << "the hoop takes a look";
    EXPECT_EQ(drawn->assetName(), looks[ring->CandiesCount]);
  }
}

}  // namespace

namespace {

// The commuter's agent takes it along the pavement to where it is going, and it stands there.
TEST(TownCommuter, WalksToItsDestinationAndStandsThere) {
  ShippedScene s("city__", 0, 0);
  SceneObject* walker = s.engine.findObject("Ambience/People/Commuter1/Walker");
  SceneObject* destination = s.engine.findObject("Ambience/People/Commuter1/Destination");
  ASSERT_TRUE(walker && destination);
  const Vec3 to = destination->transform().position();
  ASSERT_GT(glm::length(walker->transform().position() - to), 50.0f) << "it starts well away";
  // Stops on arrival within 0.1 or after 120 seconds, whichever comes first, and the check after
  // the loop tells the two apart. The road check runs once for each second walked.
  for (int second = 0; second < 120 && glm::length(walker->transform().position() - to) > 0.1f; ++second) {
    s.engine.runFor(1);
    const Vec3 p = walker->transform().position();
    ASSERT_FALSE(onARoad(p)) << p.x << ", " << p.z;
  }
  EXPECT_LT(glm::length(walker->transform().position() - to), 0.1f) << "it gets there";
  // Five more seconds would show a walker that passes through its destination or drifts off it.
  s.engine.runFor(5);
  EXPECT_LT(glm::length(walker->transform().position() - to), 0.1f) << "and stays";
}

}  // namespace

namespace {

// A level's own cameras (its intro and final shots, the transport rig's) cull the town's far people and
// cars too.
struct LevelCullCase {
  const char* scene;
  int mode;
  int level;
  const char* shot;  // the cameras of this name; null: every camera of the level
  int layer;
  float distance;    // 0: the camera's far plane
};

// A distance of 0 stands for each shot's own far plane, so one row can cover cameras whose far
// planes differ. The rows naming a camera give the number itself, such as 600.
const LevelCullCase kLevelCullCases[] = {
    {"city__", 0, 1, nullptr, 8, 60},
    {"city__", 0, 1, nullptr, 9, 180},
    {"city__", 0, 1, nullptr, 10, 50},
    {"city__", 0, 1, nullptr, 11, 50},
    {"city__", 0, 1, nullptr, 12, 0},
    {"city__", 0, 1, nullptr, 0, 0},
    {"city_TransportMode", 4, 1, "RunCam", 8, 70},
    {"city_TransportMode", 4, 1, "RunCam", 9, 200},
    {"city_TransportMode", 4, 1, "RunCam", 0, 600},
    {"city_TransportMode", 4, 0, "RampCam", 8, 70},
    {"city_TransportMode", 4, 0, "RampCam", 9, 200},
    {"city_TransportMode", 4, 0, "RampCam", 12, 600},
};

void PrintTo(const LevelCullCase& c, std::ostream* os) {
  *os << c.scene << " level " << c.level << " " << (c.shot ? c.shot : "shots") << " layer " << c.layer;
}

class LevelCameraCulling : public ::testing::TestWithParam<LevelCullCase> {};

TEST_P(LevelCameraCulling, TheShotsDrawTheLayerToItsDistance) {
  const LevelCullCase& c = GetParam();
  ShippedScene s(c.scene, c.mode, c.level);
  s.engine.runFor(0.5);
  std::vector<SceneObject*> open = {s.engine.findObject("LevelContainer")};
  ASSERT_TRUE(open[0]);
  std::vector<SceneObject*> shots;
  while (!open.empty()) {
    SceneObject* o = open.back();
    open.pop_back();
    for (Transform* child : o->transform().children()) open.push_back(&child->object());
    // With no name given each object with a Camera is taken; otherwise the name must match
    // exactly. Its children are already queued, so cameras nested below another are found too.
    if (o->getComponent<Camera>() && (!c.shot || o->name() == c.shot)) shots.push_back(o);
  }
  ASSERT_FALSE(shots.empty());
  for (SceneObject* shot : shots) {
    // A shot is active only if its parents are, so the chain is switched on right up to the root.
    // The tick after it lets newly active components run before the distances are read.
    for (SceneObject* o = shot; o; o = o->parentObject()) o->setActive(true);
  }
  s.engine.tick();
  for (SceneObject* shot : shots) {
    const Camera* camera = shot->getComponent<Camera>();
    const float expected = c.distance > 0 ? c.distance : camera->farClipPlane;
    EXPECT_FLOAT_EQ(camera->cullDistance(c.layer), expected) << shot->name();
  }
}

// A null shot has to be replaced by a word, because adding a null pointer to a string is
// undefined. The first row becomes city___level1_shots_layer8.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCameraCulling, ::testing::ValuesIn(kLevelCullCases), [](const auto& info) {
  const LevelCullCase& c = info.param;
  return std::string(c.scene) + "_level" + std::to_string(c.level) + "_" + (c.shot ? c.shot : "shots") + "_layer" +
         std::to_string(c.layer);
});

}  // namespace
