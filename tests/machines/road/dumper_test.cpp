// The dumper at its unload spot: arrival swaps in the unload set-up, one press of U tips the body for
// 2.5 s and moves the load for 6 s, then driving comes back.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/ui_fadeing.h"
#include "machines/road/dumper_btn_tween.h"
#include "machines/road/dumper_controller.h"
#include "machines/road/dumper_controller_transport_mode.h"
#include "machines/road/dumper_unload.h"
#include "machines/road/machine_scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/kv_store.h"
#include "platform/ui/widgets.h"
#include "support/recorder.h"

using namespace platform;
using core::InputScritableObject;
using core::InputType;
using road::DumperController;
using road::DumperUnload;
using road_testing::kFrame;
using road_testing::kUnlocked;
using testing_support::Journal;

namespace {

// A dumper's load-out is timed to the frame, from the press of U through the tip and the moving
// load to the return of the driving panel. DumperTest builds the panels, the channels and the
// wipe, and dumper() adds a machine whose follow-up action writes to the journal, so the tests can
// count completions. DumperUnloadTest puts a trigger spot and a player truck in front of that,
// where arrival shows the hidden set-up and so wakes its dumper. The last test runs the same path
// on objects loaded from a scene file.
bool sameRotation(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 0.99999f; }
bool sameVec(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }

// The input switcher with the driving and the unload panel (an unload button bound to U, with its pulse
// and its fill ring), and the screen wipe.
class DumperTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the engine has to stay first: the input
  // module and both channels are made from it before SetUp runs.
  Engine engine;
  InputModule& input = engine.module<InputModule>();
  InputScritableObject* carChannel = road_testing::inputChannel(engine, "Input_Car", InputType::car);
  InputScritableObject* unloadChannel =
      road_testing::inputChannel(engine, "Input_DumperUnload", InputType::dumperUnload);
  SceneObject* carPanel = nullptr;
  SceneObject* unloadPanel = nullptr;
  SceneObject* unloadButton = nullptr;
  Image* ring = nullptr;
  road::Dumperbtntween* button = nullptr;
  core::UIFadeing* wipe = nullptr;
  Journal j;

  void SetUp() override {
    SceneObject* hud = engine.createObject("HUD");
    carPanel = engine.createObject("CarControls", hud);
    unloadPanel = road_testing::hiddenPanel(engine, "DumperControls", hud);
    unloadButton = road_testing::stepButton(engine, "Unload", unloadPanel, "U");
    ring = engine.createObject("FillCircle", unloadButton)->addComponent<Image>();
    // The pulse component goes on a panel that is still hidden, so its button and ring are set
    // before it first wakes.
    button = unloadPanel->addComponent<road::Dumperbtntween>();
    button->Dumperbtn = unloadButton;
    button->fillImage = ring;
    {
      Engine::WakeBatch batch(engine);
      auto* inputs = hud->addComponent<core::InputControllerManager>();
      inputs->carControlls = carPanel;
      inputs->dumperControlls = unloadPanel;
      inputs->carLevel = carChannel;
      inputs->dumper = unloadChannel;
    }
    wipe = road_testing::screenWipe(engine);
  }

  // A dumper whose body holds `pieces` load pieces over one heap on the ground, inside `parent`; the road
  // mode's or the transport mode's twin.
  road::DumperLoadOut* dumper(SceneObject* parent = nullptr, int pieces = 1, bool transportTwin = false) {
    // A dumper under an inactive parent stays asleep and leaves the controls alone until that
    // parent is shown; with no parent, or an active one, it is awake and has asked for the unload
    // panel by the time this function returns.
    SceneObject* root = engine.createObject("Dumper", parent);
    SceneObject* body = engine.createObject("Body", root);
    SceneObject* dust = engine.createObject("Dust", root);
    dust->setActive(false);
    SceneObject* moving = engine.createObject("MovingSound", root);
    moving->setActive(false);
    SceneObject* heap = engine.createObject("Heap", root);
    heap->transform().setLocalScale({0.1f, 0.1f, 0.1f});
    auto* follow = testing_support::addCallRecorder(engine.createObject("FollowUp", root), j, "follow");
    Engine::WakeBatch batch(engine);
    // The two controllers are sibling types with no common pointer type of their own, so one
    // branch is cast to the base for the conditional to compile.
    road::DumperLoadOut* d = transportTwin ? static_cast<road::DumperLoadOut*>(root->addComponent<road::DumperControllerTransportMode>())
                                           : root->addComponent<DumperController>();
    d->LoadOut = body;
    for (int i = 0; i < pieces; ++i) d->dustLoadOut.emplace_back(engine.createObject("Load", body));
    d->dustOnGround = {heap};
    // The load shrinks from its default scale of 1 to dustScaleOut while the heap grows from 0.1
    // to dustScaleIn, so both ends of the move differ from the start.
    d->dustScaleOut = {0, 0, 0};
    d->dustScaleIn = {3, 1, 3};
    d->dustParticles = dust;
    d->Moving = moving;
    d->dumpercontrolls = unloadChannel;
    d->CarControll = carChannel;
    d->actionEvent.add(follow, "Ping");
    return d;
  }

  double now() const { return engine.time().time; }
  void runUntil(double t) { road_testing::runUntil(engine, t); }
  bool pulsing() const { return road_testing::pulsing(*unloadButton); }
  // Presses U for one frame; the time of the frame that took the press.
  double tapUnload() {
    // The key is down for exactly one tick and the time is read after it, so adding 2.5 or 8.5 to
    // the result gives the frame on which a phase ends.
    input.pressKey("U");
    engine.tick();
    input.releaseKey("U");
    return now();
  }
};

TEST_F(DumperTest, LoadOutTipsForTwoAndAHalfSecondsThenMovesTheLoadForSix) {
  road::DumperLoadOut* d = dumper();
  engine.runFor(kUnlocked);
  ASSERT_TRUE(unloadPanel->activeSelf()) << "enabling the dumper shows the unload panel";
  EXPECT_FALSE(carPanel->activeSelf());
  EXPECT_FALSE(ring->object().activeSelf()) << "the fill ring is hidden before the first frame";
  EXPECT_TRUE(pulsing());
  SceneObject& body = *d->LoadOut;
  SceneObject& load = *d->dustLoadOut[0];
  SceneObject& heap = *d->dustOnGround[0];
  const Quat tipped = math::euler(-25, -103, 0);

  const double t0 = tapUnload();
  EXPECT_TRUE(d->Moving->activeSelf());
  EXPECT_TRUE(ring->object().activeSelf());
  EXPECT_FLOAT_EQ(ring->fillAmount(), 0);
  EXPECT_FALSE(pulsing()) << "the button's pulse stops on the press";

  // The deadline is tested from both sides: the state one frame early, then a single tick, then
  // the change. A phase that ends a frame too soon or too late fails.
  runUntil(t0 + 2.5 - kFrame);
  EXPECT_FALSE(d->dustParticles->activeSelf()) << "the load waits for the tip";
  engine.tick();
  // sameRotation compares the absolute dot product because a quaternion and its negation are the
  // same turn; its limit of 0.99999 lets about half a degree pass.
  EXPECT_TRUE(sameRotation(body.transform().rotation(), tipped)) << "tipped at 2.5 s";
  EXPECT_TRUE(d->dustParticles->activeSelf());
  EXPECT_FALSE(d->Moving->activeSelf());

  runUntil(t0 + 8.5 - kFrame);
  EXPECT_TRUE(unloadPanel->activeSelf());
  EXPECT_FALSE(carPanel->activeSelf());
  EXPECT_LT(ring->fillAmount(), 1);
  EXPECT_GT(load.transform().localScale().x, 0) << "the load is not out yet";
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(wipe->enabled());
  engine.tick();
  EXPECT_TRUE(carPanel->activeSelf()) << "driving comes back 8.5 s after the press";
  EXPECT_FALSE(unloadPanel->activeSelf());
  EXPECT_TRUE(sameVec(load.transform().localScale(), d->dustScaleOut));
  EXPECT_TRUE(sameVec(heap.transform().localScale(), d->dustScaleIn));
  EXPECT_FLOAT_EQ(ring->fillAmount(), 1) << "the ring is full at the same moment";
  EXPECT_FALSE(ring->object().activeSelf());
  EXPECT_FALSE(d->dustParticles->activeSelf());
  EXPECT_TRUE(wipe->enabled());
  EXPECT_EQ(j, (Journal{"follow:Ping"}));
  EXPECT_TRUE(engine.log().contains("LoadOutComplete ka function chal giya he"));
  EXPECT_TRUE(sameRotation(body.transform().rotation(), tipped)) << "the body stays tipped";
}

TEST_F(DumperTest, HeldKeyStartsOneLoadOutAndEachLoadPieceEndsIt) {
  for (int pieces : {1, 2}) {
    SCOPED_TRACE(pieces);
    // Both rounds share one fixture, so the counts have to start from zero; otherwise the
    // two-piece round would see 1 + 2 = 3 follow-ups.
    j.clear();
    engine.log().clearCaptured();
    road::DumperLoadOut* d = dumper(nullptr, pieces);
    engine.runFor(kUnlocked);
    input.pressKey("U");
    // Twelve seconds keep the key down past the 8.5 s load-out. Each piece reports its own end:
    // one entry for one piece, two for two, while the wipe belongs to the load-out as a whole.
    engine.runFor(12);
    input.releaseKey("U");
    EXPECT_EQ(j.size(), static_cast<size_t>(pieces)) << "follow-up actions run once per load piece";
    EXPECT_EQ(engine.log().count("LoadOutComplete ka function chal giya he"), static_cast<size_t>(pieces));
    EXPECT_EQ(engine.log().count("as"), 1u) << "the screen wipe plays once";
    EXPECT_FALSE(pulsing());
    EXPECT_TRUE(carPanel->activeSelf());
    // The old dumper has to go before the next round, or both would answer to U.
    engine.destroy(&d->object());
  }
}

// The road dumper tips towards 180 degrees in a transport-mode level; its transport twin always tips
// towards -103 and never reads the store.
TEST_F(DumperTest, TipYawFollowsTheSelectedModeInTheRoadDumperOnly) {
  struct Case {
    bool transportTwin;
    int mode;
    float yaw;
  };
  // Modes 0 and 1 leave the road dumper at -103 and mode 4 turns it to 180; the transport twin
  // gets mode 4 as well, to show the setting does not reach it.
  for (const Case c : {Case{false, 0, -103}, Case{false, 1, -103}, Case{false, 4, 180}, Case{true, 0, -103},
                       Case{true, 4, -103}}) {
    SCOPED_TRACE(std::string(c.transportTwin ? "transport" : "road") + " dumper, mode " + std::to_string(c.mode));
    // The store outlives each round, so every case writes its own mode, and does so before its
    // dumper is built.
    engine.module<KeyValueStore>().setInt("SelectedMode", c.mode);
    road::DumperLoadOut* d = dumper(nullptr, 1, c.transportTwin);
    engine.runFor(kUnlocked);
    const double t0 = tapUnload();
    runUntil(t0 + 2.5);
    EXPECT_TRUE(sameRotation(d->LoadOut->transform().rotation(), math::euler(-25, c.yaw, 0)));
    engine.destroy(&d->object());
    engine.tick();
  }
}

TEST_F(DumperTest, TransportTwinLoadsOutInTheSameTimeWithoutItsLogLine) {
  engine.module<KeyValueStore>().setInt("SelectedMode", 4);
  road::DumperLoadOut* d = dumper(nullptr, 1, true);
  engine.runFor(kUnlocked);
  ASSERT_TRUE(unloadPanel->activeSelf());
  const double t0 = tapUnload();
  runUntil(t0 + 8.5 - kFrame);
  EXPECT_TRUE(j.empty());
  engine.tick();
  EXPECT_EQ(j, (Journal{"follow:Ping"}));
  EXPECT_TRUE(carPanel->activeSelf()) << "driving comes back 8.5 s after the press";
  EXPECT_TRUE(sameVec(d->dustLoadOut[0]->transform().localScale(), d->dustScaleOut));
  EXPECT_TRUE(wipe->enabled());
  // This line is the one the road dumper logs for each finished piece, so its absence tells the
  // twins apart.
  EXPECT_FALSE(engine.log().contains("LoadOutComplete ka function chal giya he"));
}

TEST_F(DumperTest, WithoutUnloadButtonOrWipeTheLoadOutStillRuns) {
  // Both are destroyed, and a frame is run, before the dumper exists, so it wakes in a scene
  // without them and has to log a message where it would have filled a ring.
  engine.destroy(button);
  engine.destroy(&wipe->object());
  engine.tick();
  dumper();
  engine.runFor(0.2);
  const double t0 = tapUnload();
  EXPECT_TRUE(engine.log().contains("Dumbper fill did no find"));
  runUntil(t0 + 8.5);
  EXPECT_EQ(j, (Journal{"follow:Ping"}));
  EXPECT_TRUE(carPanel->activeSelf());
}

TEST_F(DumperTest, ShowingTheSetUpAgainReArmsTheKeyAndTheWipe) {
  SceneObject* setup = engine.createObject("UnloadSetup");
  road::DumperLoadOut* d = dumper(setup);
  engine.runFor(kUnlocked);
  runUntil(tapUnload() + 8.5);
  ASSERT_EQ(j.size(), 1u);
  engine.runFor(3.5);  // the wipe has turned itself off
  ASSERT_FALSE(wipe->enabled());

  // Hiding and showing the parent disables and re-enables the dumper, which is the moment it
  // re-arms U and asks for its panel; the checks below run without a tick.
  setup->setActive(false);
  setup->setActive(true);
  EXPECT_TRUE(d->U_buttonPressed);
  EXPECT_TRUE(unloadPanel->activeSelf()) << "the unload panel is shown again";
  engine.runFor(kUnlocked);
  runUntil(tapUnload() + 8.5);
  EXPECT_EQ(j.size(), 2u);
  EXPECT_TRUE(wipe->enabled());
}

TEST_F(DumperTest, SetTruckPositionPlacesTheTruckAtTheSpot) {
  road::DumperLoadOut* d = dumper();
  SceneObject* spot = engine.createObject("TruckSpot");
  spot->transform().setPositionAndRotation({10, 0, -4}, math::euler(0, 90, 0));
  // The method is found by name and called through the type's method table, so a rename breaks
  // this test at run time and not at compile time.
  const MethodInfo* setTruck = d->type().findMethod("SetTruckPosition");
  ASSERT_NE(setTruck, nullptr);
  // A truck with a Rigidbody and one without have to end at the same place, and the position is
  // read without a tick, so the move must show at once.
  for (bool withBody : {true, false}) {
    SCOPED_TRACE(withBody);
    SceneObject* truck = engine.createObject("Truck");
    truck->transform().setPosition({1, 0, 1});
    if (withBody) {
      truck->addComponent<Rigidbody>()->setKinematic(true);
      truck->addComponent<BoxCollider>();
    }
    d->PositionForTruck = nullptr;
    setTruck->call(*d, Arg{Ref<SceneObject>(truck)});
    EXPECT_TRUE(sameVec(truck->transform().position(), {1, 0, 1})) << "no spot: the truck stays";
    d->PositionForTruck = spot;
    setTruck->call(*d, Arg{Ref<SceneObject>(truck)});
    EXPECT_TRUE(sameVec(truck->transform().position(), {10, 0, -4}));
    EXPECT_TRUE(sameRotation(truck->transform().rotation(), math::euler(0, 90, 0)));
    engine.destroy(truck);
  }
  setTruck->call(*d, Arg{Ref<SceneObject>()});  // no truck: nothing to place
}

// --- the unload spot ---------------------------------------------------------------------------------

// The approach (with the unload spot) and the unload set-up (with a dumper), the player's dumper driving
// in, and the two parking points.
class DumperUnloadTest : public DumperTest {
 protected:
  SceneObject* approach = nullptr;
  SceneObject* unloadSetup = nullptr;
  SceneObject* current = nullptr;
  SceneObject* next = nullptr;
  SceneObject* truck = nullptr;
  DumperUnload* spot = nullptr;
  const Vec3 kSpot{30, 0, 0};

  void SetUp() override {
    // The base set-up comes first because dumper() below uses its channels.
    DumperTest::SetUp();
    approach = engine.createObject("Part_1");
    unloadSetup = engine.createObject("UnloadSetup");
    // The set-up is hidden before the dumper goes in; an active one would let the dumper take the
    // controls from the driving panel before any arrival.
    unloadSetup->setActive(false);
    dumper(unloadSetup);
    current = engine.createObject("ParkingPoint1");
    next = engine.createObject("ParkingPoint2");
    next->setActive(false);
    truck = engine.createObject("PlayerDumper");
    truck->setTag("Player");
    truck->addComponent<Rigidbody>()->setKinematic(true);
    truck->addComponent<BoxCollider>()->setSize({2, 2, 4});
    SceneObject* spotObj = engine.createObject("UnloadSpot", approach);
    // The trigger spans x from 28 to 32 and the truck, 2 wide, starts at the origin, so they are
    // apart until driveIn() moves it.
    spotObj->transform().setPosition(kSpot);
    Engine::WakeBatch batch(engine);
    auto* box = spotObj->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize({4, 2, 4});
    spot = spotObj->addComponent<DumperUnload>();
    spot->UnloadObjects = unloadSetup;
    spot->Part_1Objects = approach;
    spot->currtParkingPoint = current;
    spot->nextParkingPoint = next;
  }

  // The vehicle is placed straight on the spot, and the short tick lets the trigger notice it;
  // now() read afterwards is taken as the arrival time.
  void driveIn(SceneObject* vehicle) {
    vehicle->transform().setPosition(kSpot);
    engine.tickFor(0.02);
  }
  bool swapped() const { return unloadSetup->activeSelf() && !approach->activeSelf(); }
};

struct ArrivalCase {
  bool ifShowAds;
  bool withHud;
  double delay;
};

class DumperUnloadArrival : public DumperUnloadTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(DumperUnloadArrival, SwapsInTheUnloadSetUpAfterItsPause) {
  const ArrivalCase c = GetParam();
  SceneObject* continuePanel = nullptr;
  if (c.withHud) {
    SceneObject* hudObj = engine.createObject("GameHud");
    continuePanel = engine.createObject("ContinuePanel", hudObj);
    continuePanel->setActive(false);
    hudObj->addComponent<core::GameHudController>()->cuntinuePanel = continuePanel;
  }
  spot->ifShowAds = c.ifShowAds;
  engine.runFor(0.2);

  driveIn(truck);
  const double arrived = now();
  ASSERT_TRUE(spot->isparked);
  if (continuePanel) {
    EXPECT_EQ(continuePanel->activeSelf(), c.ifShowAds) << "the ad break shows at once";
  }
  // The message is expected in one case of the three: an ad break is asked for and no HUD is there
  // to show it.
  EXPECT_EQ(engine.log().contains("No GameHudController in the scene: the ad break at the unload spot is skipped"),
            c.ifShowAds && !c.withHud);
  runUntil(arrived + c.delay - kFrame);
  EXPECT_FALSE(swapped());
  EXPECT_FALSE(unloadPanel->activeSelf());
  engine.tick();
  EXPECT_TRUE(swapped());
  EXPECT_FALSE(current->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_TRUE(wipe->enabled()) << "the screen wipe plays";
  EXPECT_TRUE(unloadPanel->activeSelf()) << "the shown dumper takes over the controls";
}

// The pause is 2 s without the ad break and 4 s with it, and a missing HUD does not shorten the 4
// s.
INSTANTIATE_TEST_SUITE_P(Pauses, DumperUnloadArrival,
                         ::testing::Values(ArrivalCase{false, true, 2}, ArrivalCase{true, true, 4},
                                           ArrivalCase{true, false, 4}));

TEST_F(DumperUnloadTest, OnlyThePlayersFirstArrivalCounts) {
  SceneObject* traffic = engine.createObject("Traffic");
  traffic->addComponent<Rigidbody>()->setKinematic(true);
  traffic->addComponent<BoxCollider>();
  engine.runFor(0.2);
  driveIn(traffic);
  engine.runFor(5);
  EXPECT_FALSE(spot->isparked);
  EXPECT_FALSE(swapped());

  // Traffic is still on the spot; both bodies are kinematic, so the truck can overlap it without
  // being pushed.
  driveIn(truck);
  engine.runFor(2.1);
  ASSERT_TRUE(swapped());

  // The spot's own set-up shown again, the player leaving and coming back: nothing is swapped again.
  approach->setActive(true);
  unloadSetup->setActive(false);
  // The truck leaves the trigger and half a second passes, which makes the next driveIn() a fresh
  // entry and not a continued overlap.
  truck->transform().setPosition({-30, 0, 0});
  engine.runFor(0.5);
  driveIn(truck);
  engine.runFor(5);
  EXPECT_TRUE(approach->activeSelf());
  EXPECT_FALSE(unloadSetup->activeSelf());
}

// --- from a scene file --------------------------------------------------------------------------------

// The whole unload from a scene file: the player's dumper drives into the spot, the unload set-up takes
// over, the panel's button unloads, and driving comes back.
class DumperSceneFileTest : public road_testing::ContentSceneTest {};

TEST_F(DumperSceneFileTest, DumperUnloadsThroughItsPanel) {
  load("dumper_unload.json");
  engine.runFor(0.5);
  ASSERT_TRUE(active("HUD/Canvas/CarControls"));

  // The truck is a child of Level/Approach, so it disappears with the approach when the unload
  // set-up, which has its own dumper, takes over.
  engine.findObject("Level/Approach/PlayerDumper")->transform().setPosition({0, 0, 20});
  engine.tickFor(0.02);
  const double arrived = now();
  runUntil(arrived + 2);
  EXPECT_TRUE(active("Level/UnloadSetup/Dumper"));
  EXPECT_FALSE(active("Level/Approach"));
  EXPECT_TRUE(active("Level/ParkingPoint2"));
  EXPECT_TRUE(active("HUD/Canvas/DumperControls"));
  EXPECT_FALSE(active("HUD/Canvas/CarControls"));

  engine.runFor(kUnlocked);
  const double pressed = tap("U");
  EXPECT_TRUE(active("Level/UnloadSetup/Dumper/MovingSound"));
  runUntil(pressed + 8.5 - kFrame);
  EXPECT_FALSE(active("Level/Done"));
  engine.tick();
  EXPECT_TRUE(active("Level/Done")) << "the follow-up actions run when the load is out";
  EXPECT_TRUE(active("HUD/Canvas/CarControls"));
  EXPECT_FALSE(active("HUD/Canvas/DumperControls"));
  EXPECT_TRUE(engine.findObject("HUD/Canvas/Wipe")->getComponent<core::UIFadeing>()->enabled());
}

}  // namespace
