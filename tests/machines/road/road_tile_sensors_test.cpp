// The tile sensors of the leveler blade, the paver, the spray and the roller, and the tile's own
// reaction, met through physics triggers as the machine passes over a strip of tiles.
#include <gtest/gtest.h>

#include <functional>

#include "core/game_event_listeners.h"
#include "core/input_controller_manager.h"
#include "core/progress.h"
#include "core/ui_fadeing.h"
#include "machines/road/carpated_road_machine_handler.h"
#include "machines/road/dirt_road_handler.h"
#include "machines/road/machine_scene.h"
#include "machines/road/new_roller_sensor.h"
#include "machines/road/roller_sensor.h"
#include "machines/road/roller_sensor_transport.h"
#include "machines/road/tracktor_front_sensor.h"
#include "machines/road/water_sprae_sensor.h"
#include "machines/road/road_tile_strip.h"
#include "platform/ui/camera.h"
#include "support/recorder.h"

using namespace platform;
using road_testing::TileStrip;
using testing_support::Journal;

namespace {

// Moves one kinematic machine over a strip of trigger tiles and checks what each contact changes.
// A test lays its tiles, attaches the component it examines, and then calls over or drive, which
// steps physics for each position so that the contact has arrived before the next expectation.
// Results are read from the tile's renderer and collider, the component's public fields, the
// engine log and the journal, where completion shows up as a "Ping". The strip and the scene
// objects live in the fixture's engine, so no test sees another's tiles.
class TileSensorTest : public ::testing::Test {
 protected:
  Engine engine;
  Journal j;
  // Built from engine, so it has to stay declared after it: members are constructed in declaration
  // order.
  TileStrip strip{engine};

  // The sensor's completion list pings the journal.
  void pingOnCompletion(ResponseList& list) { list.add(testing_support::addCallRecorder(strip.sensor, j, "done"), "Ping"); }
  size_t completions() const { return testing_support::only(j, "Ping").size(); }
  size_t logged(const std::string& line) { return engine.log().count(line); }
};

// --- the once-only counting sensors -----------------------------------------------------------------

struct CountingCase {
  const char* name;
  const char* tag;
  // The test never writes a limit into the component, so this number must match the one the
  // component starts with. A changed default has to be changed here too.
  int limit;  // the default
  // Attaches the sensor to the given object and hands back pointers into the new component, so
  // they are good only as long as that component lives.
  std::function<std::pair<ResponseList*, int*>(SceneObject&)> make;  // completion list, counter
  std::string texture;                                                  // a counted tile's, "" untouched
  // The roller's value is the one its case writes into valueDrakness; the paver and the spray
  // reach theirs without the case setting anything.
  float metallic;
  // Whether the collider of the tile that brings completion is still enabled afterwards. Counted
  // tiles lose theirs with each of the three sensors, but the spray leaves this last one on.
  bool completingTileLive;
};

class CountingSensorTest : public TileSensorTest, public ::testing::WithParamInterface<CountingCase> {};

// With a limit of 67 the strip is tile 0 of another tag and tiles 1 to 69 of the counted tag.
// Tiles 1 to 67 count, 68 completes without counting, and 69 must stay as it was.
TEST_P(CountingSensorTest, CountsEachTileOnceAndCompletesOnceOnTheTileAfterTheLimit) {
  const CountingCase& c = GetParam();
  // Picks a tag the sensor under test does not count: "stone" for the dirt sensors, "dirt" for the
  // roller.
  const std::string otherTag = std::string(c.tag) == "dirt" ? "stone" : "dirt";
  // Added first, so its index is 0 and the counted tiles start at 1. The loops below rely on that.
  const int foreign = strip.add(otherTag);
  strip.add(c.tag, c.limit + 2);
  auto [done, counter] = c.make(*strip.sensor);
  pingOnCompletion(*done);

  strip.drive(foreign, c.limit);
  EXPECT_EQ(*counter, c.limit);
  EXPECT_EQ(completions(), 0u) << "the last counted tile does not complete the task";
  EXPECT_EQ(strip.look(foreign).mainTexture(), "");
  EXPECT_EQ(strip.look(foreign).metallic(), 0) << "a tile of another tag is left alone";
  EXPECT_TRUE(strip.live(foreign));
  // Assertions rather than expectations, so a broken sensor stops at its first wrong tile instead
  // of reporting up to 132 of them.
  for (int i = 1; i <= c.limit; ++i) {
    ASSERT_EQ(strip.look(i).mainTexture(), c.texture) << "tile " << i;
    ASSERT_FLOAT_EQ(strip.look(i).metallic(), c.metallic) << "tile " << i;
    ASSERT_FALSE(strip.live(i)) << "tile " << i;
  }

  // Drives backwards over every counted tile. Their colliders are off by now, so the sensor should
  // meet nothing and the counter should stand still.
  strip.drive(c.limit, 1);
  EXPECT_EQ(*counter, c.limit) << "counted tiles never count again";
  EXPECT_EQ(completions(), 0u);

  // The counter already equals the limit here, so this tile finds the quota full: it gets the look
  // of a counted tile and fires the list, while the counter stays at the limit.
  const int completing = c.limit + 1;
  strip.over(completing);
  EXPECT_EQ(completions(), 1u);
  EXPECT_EQ(logged("level is completed+==" + std::to_string(c.limit)), 1u);
  EXPECT_EQ(strip.look(completing).mainTexture(), c.texture);
  EXPECT_FLOAT_EQ(strip.look(completing).metallic(), c.metallic);
  EXPECT_EQ(strip.live(completing), c.completingTileLive);

  // First a fresh tile, then back to the completing one. The way back matters most for the spray,
  // whose completing tile is still live and can be met again: completion must hold by the sensor's
  // own state, not by a disabled collider.
  strip.over(completing + 1);
  strip.over(completing);
  EXPECT_EQ(completions(), 1u) << "completion comes once";
  EXPECT_EQ(strip.look(completing + 1).metallic(), 0) << "tiles after completion are left alone";
  EXPECT_TRUE(strip.live(completing + 1));
  EXPECT_EQ(*counter, c.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Members, CountingSensorTest,
    ::testing::Values(
        CountingCase{"Paver", "dirt", 67,
                     [](SceneObject& o) {
                       auto* s = o.addComponent<road::CarpatedRoadMachineHandler>();
                       // asphalt is a required reference of the paver, so the case supplies a
                       // hopper although this test does not look at its scale.
                       s->asphalt = o.engine().createObject("Hopper");
                       s->asphaltTexture = "Asphalt";
                       return std::pair{&s->OnMudLevelComplete, &s->tilesCounter};
                     },
                     "Asphalt", 1, false},
        CountingCase{"Spray", "dirt", 67,
                     [](SceneObject& o) {
                       auto* s = o.addComponent<road::WaterSpraeSensor>();
                       return std::pair{&s->OnMudLevelComplete, &s->tilesCounter};
                     },
                     "", 0.5f, true},
        CountingCase{"Roller", "stone", 132,
                     [](SceneObject& o) {
                       // Here the list is called OnLevelComplete, unlike in the other two sensors,
                       // which is why make returns the list instead of the test naming it.
                       auto* s = o.addComponent<road::NewRollerSensor>();
                       s->asphaltTexture = "RolledStone";
                       s->valueDrakness = 0.8f;
                       return std::pair{&s->OnLevelComplete, &s->tilesCounter};
                     },
                     "RolledStone", 0.8f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TileSensorTest, PaverHopperSinksByTheRateForEachCountedTileOnly) {
  strip.add("dirt", 5);
  SceneObject* hopper = engine.createObject("Hopper");
  // Three different sizes, so a paver that rescaled the hopper evenly or reset the other axes
  // would show up in x or z.
  hopper->transform().setLocalScale({2, 1, 3});
  auto* paver = strip.sensor->addComponent<road::CarpatedRoadMachineHandler>();
  paver->asphalt = hopper;
  paver->rateOfReduction = 0.2f;
  paver->tilesLimit = 3;
  // Tiles 0, 1 and 2 count and each takes 0.2 off a height of 1, leaving 0.4. Tile 3 completes and
  // tile 4 comes after completion, so neither may lower the hopper.
  strip.drive(0, 4);
  const Vec3 scale = hopper->transform().localScale();
  EXPECT_FLOAT_EQ(scale.y, 0.4f) << "three counted tiles; neither the completing tile nor the one after";
  EXPECT_EQ(scale.x, 2);
  EXPECT_EQ(scale.z, 3);
}

// --- the leveler blade ---------------------------------------------------------------------------------

class BladeTest : public TileSensorTest {
 protected:
  core::Progress* progress = engine.assets().create<core::Progress>("Progress_Main");
  SceneObject* frontMain = engine.createObject("FrontMain");
  // A child of frontMain, so it disappears when the first pass hides that object. The second heap
  // stands outside it and stays visible.
  SceneObject* firstHeap = engine.createObject("Heap", frontMain);
  SceneObject* secondHeap = engine.createObject("SecondHeap");
  road::TracktorFrontSensor* blade = nullptr;

  void SetUp() override {
    // Two tiles are enough: the blade counts a tile every time it drives onto it.
    strip.add("dirt", 2);
    // The blade's references are all filled in before the first arrival, since the first pass
    // works on one heap and the second on the other while both write to the same progress asset.
    blade = strip.sensor->addComponent<road::TracktorFrontSensor>();
    blade->progress = progress;
    blade->frontMaterial = firstHeap;
    blade->secondFrontMaterial = secondHeap;
    blade->frontMain = frontMain;
    pingOnCompletion(blade->OnMudLevelComplete);
  }
  // The n-th time the blade drives onto a tile, alternating between the two.
  void arrive(int n) { strip.over(n % 2); }
};

// Arrivals count from 0 here, so with a limit of 3 the first pass is n = 0 to 2, the second n = 3
// to 5, and n = 6 completes.
TEST_F(BladeTest, WorksTwoPassesWithTheirOwnHeapsThenCompletesWithTheWipe) {
  core::UIFadeing* wipe = road_testing::screenWipe(engine);
  blade->tilesLimit = 3;
  blade->size = 0.1f;
  blade->size2nd = 0.2f;

  // Progress is the tiles of the current pass divided by the limit, so it climbs to 1 and drops
  // back to 1/3 when the second pass begins.
  const float expected[] = {1 / 3.0f, 2 / 3.0f, 1, 1 / 3.0f, 2 / 3.0f, 1};
  for (int n = 0; n < 6; ++n) {
    arrive(n);
    ASSERT_FLOAT_EQ(progress->progressvalue, expected[n]) << "arrival " << n + 1;
    EXPECT_EQ(frontMain->activeSelf(), n < 2) << "the first heap's set hides when its pass ends, arrival " << n + 1;
  }
  // Three steps of 0.1 bring the first heap from 1 to 0.7, and three of 0.2 bring the second to
  // 0.4. Repeated float subtraction does not land exactly on these, hence the tolerance.
  EXPECT_NEAR(firstHeap->transform().localScale().y, 0.7f, 1e-5);
  EXPECT_NEAR(secondHeap->transform().localScale().y, 0.4f, 1e-5) << "the second pass lowers its heap by size2nd";
  EXPECT_EQ(logged("as"), 6u);
  EXPECT_EQ(completions(), 0u);
  EXPECT_FALSE(wipe->enabled());

  arrive(6);
  EXPECT_EQ(completions(), 1u);
  EXPECT_TRUE(wipe->enabled()) << "the screen wipe plays";
  EXPECT_EQ(logged("as"), 8u) << "the blade's and the wipe's own";
  EXPECT_EQ(logged("level is completed+==3"), 1u);
  EXPECT_NEAR(secondHeap->transform().localScale().y, 0.4f, 1e-5);

  // Further arrivals must not open a third pass: progress stays at 1 instead of falling back to
  // 1/3, and the list does not run again.
  for (int n = 7; n < 10; ++n) arrive(n);
  EXPECT_EQ(completions(), 1u);
  EXPECT_FLOAT_EQ(progress->progressvalue, 1);
}

struct PassesCase {
  int tilesLimit;
  // How many further passes follow the first one.
  int counterDirt;
  // Equals tilesLimit * (counterDirt + 1) + 1, counting arrivals from 1. A limit of 2 with 2
  // further passes gives 2 * 3 + 1 = 7, and a limit of 0 gives 1 whatever the passes.
  int completingArrival;
};

class BladePassesTest : public BladeTest, public ::testing::WithParamInterface<PassesCase> {};

TEST_P(BladePassesTest, CompletesOnTheArrivalAfterTheLastPass) {
  const PassesCase& c = GetParam();
  blade->tilesLimit = c.tilesLimit;
  blade->counterDirt = c.counterDirt;
  // Runs up to the arrival just before completion. For a limit of 0 the loop body never runs, and
  // the first arrival completes at once.
  for (int n = 1; n < c.completingArrival; ++n) arrive(n);
  EXPECT_EQ(completions(), 0u);
  arrive(c.completingArrival);
  EXPECT_EQ(completions(), 1u) << "no screen wipe in this scene: completion goes on without it";
  EXPECT_EQ(logged("level is completed+==" + std::to_string(c.tilesLimit)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Limits, BladePassesTest,
                         ::testing::Values(PassesCase{0, 1, 1},  // a limit of 0 completes on the first tile
                                           PassesCase{3, 1, 7}, PassesCase{3, 0, 4}, PassesCase{2, 2, 7}),
                         [](const auto& info) {
                           // Built from both numbers because two cases share a limit of 3, and the
                           // generated test names must differ.
                           return "Limit" + std::to_string(info.param.tilesLimit) + "Further" +
                                  std::to_string(info.param.counterDirt);
                         });

// --- the roller drum and the tile's own reaction ----------------------------------------------------------

TEST_F(TileSensorTest, RollerDrumDarkensStoneTilesAndLeavesThemLive) {
  const int stone = strip.add("stone");
  const int dirt = strip.add("dirt");
  // No limit, counter or texture here: the drum just sets the metallic value of stone tiles. The
  // tile stays live, so it can be rolled again, unlike one counted by the sensor with a limit.
  strip.sensor->addComponent<road::RollerSensor>()->valueDrakness = 0.35f;
  strip.drive(stone, dirt);
  EXPECT_FLOAT_EQ(strip.look(stone).metallic(), 0.35f);
  EXPECT_TRUE(strip.live(stone));
  EXPECT_EQ(strip.look(dirt).metallic(), 0);
}

// --- the transport mode's roller: two sensors on one shared counter -----------------------------------

// A roller with a sensor on each side, over a strip whose tiles lie under one side or the other (left
// under even indices, right under odd ones), hidden until rolled. The level's channels: driving shown,
// and a listener that pings on completion.
class RollerTransportTest : public TileSensorTest {
 protected:
  void SetUp() override {
    road::RollerSensorTransport::counter = 7;  // a count left by an earlier scene
    // A child of the machine, so both sensors move together. At x = 3 it is clear of the tiles at
    // x = 0, so one machine position brings only one sensor into contact.
    SceneObject* right = engine.createObject("RightSensor", strip.machine);
    right->transform().setLocalPosition({3, 0, 0});
    auto* box = right->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize({1, 1, 0.5f});
    for (int i = 0; i < kTiles; ++i) {
      // The strip starts empty, so the index equals i. Odd tiles move sideways under the right
      // sensor but keep their place along the strip, and strip.over still reaches them.
      const int t = strip.add("stone");
      if (t % 2 == 1) strip.tiles[static_cast<size_t>(t)]->transform().setLocalPosition({3, 0, TileStrip::kSpacing * t});
      strip.look(t).setEnabled(false);
    }
    carPanel = engine.createObject("CarControls");
    SceneObject* finalCam = engine.createObject("FinalCam");
    finalCam->setActive(false);
    innerCam = engine.createObject("InnerCam")->addComponent<Camera>();
    auto* car = road_testing::inputChannel(engine, "Input_Car", core::InputType::car);
    auto* disable = road_testing::inputChannel(engine, "Input_Disable", core::InputType::disable);
    auto* won = engine.assets().create<core::LevelCompleted>("LevelCompleted_Main");
    {
      // Holds back waking until the scope closes, so the components wake with their channels and
      // references already assigned.
      Engine::WakeBatch batch(engine);
      auto* inputs = engine.createObject("Inputs")->addComponent<core::InputControllerManager>();
      inputs->carControlls = carPanel;
      inputs->carLevel = car;
      inputs->disablecontrolls = disable;
      auto* listener = engine.createObject("WinListener")->addComponent<core::GameEventListeners>();
      listener->Event = won;
      listener->reponse.add(testing_support::addCallRecorder(&listener->object(), j, "won"), "Ping");
      // Left first, then right: the tests index sensors in this order. Both get identical wiring,
      // so only the tile's side decides which one acts.
      for (SceneObject* side : {strip.sensor, right}) {
        auto* s = side->addComponent<road::RollerSensorTransport>();
        s->FinalCameRotate = finalCam;
        s->InnerCam = &innerCam->object();
        s->DisableAllControls = disable;
        s->SuccessEvent = won;
        sensors.push_back(s);
      }
    }
    // Raised after the batch has closed, when the input manager is awake to show the driving
    // panel. The tick that follows gives the sensors their start, which sets the shared count back
    // to 0.
    car->OnRaise();
    engine.tickFor(0.02);
  }

  // Relies on findObject passing over inactive objects: the camera object exists from SetUp on, so
  // null here means hidden.
  bool finalCamShown() const { return engine.findObject("FinalCam") != nullptr; }

  // Twenty-eight tiles to reach success and three more to show that counting goes on without
  // starting it again.
  static constexpr int kTiles = 31;
  SceneObject* carPanel = nullptr;
  Camera* innerCam = nullptr;
  std::vector<road::RollerSensorTransport*> sensors;  // left, right
};

TEST_F(RollerTransportTest, TheTwentyEighthTileStartsTheSuccessInTheSensorThatCountedItOnce) {
  EXPECT_EQ(road::RollerSensorTransport::counter, 0) << "each sensor starts the shared count afresh";
  // Indices 0 to 26 are 27 tiles, one short of success, shared between the two sides.
  strip.drive(0, 26);
  EXPECT_EQ(road::RollerSensorTransport::counter, 27);
  for (int t = 0; t <= 26; ++t) {
    EXPECT_TRUE(strip.look(t).enabled()) << "tile " << t << " appears when rolled";
    EXPECT_FALSE(strip.live(t)) << "tile " << t << " counts once";
  }
  EXPECT_TRUE(carPanel->activeSelf());
  EXPECT_FALSE(engine.log().contains("Yahoooo"));

  strip.over(27);  // under the right sensor: the 28th tile
  EXPECT_EQ(road::RollerSensorTransport::counter, 28);
  EXPECT_EQ(engine.log().count("28"), 1u) << "each count is logged";
  EXPECT_EQ(engine.log().count("Yahoooo"), 1u);
  // The count is shared but this flag belongs to each sensor, so only the one that met the 28th
  // tile clears its own and holds the pending call.
  EXPECT_FALSE(sensors[1]->onetimecheck) << "the right sensor counted it";
  EXPECT_TRUE(sensors[0]->onetimecheck);
  EXPECT_TRUE(sensors[1]->isInvoking("SuccessCall"));
  EXPECT_FALSE(sensors[0]->isInvoking("SuccessCall"));
  EXPECT_FALSE(carPanel->activeSelf()) << "the controls go at once";
  EXPECT_TRUE(finalCamShown());
  EXPECT_FALSE(innerCam->enabled());
  // Taken right after the step that brought success, as the base for both delays below. Driving on
  // uses up some of that time, so the later waits are measured from here and not from the current
  // moment.
  const double at = engine.time().time;

  // Tile 28 lies under the left sensor, whose flag is still set. The count is then 29, so success
  // must start at exactly 28; a "28 or more" condition would start it a second time here.
  strip.drive(28, kTiles - 1);  // on over tiles under both sides
  EXPECT_EQ(road::RollerSensorTransport::counter, kTiles) << "the count goes on";
  EXPECT_EQ(engine.log().count("Yahoooo"), 1u) << "only the tile that brought the count to 28 starts it";
  EXPECT_TRUE(sensors[0]->onetimecheck);

  // Looks 0.05 s before and after each due time, which pins the delay without depending on the
  // exact frame. The scene has no hud controller, so its log line marks the moment the voice would
  // play.
  road_testing::runUntil(engine, at + 1.5 - 0.05);
  EXPECT_FALSE(engine.log().contains("No GameHudController in the scene: the success voice is skipped"));
  road_testing::runUntil(engine, at + 1.5 + 0.05);
  EXPECT_TRUE(engine.log().contains("No GameHudController in the scene: the success voice is skipped"))
      << "the victory voice after 1.5 s";
  road_testing::runUntil(engine, at + 6 - 0.05);
  EXPECT_TRUE(testing_support::only(j, "Ping").empty());
  road_testing::runUntil(engine, at + 6 + 0.05);
  EXPECT_EQ(testing_support::only(j, "Ping"), std::vector<std::string>{"won"}) << "completion after 6 s, once";
  EXPECT_FALSE(finalCamShown());
}

// Without the optional final camera and controls channel the sequence still ends the level.
TEST_F(RollerTransportTest, WithoutFinalCameraOrControlsChannelTheLevelStillEnds) {
  // Cleared after SetUp but before the 28th tile, when the sensors first make use of these
  // references.
  for (road::RollerSensorTransport* s : sensors) {
    s->FinalCameRotate = nullptr;
    s->DisableAllControls = nullptr;
  }
  strip.drive(0, 27);
  EXPECT_TRUE(carPanel->activeSelf());
  EXPECT_TRUE(innerCam->enabled()) << "the inner camera stays without a final one";
  // Just past the 6 s delay, so the listener must have been called once by now.
  engine.runFor(6.1);
  EXPECT_EQ(testing_support::only(j, "Ping"), std::vector<std::string>{"won"});
}

struct TileReactionCase {
  const char* name;
  // Chooses the reaction: true gives the tile its road texture, false only makes its renderer
  // visible.
  bool isTexture;
  bool rendererEnabled;  // before the sensor comes
  const char* texture;   // after
  size_t logs;           // "acsd" lines
};

class TileReactionTest : public TileSensorTest, public ::testing::WithParamInterface<TileReactionCase> {};

TEST_P(TileReactionTest, TileReactsToTheShapingSensorOnly) {
  const TileReactionCase& c = GetParam();
  const int tile = strip.add("dirt");
  strip.look(tile).setEnabled(c.rendererEnabled);
  // The handler sits on the tile, so here the tile reacts to the sensor; the sensor object carries
  // no road component of its own.
  auto* handler = strip.tiles[0]->addComponent<road::DirtRoadHandler>();
  handler->isTexture = c.isTexture;
  // Set in both cases, so a tile that stays untextured does so because of isTexture and not for
  // want of a texture.
  handler->roadTexture = "Road";

  strip.over(tile);  // a sensor of another tag
  EXPECT_EQ(strip.look(tile).enabled(), c.rendererEnabled);
  EXPECT_EQ(strip.look(tile).mainTexture(), "");

  // The sensor is still over the tile from the first visit. It has to leave before it is retagged
  // and comes back, because the reaction needs a new contact.
  strip.park();
  strip.sensor->setTag("dirSensor");
  strip.over(tile);
  EXPECT_TRUE(strip.look(tile).enabled());
  EXPECT_EQ(strip.look(tile).mainTexture(), c.texture);
  EXPECT_EQ(logged("acsd"), c.logs);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TileReactionTest,
                         ::testing::Values(TileReactionCase{"Retextures", true, true, "Road", 1},
                                           TileReactionCase{"Appears", false, false, "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
