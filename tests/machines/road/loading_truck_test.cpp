// The stone and mixer trucks at the loading point: one press of F loads the truck over movementTime
// seconds; completion runs on the frame after the one on which the load passed 1.
#include <gtest/gtest.h>

#include <memory>

#include "core/event_channels.h"
#include "core/game_event_listeners.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/progress.h"
#include "core/ui_fadeing.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/machine_scene.h"
#include "machines/road/mixer_vehicle.h"
#include "machines/road/stone_vehicle.h"
#include "platform/input/input.h"
#include "platform/ui/audio.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "support/gameplay_volumes.h"
#include "support/recorder.h"

using namespace platform;
using core::InputScritableObject;
using core::InputType;
using road::LoadingTruck;
using road::MixerVehicle;
using road::StoneVehicle;
using road_testing::kFrame;
using road_testing::kUnlocked;
using testing_support::Journal;

namespace {

using testing_support::kDuckedVolume;
using testing_support::kGameplayVolume;

enum class Truck { Stone, Mixer };

// Used both for the generated test names and for the text printed with a completion case.
const char* name(Truck t) { return t == Truck::Stone ? "stone" : "mixer"; }

// A gameplay scene in miniature: the input switcher with the driving panel and the loading panel (a
// pulsing fill button bound to F), the HUD, the screen wipe, the progress value, the level-completed channel, and a
// truck's loading set-up, hidden until show() is called.
struct LoadingScene {
  // Declared first because the initialisers below it, from the input module to the progress value,
  // are made from this engine.
  Engine engine;
  InputModule& input = engine.module<InputModule>();
  InputScritableObject* carChannel = road_testing::inputChannel(engine, "Input_Car", InputType::car);
  InputScritableObject* loadChannel = road_testing::inputChannel(engine, "Input_DumperLoad", InputType::dumperLoad);
  InputScritableObject* disableChannel = road_testing::inputChannel(engine, "Input_Disable", InputType::disable);
  core::LevelCompleted* won = engine.assets().create<core::LevelCompleted>("LevelCompleted_Main");
  core::Progress* progress = engine.assets().create<core::Progress>("Progress_Main");
  core::InputControllerManager* inputs = nullptr;
  SceneObject* carPanel = nullptr;
  SceneObject* loadPanel = nullptr;
  SceneObject* fillButton = nullptr;
  road::disableanimfillingbtn* button = nullptr;
  AudioSource* music = nullptr;
  core::UIFadeing* wipe = nullptr;
  SceneObject* setup = nullptr;
  SceneObject* filler = nullptr;
  SceneObject* pour = nullptr;
  LoadingTruck* truck = nullptr;
  // Shared by both recorders, so it shows the order of the follow-up and the win as well as how
  // often they ran.
  Journal j;

  // The simulated clock moves by the given frame time, which lets the tests check a moment to
  // within one frame. The HUD and its listeners are built before the truck, so they are in place
  // when show() activates it.
  explicit LoadingScene(Truck kind, double frameTime = 1.0 / 60)
      : engine(EngineOptions{.simulatedClock = true, .frameTime = frameTime}) {
    SceneObject* hudObj = engine.createObject("HUD");
    carPanel = engine.createObject("CarControls", hudObj);
    loadPanel = road_testing::hiddenPanel(engine, "DumperLoadControls", hudObj);
    fillButton = road_testing::stepButton(engine, "Load", loadPanel, "F");
    button = loadPanel->addComponent<road::disableanimfillingbtn>();
    button->dumperfillbtn = fillButton;
    SceneObject* sound = engine.createObject("GameplaySound", hudObj);
    music = sound->addComponent<AudioSource>();
    music->setVolume(kGameplayVolume);
    {
      // The HUD controller and the input switcher refer to the sound, the panels, the channels and
      // each other, so their fields are filled in before the batch ends.
      Engine::WakeBatch batch(engine);
      auto* hud = hudObj->addComponent<core::GameHudController>();
      hud->GameplaySound = sound;
      inputs = hudObj->addComponent<core::InputControllerManager>();
      inputs->carControlls = carPanel;
      inputs->DumperLoadControlls = loadPanel;
      inputs->carLevel = carChannel;
      inputs->dumperLoad = loadChannel;
      inputs->disablecontrolls = disableChannel;
      inputs->GameHudControllerOBJ = hud;
    }
    // Raising the level-completed channel reaches the listener, which calls Ping on the recorder
    // and leaves "won:Ping" in the journal.
    auto* winRecorder = testing_support::addCallRecorder(engine.createObject("WinListener"), j, "won");
    {
      Engine::WakeBatch batch(engine);
      auto* l = winRecorder->object().addComponent<core::GameEventListeners>();
      l->Event = won;
      l->reponse.add(winRecorder, "Ping");
    }
    wipe = road_testing::screenWipe(engine);
    buildTruck(kind);
  }

  void buildTruck(Truck kind) {
    setup = engine.createObject("LoadingSetup");
    // Switched off before the truck component is added, so the truck's fields can be set at
    // leisure and its timing starts from show() and not from construction.
    setup->setActive(false);
    filler = engine.createObject("Load", setup);
    // The load starts flat, with y at 0, and grows towards the target scale of 1. Its y scale
    // therefore reads directly as the share of the way covered.
    filler->transform().setLocalScale({1, 0, 1});
    auto* mesh = engine.createObject("Mesh", filler)->addComponent<MeshRenderer>();
    // Starts disabled so that a test can tell whether loading turned it on.
    mesh->setEnabled(false);
    pour = engine.createObject("Pouring", setup);
    auto* follow = testing_support::addCallRecorder(engine.createObject("FollowUp", setup), j, "follow");
    // The two kinds differ in what completion needs: the stone truck gets the driving channel, to
    // hand control back, and the mixer gets the level-completed channel and the channel that
    // disables the controls. The rest is set through the shared base below.
    if (kind == Truck::Stone) {
      auto* stone = setup->addComponent<StoneVehicle>();
      stone->CarControll = carChannel;
      truck = stone;
    } else {
      auto* mixer = setup->addComponent<MixerVehicle>();
      mixer->gameEvent = won;
      mixer->DisableAllControls = disableChannel;
      truck = mixer;
    }
    truck->filler = filler;
    truck->fillerScaleVector = {1, 1, 1};
    truck->particleEffect = pour;
    truck->dumperLoadcontrolls = loadChannel;
    truck->progressBar = progress;
    truck->fillingCompletion.add(follow, "Ping");
  }

  // An unchecked cast, valid only in a scene built with Truck::Mixer.
  MixerVehicle* mixer() const { return static_cast<MixerVehicle*>(truck); }
  MeshRenderer* mesh() const { return filler->find("Mesh")->getComponent<MeshRenderer>(); }
  double now() const { return engine.time().time; }
  void runUntil(double t) { road_testing::runUntil(engine, t); }
  bool pulsing() const { return road_testing::pulsing(*fillButton); }
  void show() { setup->setActive(true); }
  // Presses F for one frame; that frame is the first of loading.
  void tapFill() {
    // The key is down for exactly one tick and released before the next, so the loading that
    // follows has to go on without it.
    input.pressKey("F");
    engine.tick();
    input.releaseKey("F");
  }
  // Completion is read from the truck's own flag, which is true while loading and false once
  // completion has run.
  bool completed() const { return !truck->pressbtn2; }
  // Ticks until completion; the number of loading frames up to and including the completion frame.
  int framesToCompletion(int limit) {
    // Counting starts at 2 because tapFill() has already run the first loading frame. If the limit
    // passes without completion the result is -1, which fails both a check for a positive count
    // and one for a lowest frame.
    for (int frame = 2; frame <= limit; ++frame) {
      engine.tick();
      if (completed()) return frame;
    }
    return -1;
  }
};

struct CompletionCase {
  Truck truck;
  double frameTime;
  float movementTime;
  // A range, because adding 1/60 s steps is not exact: 5 s is 300 frames, but rounding may put the
  // load at 1 on frame 300 or 301, so completion lands on 301 or 302. With a movementTime of 0 it
  // is frame 2.
  int firstFrame;  // the loading frame that completes (the press's frame is the first), within this range
  int lastFrame;
  // At 1/64 s a frame and 0.5 s of loading, each frame adds 1/32 exactly. Frame 31 writes 31/32,
  // frame 32 reaches 1 and is not shown on the bar, and frame 33 completes.
  float lastProgress;  // the last value written to the bar, where the clock makes it exact; else < 0
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its truck and
// timing instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const CompletionCase& c) {
  return o << name(c.truck) << " frame " << c.frameTime << " s, movementTime " << c.movementTime;
}

class LoadingCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(LoadingCompletion, RunsOnceOnTheFrameAfterTheLoadPassesOne) {
  const CompletionCase c = GetParam();
  LoadingScene s(c.truck, c.frameTime);
  s.truck->movementTime = c.movementTime;
  s.show();
  // The wait comes before the press so that the fill button is ready to take it; the press is then
  // the first loading frame.
  s.engine.runFor(kUnlocked);
  ASSERT_TRUE(s.loadPanel->activeSelf()) << "showing the set-up shows the loading panel";
  s.tapFill();
  ASSERT_FALSE(s.completed());
  // The limit goes 5 frames past the expected range, so a slightly late completion is reported
  // with its real frame number and not as -1.
  const int frame = s.framesToCompletion(c.lastFrame + 5);
  EXPECT_GE(frame, c.firstFrame);
  EXPECT_LE(frame, c.lastFrame);
  EXPECT_LT(s.progress->progressvalue, 1.0f) << "the bar stays just under full";
  if (c.lastProgress >= 0) {
    EXPECT_FLOAT_EQ(s.progress->progressvalue, c.lastProgress);
  }
  // At this moment just the follow-up has run. For the mixer the win is still to come, 6 s later.
  EXPECT_EQ(s.j, (Journal{"follow:Ping"}));
  EXPECT_TRUE(s.wipe->enabled());

  // Eight seconds outlast the mixer's 6 s delay, so the win is recorded by now and a repeated
  // completion would show up as an extra entry.
  s.engine.runFor(8);
  const Journal once = c.truck == Truck::Stone ? Journal{"follow:Ping"} : Journal{"follow:Ping", "won:Ping"};
  EXPECT_EQ(s.j, once) << "completion runs once";
}

// At 1/64 s a frame and 0.5 s of loading, the load reaches exactly 1 on the 32nd frame.
INSTANTIATE_TEST_SUITE_P(Trucks, LoadingCompletion,
                         ::testing::Values(CompletionCase{Truck::Stone, 1.0 / 64, 0.5f, 33, 33, 31.0f / 32},
                                           CompletionCase{Truck::Mixer, 1.0 / 64, 0.5f, 33, 33, 31.0f / 32},
                                           CompletionCase{Truck::Stone, 1.0 / 60, 5, 301, 302, -1},
                                           CompletionCase{Truck::Mixer, 1.0 / 60, 5, 301, 302, -1},
                                           CompletionCase{Truck::Stone, 1.0 / 60, 0, 2, 2, 0},
                                           CompletionCase{Truck::Mixer, 1.0 / 60, 0, 2, 2, 0}));

class LoadingByTruck : public ::testing::TestWithParam<Truck> {};

TEST_P(LoadingByTruck, OnePressLoadsToTheEndWithoutTheKey) {
  LoadingScene s(GetParam());
  s.show();
  s.engine.tick();
  // Taken after the first tick with the set-up visible; the 1 s and kUnlocked waits are both
  // measured from here.
  const double shown = s.now();
  s.runUntil(shown + 1 - kFrame);
  // The effect was created active and is still on one frame before the second is up; the next tick
  // must hide it.
  EXPECT_TRUE(s.pour->activeSelf());
  s.engine.tick();
  EXPECT_FALSE(s.pour->activeSelf()) << "an effect left on is hidden 1 s after the set-up shows";
  EXPECT_FALSE(s.mesh()->enabled());
  s.runUntil(shown + kUnlocked);
  EXPECT_TRUE(s.pulsing());
  EXPECT_FALSE(s.pour->activeSelf()) << "nothing loads before the press";

  s.tapFill();
  EXPECT_TRUE(s.pour->activeSelf());
  EXPECT_FALSE(s.pulsing()) << "the fill button's pulse is stopped";
  EXPECT_EQ(s.mesh()->enabled(), GetParam() == Truck::Stone) << "only the stone truck shows its load's mesh";
  s.engine.runFor(2);
  // Two seconds giving 0.4 means a full load in about 5 s, the duration this test leaves unset.
  // The frame of the press adds roughly 0.003, which the tolerance covers.
  EXPECT_NEAR(s.truck->lerpValue, 0.4f, 0.01f) << "loading goes on with the key released";
  EXPECT_NEAR(s.progress->progressvalue, s.truck->lerpValue, 1e-6f);
  EXPECT_TRUE(s.pour->activeSelf());

  // A 5 s load takes about 300 frames, so 400 leaves a margin while still ending the loop if
  // completion does not come.
  ASSERT_GT(s.framesToCompletion(400), 0);
  const double done = s.now();
  // The load closes part of the way to its target: about 70 % for stones, 10 % for mix.
  const float share = s.filler->transform().localScale().y;
  if (GetParam() == Truck::Stone) {
    EXPECT_NEAR(share, 0.7f, 0.05f);
    EXPECT_TRUE(s.carPanel->activeSelf()) << "driving comes back";
  } else {
    EXPECT_NEAR(share, 0.1f, 0.03f);
    EXPECT_FALSE(s.carPanel->activeSelf());
    // The hidden panels alone would not prove this, so the test also checks that the disabling
    // channel was the last one the switcher acted on.
    EXPECT_EQ(s.inputs->LastInputType, static_cast<int>(InputType::disable)) << "every control is taken away";
  }
  EXPECT_FALSE(s.loadPanel->activeSelf());
  s.runUntil(done + 0.5 - kFrame);
  EXPECT_TRUE(s.pour->activeSelf());
  s.engine.tick();
  EXPECT_FALSE(s.pour->activeSelf()) << "the effect stops 0.5 s after completion";
}

TEST_P(LoadingByTruck, BareSetUpStillLoadsAndCompletes) {
  LoadingScene s(GetParam());
  // Takes away what completion would otherwise use: the button's helper, the screen wipe, the HUD
  // controller, the channels and the bar. Loading must still finish, with a log message for the
  // missing wipe and, on the mixer, for the missing voice.
  s.engine.destroy(s.button);
  s.engine.destroy(&s.wipe->object());
  s.engine.destroy(core::GameHudController::instance.get());
  s.truck->dumperLoadcontrolls = nullptr;
  s.truck->progressBar = nullptr;
  // One of these two casts succeeds in each scene, so just the channel belonging to that kind of
  // truck is cleared.
  if (auto* stone = dynamic_cast<StoneVehicle*>(s.truck)) stone->CarControll = nullptr;
  if (auto* mixer = dynamic_cast<MixerVehicle*>(s.truck)) mixer->DisableAllControls = nullptr;
  // A frame passes while the set-up is still hidden, so the removals come before the truck is
  // shown.
  s.engine.tick();
  s.show();
  s.engine.tick();
  EXPECT_FALSE(s.loadPanel->activeSelf()) << "no loading channel, no panel";
  s.truck->pressbtn = true;  // as a scene-wired press would
  // No tapFill() ran here, so the returned number is not a true loading frame count; the test
  // relies only on its being positive.
  ASSERT_GT(s.framesToCompletion(400), 0);
  EXPECT_TRUE(s.engine.log().contains("No UIFadeing in the scene: the screen wipe after loading is skipped"));
  // The progress value still exists but the truck no longer refers to it, so it has to keep its
  // starting 0.
  EXPECT_FLOAT_EQ(s.progress->progressvalue, 0);
  // Long enough to pass both the voice at 3 s and the win at 6 s, which the mixer must get through
  // without a HUD controller.
  s.engine.runFor(7);
  if (GetParam() == Truck::Mixer) {
    EXPECT_TRUE(s.engine.log().contains("No GameHudController in the scene: the success voice is skipped"));
    EXPECT_EQ(testing_support::only(s.j, "Ping"), (Journal{"follow", "won"}));
  } else {
    EXPECT_EQ(s.j, (Journal{"follow:Ping"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Trucks, LoadingByTruck, ::testing::Values(Truck::Stone, Truck::Mixer),
                         [](const auto& info) { return std::string(name(info.param)); });

TEST(MixerCompletion, CompletionCelebratesVoicesAtThreeAndWinsAtSixSeconds) {
  // The second pass leaves FinalCameRotate unset. The final camera then has to stay inactive and
  // the inner camera on, while the voice and the win keep the same times.
  for (bool celebration : {true, false}) {
    SCOPED_TRACE(celebration);
    LoadingScene s(Truck::Mixer);
    MixerVehicle* m = s.mixer();
    SceneObject* inner = s.engine.createObject("InnerCam");
    auto* innerCamera = inner->addComponent<Camera>();
    m->innerCam = inner;
    SceneObject* finalCam = s.engine.createObject("FinalCam");
    finalCam->setActive(false);
    if (celebration) m->FinalCameRotate = finalCam;
    s.show();
    s.engine.runFor(kUnlocked);
    s.tapFill();
    ASSERT_GT(s.framesToCompletion(400), 0);
    // The mix, voice and win are all timed from the completion frame, not from the press.
    const double done = s.now();
    EXPECT_EQ(finalCam->activeSelf(), celebration);
    EXPECT_EQ(innerCamera->enabled(), !celebration) << "the inner camera is off while the celebration shows";

    s.runUntil(done + 1);
    // Compared by the length of the difference, since the angles are reached by movement and need
    // not match to the last bit.
    EXPECT_TRUE(glm::length(s.filler->transform().localEulerAngles() - Vec3{0.295f, 3.773f, 0}) < 1e-3f)
        << "the mix settles in 1 s";
    // Each deadline is checked one frame before and again on the frame itself, so an event that
    // comes early fails as surely as one that comes late. The lowered music volume stands as the
    // sign that the voice has started.
    s.runUntil(done + 3 - kFrame);
    EXPECT_FLOAT_EQ(s.music->volume, kGameplayVolume);
    s.engine.tick();
    EXPECT_FLOAT_EQ(s.music->volume, kDuckedVolume) << "the success voice at 3 s";
    s.runUntil(done + 6 - kFrame);
    EXPECT_EQ(s.j, (Journal{"follow:Ping"}));
    s.engine.tick();
    EXPECT_EQ(s.j, (Journal{"follow:Ping", "won:Ping"})) << "the level is won 6 s after completion";
    // Holds in both passes: the celebration camera is put away by the time of the win, or was not
    // shown at all.
    EXPECT_FALSE(finalCam->activeSelf());
  }
}

TEST(StoneLoadMesh, EnableMeshRenderPrefersTheFirstChildsRenderer) {
  struct Case {
    bool child;
    bool childRenderer;
    const char* expected;  // the object whose renderer is enabled
  };
  // The three cases are a first child with a renderer, a first child without one, and no children.
  // In the last two the load's own renderer is the one expected.
  for (const Case c : {Case{true, true, "Child"}, Case{true, false, "Load"}, Case{false, false, "Load"}}) {
    SCOPED_TRACE(c.expected);
    Engine engine;
    SceneObject* load = engine.createObject("Load");
    auto* own = load->addComponent<MeshRenderer>();
    own->setEnabled(false);
    MeshRenderer* childMesh = nullptr;
    if (c.child) {
      SceneObject* child = engine.createObject("Child", load);
      // A second child with a renderer of its own. When the first child has none, the choice must
      // fall back to the load and not move on to this one.
      engine.createObject("Second", load)->addComponent<MeshRenderer>()->setEnabled(false);
      if (c.childRenderer) {
        childMesh = child->addComponent<MeshRenderer>();
        childMesh->setEnabled(false);
      }
    }
    auto* stone = engine.createObject("Truck")->addComponent<StoneVehicle>();
    stone->filler = load;
    // The method is looked up by name and called with an empty argument, with no tick before it,
    // so the result comes from this call alone.
    stone->type().findMethod("EnableMeshRender")->call(*stone, Arg{});
    // Picks whichever renderer is on, looking at the load's own first. Null means neither was
    // enabled and ends the test; if both were, the name could still match, so the last check rules
    // that out.
    const MeshRenderer* enabled = own->enabled() ? own : childMesh && childMesh->enabled() ? childMesh : nullptr;
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->object().name(), c.expected);
    EXPECT_FALSE(own->enabled() && childMesh && childMesh->enabled()) << "one renderer only";
  }
}

}  // namespace
