// The level's opening and the parking points that chain sub-levels and win the level.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/game_event_listeners.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/level.h"
#include "core/parking_point.h"
#include "core/ui_fadeing.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/gameplay_volumes.h"
#include "support/recorder.h"

using namespace platform;
using namespace core;
using testing_support::Journal;
using testing_support::CallRecorder;

namespace {

using testing_support::kDuckedVolume;
using testing_support::kGameplayVolume;

// A gameplay scene in miniature: the input switcher with a driving panel, the HUD, a vehicle tagged
// "Player", and channels for driving, disable, sub-level and level completion.
class LevelFlowTest : public ::testing::Test {
 protected:
  // Declared before the engine and so destroyed after it, because the recorders living in the
  // engine's objects keep a pointer to this journal.
  Journal j;
  Engine engine;
  // This initialiser and the three after it run in declaration order and create assets through the
  // engine, so they have to stay below it.
  InputScritableObject* carChannel = channel("Input_Car", InputType::car);
  InputScritableObject* disableChannel = channel("Input_Disable", InputType::disable);
  LevelCompleted* won = engine.assets().create<LevelCompleted>("LevelCompleted_Main");
  SubLevelCompleted* subDone = engine.assets().create<SubLevelCompleted>("SubLevelCompleted_Main");
  SceneObject* carPanel = nullptr;
  SceneObject* gameplaySound = nullptr;
  SceneObject* vehicle = nullptr;
  VehicleController* controller = nullptr;

  InputScritableObject* channel(const std::string& name, InputType type) {
    auto* c = engine.assets().create<InputScritableObject>(name);
    c->inputType = type;
    return c;
  }

  // Builds the chain the tests observe: raising a channel reaches the input switcher, which shows
  // or hides carPanel, while the win and sub-level events reach a recorder that writes to the
  // journal.
  void SetUp() override {
    SceneObject* hudObj = engine.createObject("HUD");
    carPanel = engine.createObject("CarControls", hudObj);
    carPanel->setActive(false);
    gameplaySound = engine.createObject("GameplaySound", hudObj);
    gameplaySound->addComponent<AudioSource>()->setVolume(kGameplayVolume);
    auto* hud = hudObj->addComponent<GameHudController>();
    hud->GameplaySound = gameplaySound;
    {
      // The inner block ends the batch, so the switcher wakes here, with its channels and panel
      // assigned, before the rest of the scene is built.
      Engine::WakeBatch batch(engine);
      auto* inputs = hudObj->addComponent<InputControllerManager>();
      inputs->carControlls = carPanel;
      inputs->carLevel = carChannel;
      inputs->disablecontrolls = disableChannel;
      inputs->GameHudControllerOBJ = hud;
    }
    // Records level wins and sub-level completions.
    SceneObject* listenerObj = engine.createObject("WinListener");
    auto* rec = listenerObj->addComponent<CallRecorder>();
    rec->journal = &j;
    rec->label = "win";
    {
      Engine::WakeBatch batch(engine);
      auto* l = listenerObj->addComponent<GameEventListeners>();
      l->Event = won;
      l->SubLevelEvent = subDone;
      // The two events leave different traces: a level win is journalled as "win:Ping", a finished
      // sub-level as "win:PingInt 1". Tests tell them apart by these strings.
      l->reponse.add(rec, "Ping");
      l->SubLevelresponse.add(rec, "PingInt", Arg{1});
    }
    vehicle = engine.createObject("Dumper");
    vehicle->setTag("Player");
    // Kinematic, so that the body stays where driveTo puts it instead of being moved by forces or
    // gravity.
    vehicle->addComponent<Rigidbody>()->setKinematic(true);
    vehicle->addComponent<BoxCollider>()->setSize({2, 2, 4});
    controller = vehicle->addComponent<VehicleController>();
  }

  // Makes a trigger box with a ParkingPoint wired to the fixture's channels. The batch ends on
  // return, so the point has already woken when a test sets further fields such as nextLevel or
  // FinalCameRotate.
  ParkingPoint* parkingPoint(const std::string& name, Vec3 at, bool final, SceneObject* parent = nullptr) {
    SceneObject* o = engine.createObject(name, parent);
    o->transform().setPosition(at);
    Engine::WakeBatch batch(engine);
    auto* box = o->addComponent<BoxCollider>();
    box->setTrigger(true);
    box->setSize({4, 2, 4});
    auto* p = o->addComponent<ParkingPoint>();
    p->isfinalparking = final;
    p->gameEvent = won;
    p->subLevelEvent = subDone;
    p->disablecontrolls = disableChannel;
    return p;
  }

  // Teleports the vehicle; the trigger notices the overlap on a later tick, so callers must
  // advance the engine before checking.
  void driveTo(Vec3 p) { vehicle->transform().setPosition(p); }
  double now() const { return engine.time().time; }
  // Runs until `seconds` of game time have passed since `from`, minus `early` seconds.
  void runUntil(double from, double seconds, double early = 0) {
    while (now() < from + seconds - early - 1e-6) engine.tick();
  }
};

// Each shot lasts 6 s, so the handover falls at 6 + 6 = 12 s. Both deadlines are checked from two
// sides: nothing has changed a frame before, and the change is there just after.
TEST_F(LevelFlowTest, IntroWithBothShotsHandsOverControlsAfterTwelveSeconds) {
  SceneObject* root = engine.createObject("Level_2");
  SceneObject* startShot = engine.createObject("StartCam", root);
  SceneObject* second = engine.createObject("SecondCam", root);
  second->setActive(false);
  SceneObject* banner = engine.createObject("Banner", root);
  SceneObject* camObj = engine.createObject("VehicleCam", root);
  auto* vehicleCam = camObj->addComponent<Camera>();
  Level* level;
  {
    Engine::WakeBatch batch(engine);
    level = root->addComponent<Level>();
    level->StartPoint = startShot;
    level->secondCam = second;
    level->thingsToHide = {banner};
    level->inputScritable = carChannel;
    level->VehicleMainCam = camObj;
  }
  EXPECT_FALSE(startShot->activeSelf()) << "the first shot is hidden at creation";
  EXPECT_EQ(Level::LevelInstance.get(), level);
  // Longer than the 0.1 s delay, so the engine kill is over before the intro starts and the engine
  // found running at the end was started by the handover.
  engine.runFor(0.2);
  EXPECT_FALSE(controller->engineOn()) << "the engine is killed 0.1 s after the level is enabled";

  const double t0 = now();
  level->StartShowCam();
  EXPECT_TRUE(startShot->activeSelf());
  EXPECT_FALSE(vehicleCam->enabled());
  runUntil(t0, 6.0, 1.0 / 60);
  EXPECT_FALSE(second->activeSelf());
  runUntil(t0, 6.0);
  // One frame beyond the deadline, for a timer that fires on the first frame after its time is up.
  // The other deadlines in these tests get the same allowance.
  engine.tick();
  EXPECT_TRUE(second->activeSelf()) << "second shot after waitTimeToStart";
  runUntil(t0, 12.0, 1.0 / 60);
  EXPECT_FALSE(carPanel->activeSelf()) << "no controls before 12 s";
  runUntil(t0, 12.0);
  engine.tick();
  EXPECT_TRUE(carPanel->activeSelf());
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(vehicleCam->enabled());
  EXPECT_TRUE(controller->engineOn());
  EXPECT_TRUE(engine.log().contains("Start Engine"));
  EXPECT_TRUE(startShot->activeSelf()) << "the level does not hide the first shot again";
}

// With no second camera assigned there is a single wait, so control comes after waitTimeToStart
// itself. The 2.5 s round shows that the field is obeyed and not a fixed 6 s.
TEST_F(LevelFlowTest, IntroWithoutSecondShotHandsOverAfterWaitTimeToStart) {
  for (float wait : {6.0f, 2.5f}) {
    SceneObject* root = engine.createObject("Level");
    Level* level;
    {
      Engine::WakeBatch batch(engine);
      level = root->addComponent<Level>();
      level->waitTimeToStart = wait;
      level->inputScritable = carChannel;
    }
    // The panel is still open from the previous round; without this reset the check just before
    // the deadline would fail in the second one.
    carPanel->setActive(false);
    const double t0 = now();
    level->StartShowCam();
    runUntil(t0, wait, 1.0 / 60);
    EXPECT_FALSE(carPanel->activeSelf()) << wait;
    runUntil(t0, wait);
    engine.tick();
    EXPECT_TRUE(carPanel->activeSelf()) << wait;
    // Removes this round's level so that it does not live on beside the next one.
    engine.destroy(root);
  }
}

TEST_F(LevelFlowTest, SubLevelPointSwapsSubLevelsTwoSecondsAfterThePlayerArrives) {
  SceneObject* sub1 = engine.createObject("SubLevel1");
  SceneObject* sub2 = engine.createObject("SubLevel2");
  sub2->setActive(false);
  SceneObject* arrow = engine.createObject("Arrow");
  SceneObject* wipeObj = engine.createObject("Wipe");
  SceneObject* wipeImage = engine.createObject("WipeImage", wipeObj);
  UIFadeing* wipe;
  {
    Engine::WakeBatch batch(engine);
    wipe = wipeObj->addComponent<UIFadeing>();
    wipe->image = wipeImage->addComponent<Image>();
    // Switched off before the batch ends, so that the wipe found enabled later was turned on by
    // the parking point.
    wipe->setEnabled(false);
  }
  // The point is a child of sub1, the sub-level it hides. Hiding it takes the point out of the
  // active scene as well, yet sub2, the wipe and the follow-up event are still expected to come
  // through.
  ParkingPoint* p = parkingPoint("ParkingPoint", {50, 0, 0}, false, sub1);
  p->nextLevel = sub2;
  p->HideCurrentLevel = sub1;
  p->OffFinalArrow = arrow;
  p->IsTocallUIfading = true;
  auto* follow = engine.createObject("FollowUp")->addComponent<CallRecorder>();
  follow->journal = &j;
  follow->label = "followUp";
  p->OnParkingCompletion.add(follow, "Ping");
  // Opened by hand because no test step raises the car channel; otherwise the panel would be
  // hidden from the start and the arrival check would prove nothing.
  carPanel->setActive(true);
  engine.runFor(0.1);

  // Traffic does not count: only the player's vehicle parks.
  SceneObject* traffic = engine.createObject("Traffic");
  // Has a body and a collider like the player's vehicle but lacks the "Player" tag, so the tag
  // alone decides the outcome.
  traffic->addComponent<Rigidbody>()->setKinematic(true);
  traffic->addComponent<BoxCollider>();
  traffic->transform().setPosition({50, 0, 0});
  engine.runFor(0.1);
  EXPECT_FALSE(p->isparked);

  driveTo({50, 0, 0});
  engine.tickFor(0.02);
  ASSERT_TRUE(p->isparked);
  // Read right after the tick that detected the parking, so the 2 s are counted from detection and
  // not from the teleport.
  const double arrived = now();
  EXPECT_FALSE(carPanel->activeSelf()) << "the controls are taken away on arrival";
  EXPECT_FALSE(arrow->activeSelf());
  runUntil(arrived, 2.0, 1.0 / 60);
  EXPECT_TRUE(sub1->activeSelf());
  runUntil(arrived, 2.0);
  engine.tick();
  EXPECT_FALSE(sub1->activeSelf());
  EXPECT_TRUE(sub2->activeSelf());
  EXPECT_TRUE(wipe->enabled()) << "the screen wipe plays";
  // The order matters too: the sub-level event goes out before OnParkingCompletion. There is no
  // "win:Ping", because this point is not the final one.
  EXPECT_EQ(j, (Journal{"win:PingInt 1", "followUp:Ping"}));
  engine.runFor(3.1);
  EXPECT_FALSE(wipe->enabled()) << "the wipe turns itself off after 3 s";
}

TEST_F(LevelFlowTest, FinalPointVoicesAtOneAndAHalfAndWinsAtSixSeconds) {
  SceneObject* celebration = engine.createObject("FinalCam");
  ParkingPoint* p = parkingPoint("Final", {0, 0, 30}, true);
  p->FinalCameRotate = celebration;
  celebration->setActive(true);
  // The point woke inside parkingPoint, before FinalCameRotate was set. Turning it off and on runs
  // its enable step again, this time with the rig assigned.
  p->setEnabled(false);
  p->setEnabled(true);  // enabling hides the celebration rig
  EXPECT_FALSE(celebration->activeSelf());
  engine.runFor(0.1);
  // LevelInstance is static and shared by the tests in this process, so it has to read as empty
  // even when an earlier test had a level.
  ASSERT_FALSE(Level::LevelInstance) << "no level: the celebration still shows, nothing else changes";

  driveTo({0, 0, 30});
  engine.tickFor(0.02);
  const double arrived = now();
  EXPECT_TRUE(celebration->activeSelf());
  EXPECT_FALSE(controller->engineOn());
  auto* music = gameplaySound->getComponent<AudioSource>();
  runUntil(arrived, 1.5, 1.0 / 60);
  // A frame before 1.5 s the sound is still at its gameplay volume, which pins the ducking to the
  // voice and not to the arrival.
  EXPECT_FLOAT_EQ(music->volume, kGameplayVolume);
  runUntil(arrived, 1.5);
  engine.tick();
  EXPECT_FLOAT_EQ(music->volume, kDuckedVolume) << "success voice over a ducked sound";
  runUntil(arrived, 6.0, 1.0 / 60);
  EXPECT_TRUE(j.empty());
  runUntil(arrived, 6.0);
  engine.tick();
  EXPECT_EQ(j, (Journal{"win:Ping"}));
  EXPECT_FALSE(celebration->activeSelf());

  // A second arrival is ignored.
  driveTo({100, 0, 0});
  engine.runFor(0.1);
  driveTo({0, 0, 30});
  // The vehicle has left and come back, and 7 s outlasts the 6 s win delay, so a second win would
  // have reached the journal by now.
  engine.runFor(7);
  EXPECT_EQ(j.size(), 1u);
}

TEST_F(LevelFlowTest, PointWithoutDisableChannelLogsAndGoesOn) {
  ParkingPoint* p = parkingPoint("P", {20, 0, 0}, true);
  // Cleared after the helper has wired it. The missing channel may cost only the hiding of the
  // controls: the point logs it and the win still arrives within 6.1 s.
  p->disablecontrolls = nullptr;
  engine.runFor(0.1);
  driveTo({20, 0, 0});
  engine.runFor(6.1);
  EXPECT_TRUE(engine.log().contains("disablecontrolls not Assign"));
  EXPECT_EQ(j, (Journal{"win:Ping"}));
}

}  // namespace
