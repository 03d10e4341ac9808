// The autoplay player working a strip of road tiles: which tiles it takes for done, where it steers,
// and, on small scenes, that it leaves every tile done whether the machine works with its front or its
// rear, slows for the "Stop" marks and leaves routes and hidden panels alone.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/autoplay_strip.h"
#include "machines/road/roller_sensor.h"
#include "platform/engine/engine.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/render.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using app::GroundPose;
using platform::MeshRenderer;
using platform::SceneObject;
using platform::Vec3;

// Distance over the ground only. Height is left out, so a roller whose body sits above or below a
// marker's own height still counts as having reached it.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// --- telling done from not done ---------------------------------------------------------------------------

TEST(AutoplayStripLook, TheLookMostTilesShareIsTheLookOfWorkStillToDo) {
  platform::Engine engine;
  // Each call makes a new object in the engine, which keeps it, so the returned pointers hold for
  // as long as the engine does.
  auto tile = [&](const char* texture, float metallic) {
    auto* r = engine.createObject("Tile")->addComponent<MeshRenderer>();
    r->setMainTexture(texture);
    r->setMetallic(metallic);
    return static_cast<const MeshRenderer*>(r);
  };
  const MeshRenderer* rough = tile("gravel", 0);
  const MeshRenderer* pressed = tile("gravel", 0.8f);
  const MeshRenderer* graded = tile("graded", 0);
  // Two already worked at first sight, three not: the three say what undone looks like.
  const auto look = app::commonLook({pressed, rough, tile("gravel", 0), graded, tile("gravel", 0)});
  ASSERT_TRUE(look.has_value());
  EXPECT_TRUE(look->matches(*rough));
  EXPECT_FALSE(look->matches(*pressed)) << "a metallic change alone is done";
  EXPECT_FALSE(look->matches(*graded)) << "a texture change alone is done";
  // With no tiles there is no majority, and the answer is empty rather than a default look that a
  // real tile could match by chance.
  EXPECT_FALSE(app::commonLook({}).has_value());
}

// --- where to steer ---------------------------------------------------------------------------------------

std::vector<Vec3> grid(Vec3 first, int rows, int columns, float pitch = 1) {
  // Points come row by row from the near left corner, columns towards +x and rows towards +z. With
  // first {-2, 0, 2}, 20 rows and 5 columns, the last of the 100 points is {2, 0, 21}.
  std::vector<Vec3> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) out.push_back(first + Vec3{c * pitch, 0, r * pitch});
  return out;
}

TEST(AutoplayStripTarget, SteersDownTheMiddleOfWhatIsLeftAheadDrivesOnOverWhatIsUnderneathAndGoesBackForTheRest) {
  // At the origin facing +z, so a larger z is further ahead and a positive x is to the right.
  const GroundPose vehicle{{0, 0, 0}, {0, 0, 1}};
  struct Case {
    const char* name;
    std::vector<Vec3> undone;
    std::optional<Vec3> expected;
    float tolerance;
  };
  // Five columns a metre apart, x -2..2, from 2 m ahead on.
  const std::vector<Vec3> wide = grid({-2, 0, 2}, 20, 5);
  // The same strip with one tile 1.5 m behind the machine's middle. Its row below expects the same
  // 4.6 m as the strip alone, so the extra tile must not pull the target back.
  std::vector<Vec3> wideAndBehind = wide;
  wideAndBehind.push_back({0, 0, -1.5f});
  // Two kinds of answer are told apart here. The grid from {-1, 0, -3} fills x -1..1 at z -3 and
  // -2, and the target is a point 6 m straight on, not one of the tiles. The single tile at z -12
  // is itself the target. Points that must be exact get a tolerance of 1e-4, those along a strip a
  // looser one.
  const Case cases[] = {
      {"a wide strip ahead: its middle line, a few metres on", wide, Vec3{0, 0, 4.6f}, 0.3f},
      {"tiles still under the machine are left out while there is more ahead", wideAndBehind, Vec3{0, 0, 4.6f}, 0.3f},
      {"a narrow strip off to the right: along its line", grid({6, 0, 2}, 20, 1), Vec3{6, 0, 5}, 0.6f},
      {"only tiles under the machine are left: straight on over them", grid({-1, 0, -3}, 2, 3), Vec3{0, 0, 6}, 1e-4f},
      {"a tile missed well behind: back to it", {{0, 0, -12}}, Vec3{0, 0, -12}, 1e-4f},
      {"a tile missed beside the machine, out of its width: back to it", {{5, 0, -1}}, Vec3{5, 0, -1}, 1e-4f},
      {"nothing left", {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const auto got = app::chooseStripTarget(vehicle, c.undone);
    // Both must agree on whether there is a target before either is read: past this line a value
    // in got means expected holds one too. When both are empty the distance check is skipped.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    if (got) {
      EXPECT_LT(flat(*got, *c.expected), c.tolerance) << c.name << ": got " << got->x << ", " << got->z;
    }
  }
}

TEST(AutoplayStripTarget, SlowsOnlyForAStopMarkJustAhead) {
  // This vehicle faces +x, unlike the one in the test above: in the marks below x is the distance
  // ahead and z the distance to the side.
  const GroundPose vehicle{{0, 0, 0}, {1, 0, 0}};
  // Infinity stands for no limit on the speed. It equals itself, so the plain equality check below
  // works for these rows as well.
  const float none = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<Vec3> stops;
    float expected;
  };
  const Case cases[] = {
      {"a mark 5 m ahead", {{5, 0, 0}}, app::DriveAlongStrip::kStopMarkSpeed},
      {"a mark ahead at the strip's edge", {{4, 0, 3}}, app::DriveAlongStrip::kStopMarkSpeed},
      {"a mark passed", {{-3, 0, 0}}, none},
      {"a mark far ahead", {{30, 0, 0}}, none},
      {"a mark beside another road", {{5, 0, 12}}, none},
      {"no marks", {}, none},
  };
  for (const Case& c : cases) EXPECT_EQ(app::speedNearStopMarks(vehicle, c.stops), c.expected) << c.name;
}

// --- working a strip --------------------------------------------------------------------------------------

constexpr float kDone = 0.9f;  // the metallic value the sensor leaves

// A roller on open ground with the driving panel shown; the strip, a parking marker and the marks are
// laid out by each test.
struct StripScene {
  // The player is handed only the engine, so the tags, keys and components set here are all it has
  // to find the machine and its controls by. The keys are children of the panel, so hiding the
  // panel hides them together.
  explicit StripScene(float sensorAt) {
    panel = engine.createObject("DrivingPanel");
    for (const char* k : {"Up", "Down", "Left", "Right", "Brake"})
      engine.createObject(k, panel)->addComponent<platform::TouchButton>()->key = k;
    machine = engine.createObject("Roller");
    machine->setTag("Player");
    machine->addComponent<platform::BoxCollider>()->setSize({2.4f, 2, 5});
    machine->addComponent<platform::Rigidbody>();
    vehicle = machine->addComponent<platform::VehicleController>();
    vehicle->setMaxSpeed(8);
    SceneObject* sensor = engine.createObject("Drum", machine);
    // As a child of the machine the sensor moves and turns with it. The body is 5 m long, so its
    // ends are 2.5 m from the middle: 2.2 puts the sensor just inside the front, -2.6 just behind
    // the rear.
    sensor->transform().setLocalPosition({0, 0, sensorAt});
    auto* trigger = sensor->addComponent<platform::BoxCollider>();
    trigger->setTrigger(true);
    // Half a metre wider than the 2.4 m body on each side, so a pass also reaches tiles a little
    // outside the body's own width.
    trigger->setSize({3.4f, 1, 0.3f});
    sensor->addComponent<road::RollerSensor>()->valueDrakness = kDone;
  }

  // Rows along `along` from `first`, columns to its right, a metre apart.
  void lay(Vec3 first, Vec3 along, int rows, int columns) {
    // The right-hand side of a flat direction of length one: {0, 0, 1} gives {1, 0, 0}, and {1, 0,
    // 0} gives {0, 0, -1}. A longer vector would stretch both the rows and the columns.
    const Vec3 right{along.z, 0, -along.x};
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        SceneObject* t = engine.createObject("Tile");
        t->setTag("stone");
        // Rows are 1.2 m apart and columns 1 m. Twenty rows from z 6 therefore end at 6 + 1.2 * 19
        // = 28.8.
        t->transform().setPosition(first + along * (1.2f * r) + right * static_cast<float>(c));
        auto* box = t->addComponent<platform::BoxCollider>();
        box->setTrigger(true);
        box->setSize({0.3f, 0.3f, 0.3f});
        t->addComponent<MeshRenderer>()->setMainTexture("graded");
        tiles.push_back(t);
      }
  }
  // Exact comparison of floats is right here because the sensor is given kDone itself. Any other
  // metallic value counts as undone.
  int undone() const {
    int n = 0;
    for (const SceneObject* t : tiles) n += t->getComponent<MeshRenderer>()->metallic() == kDone ? 0 : 1;
    return n;
  }
  SceneObject* tagged(const char* name, const char* tag, Vec3 at) {
    SceneObject* o = engine.createObject(name);
    o->setTag(tag);
    o->transform().setPosition(at);
    return o;
  }

  // Seconds are the engine's simulated time, not the clock on the wall, so the bounds in these
  // tests do not depend on the speed of the computer.
  void play(double seconds) {
    const double end = engine.time().time + seconds;
    while (engine.time().time < end) step();
  }
  // The player acts before the tick, so the tick that follows already runs with the keys it has
  // just pressed or let go.
  void step() {
    player.step();
    engine.tick();
  }
  // Plays until `done` holds; false when it does not within the bound.
  template <class Done>
  bool playUntil(double seconds, Done done) {
    // The condition is tested before each step, so one that already holds costs no step, and once
    // more at the end, so one met by the very last step counts. It is therefore called again after
    // it has held, and a condition with side effects must bear that.
    const double end = engine.time().time + seconds;
    while (!done() && engine.time().time < end) step();
    return done();
  }
  Vec3 where() const { return machine->transform().position(); }

  platform::Engine engine;
  SceneObject* panel = nullptr;
  SceneObject* machine = nullptr;
  platform::VehicleController* vehicle = nullptr;
  std::vector<SceneObject*> tiles;
  // Declared after the engine it refers to, so it is built later and destroyed earlier. It is also
  // built before the constructor's body runs, on a scene that is still empty.
  app::AutoPlayer player{engine};
};

TEST(AutoplayStripWork, LeavesEveryTileDoneThenDrivesToTheParkingMarker) {
  struct Case {
    const char* name;
    float sensorAt;  // along the machine, from its middle
    Vec3 first, along;
    int rows, columns;
  };
  const Case cases[] = {
      {"a narrow strip straight ahead, worked with the front", 2.2f, {0, 0, 6}, {0, 0, 1}, 20, 1},
      {"a wide strip off to the right, worked with the front", 2.2f, {10, 0, 14}, {1, 0, 0}, 18, 3},
      {"a wide strip ahead, worked with the rear as a paver works", -2.6f, {-1, 0, 8}, {0, 0, 1}, 18, 3},
  };
  for (const Case& c : cases) {
    StripScene scene(c.sensorAt);
    scene.lay(c.first, c.along, c.rows, c.columns);
    // Ten metres past where the next row would lie. For the first case that is z 6 + 24 + 10 = 40,
    // well beyond the last tile at 28.8, so working the strip does not already bring the roller to
    // the marker.
    const Vec3 parking = c.first + c.along * (1.2f * c.rows + 10);
    scene.tagged("Parking", "parking", parking);
    EXPECT_TRUE(scene.playUntil(60, [&] { return scene.undone() == 0; }))
        << c.name << ": " << scene.undone() << " tiles left, the roller at " << scene.where().x << ", "
        << scene.where().z;
    EXPECT_TRUE(scene.playUntil(30, [&] { return flat(scene.where(), parking) < 2; })) << c.name;
  }
}

TEST(AutoplayStripWork, GoesToParkWhenTheTaskShowsItIsOverThoughTilesAreLeft) {
  enum class Ending { MarkerAppears, TilesStopChanging };
  struct Case {
    const char* name;
    Ending ending;
    double within;  // seconds of play, to the parking marker
  };
  const Case cases[] = {
      {"a parking marker comes into view halfway", Ending::MarkerAppears, 30},
      {"the last tiles never change", Ending::TilesStopChanging, app::DriveAlongStrip::kGiveUpSeconds + 30},
  };
  for (const Case& c : cases) {
    StripScene scene(2.2f);
    scene.lay({0, 0, 6}, {0, 0, 1}, 20, 1);
    const Vec3 parkingAt{-12, 0, 10};
    SceneObject* parking = scene.tagged("Parking", "parking", parkingAt);
    // The marker starts hidden in one case and is in view throughout in the other, where only the
    // lack of change can send the roller to it.
    if (c.ending == Ending::MarkerAppears) {
      parking->setActive(false);
    } else {
      // Out of the sensor's reach: these tiles keep their look whatever drives over them.
      for (size_t i = 10; i < scene.tiles.size(); ++i)
        scene.tiles[i]->getComponent<platform::BoxCollider>()->setCenter({0, 5, 0});
    }
    auto atParking = [&] { return flat(scene.where(), parkingAt) < 2; };
    const bool parked = scene.playUntil(c.within, [&] {
      // Runs before every step, so the marker shows as soon as ten of the twenty tiles are done.
      if (c.ending == Ending::MarkerAppears && scene.undone() <= 10) parking->setActive(true);
      return atParking();
    });
    EXPECT_TRUE(parked) << c.name << ": the roller at " << scene.where().x << ", " << scene.where().z;
    // Tiles must be left over, or the roller might have parked simply because the strip was
    // finished.
    EXPECT_GT(scene.undone(), 0) << c.name;
  }
}

TEST(AutoplayStripWork, SlowsForAStopMarkAndDrivesOn) {
  StripScene scene(2.2f);
  // Forty rows reach z 5 + 1.2 * 39 = 51.8, so there is still work beyond the mark at 30 to drive
  // on for.
  scene.lay({0, 0, 5}, {0, 0, 1}, 40, 1);
  const float stopAt = 30;
  scene.tagged("StopMark", "Stop", {0, 0, stopAt});
  float fastest = 0, atTheMark = 0;
  ASSERT_TRUE(scene.playUntil(30, [&] {
    const float z = scene.where().z;
    // Two stretches are measured: up to z 20 for the free speed, and from 26 to 30 for the speed
    // at the mark. The six metres between are left out, as the roller may be slowing down there.
    if (z < stopAt - 10) fastest = std::max(fastest, scene.vehicle->speed());
    if (z > stopAt - 4 && z < stopAt) atTheMark = std::max(atTheMark, scene.vehicle->speed());
    return z > stopAt + 2;
  })) << "it drives on past the mark";
  // Without this a roller that crept along the whole strip would pass the check at the mark.
  EXPECT_GT(fastest, app::DriveAlongStrip::kStopMarkSpeed + 2);
  EXPECT_LE(atTheMark, app::DriveAlongStrip::kStopMarkSpeed + 1) << "about the speed for a mark, with the throttle's lag";
}

TEST(AutoplayStripWork, LeavesARouteOfRingsAndAHiddenPanelToTheOtherBehaviours) {
  StripScene scene(2.2f);
  scene.lay({0, 0, 6}, {0, 0, 1}, 10, 1);
  SceneObject* ring = scene.tagged("Checkpoint", "checkpoint", {-20, 0, 0});
  scene.play(0.5);
  EXPECT_EQ(scene.player.activity(), "driving") << "a ring is shown: the route comes first";

  // The same player goes on with the changed scene, so this also shows that it chooses anew and
  // does not hold on to its first choice.
  ring->setActive(false);
  scene.play(0.5);
  EXPECT_EQ(scene.player.activity(), "working the strip");

  scene.panel->setActive(false);
  scene.play(0.5);
  EXPECT_EQ(scene.player.activity(), "waiting") << "no driving keys, nothing to press";
}

}  // namespace
