// The dumper's unload panel and the loading panel, instanced from their templates under the input
// switcher, worked through their touch buttons the way the keyboard and the autoplay player do.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/game_types.h"
#include "core/input_controller_manager.h"
#include "core/progress.h"
#include "core/ui_fadeing.h"
#include "machines/road/dumper_controller.h"
#include "machines/road/machine_scene.h"
#include "machines/road/step_button_doubles.h"
#include "machines/road/step_button_link.h"
#include "machines/road/stone_vehicle.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/ui/widgets.h"

using namespace platform;
using core::InputScritableObject;

namespace {

// Control panels are instanced from content templates under a canvas and handed to the input
// switcher, and a machine is then worked by key presses while the tests watch which panel is
// shown. The fixture prepares the HUD, the canvas and the driving panel; a test adds its own
// panels with panel() and channels with asset(), then has to call rewire() before a machine wakes
// and asks for its controls. The last test takes everything from a scene file and looks objects up
// by path.
class DumperPanelsTest : public ::testing::Test {
 protected:
  Engine engine;
  InputModule& input = engine.module<InputModule>();
  SceneObject* canvas = nullptr;
  SceneObject* carPanel = nullptr;
  core::InputControllerManager* inputs = nullptr;

  void SetUp() override {
    registerPlatformTypes(engine.registry());
    core::registerGameTypes(engine.registry());
    road_doubles::registerMissingStepButtons(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
    SceneObject* hud = engine.createObject("HUD");
    canvas = engine.createObject("Canvas", hud);
    carPanel = engine.createObject("CarControls", canvas);
    inputs = hud->addComponent<core::InputControllerManager>();
    inputs->carControlls = carPanel;
  }

  template <class T>
  T* asset(const char* name) {
    // EXPECT records the failure and lets the function return the null, since ASSERT cannot be
    // used in a function that returns a value.
    T* a = engine.assets().get<T>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  SceneObject* panel(const char* path) {
    std::string error;
    Template* t = engine.assets().findTemplate(path, &error);
    if (!t) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    return engine.instantiate(*t, canvas);
  }
  // Re-registers the switcher with the channels just given to it.
  void rewire() {
    // The switcher was added in SetUp and woke with no channels set, so it has to go off and on
    // again to take them up.
    inputs->setEnabled(false);
    inputs->setEnabled(true);
  }
  static SceneObject* objectField(Component* c, const char* field) {
    const FieldInfo* f = c ? c->type().findField(field) : nullptr;
    // The kind check has to come before the cast, which verifies nothing itself. A null component,
    // an unknown field name and a field of another kind all give null.
    if (!f || f->kind != ValueKind::ObjectRef) return nullptr;
    return static_cast<Ref<SceneObject>*>(f->address(*c))->get();
  }
  double now() const { return engine.time().time; }
  void runUntil(double t) { machine_scene::runUntil(engine, t); }
};

// The step buttons unlock a few seconds after their panel shows; past this every one is pressable.
constexpr double kUnlocked = 3.5;

TEST_F(DumperPanelsTest, UnloadPanelWorksTheDumper) {
  SceneObject* unload = panel("UI/DumperUnloadControls");
  ASSERT_NE(unload, nullptr);
  EXPECT_FALSE(unload->activeSelf()) << "panels start hidden; the switcher shows them";
  inputs->dumperControlls = unload;
  inputs->carLevel = asset<InputScritableObject>("Input_Car");
  inputs->dumper = asset<InputScritableObject>("Input_DumperUnload");
  rewire();

  SceneObject* truck = engine.createObject("Dumper");
  SceneObject* body = engine.createObject("Body", truck);
  SceneObject* dust = engine.createObject("Dust", truck);
  road::DumperController* d;
  {
    // Fields are filled inside this scope so that the controller wakes with both channels set; the
    // unload panel is expected as soon as the scope closes, without a tick.
    Engine::WakeBatch batch(engine);
    d = truck->addComponent<road::DumperController>();
    d->LoadOut = body;
    d->dustLoadOut = {engine.createObject("Load", body)};
    d->dustParticles = dust;
    d->dumpercontrolls = inputs->dumper;
    d->CarControll = inputs->carLevel;
  }
  ASSERT_TRUE(unload->activeSelf());
  EXPECT_FALSE(carPanel->activeSelf());

  engine.runFor(kUnlocked);
  Component* button = road::step_buttons::findInScene(engine, "Dumperbtntween");
  ASSERT_NE(button, nullptr);
  SceneObject* unloadButton = objectField(button, "Dumperbtn");
  ASSERT_NE(unloadButton, nullptr);
  EXPECT_EQ(unloadButton->getComponent<TouchButton>()->key, "U");
  Image* ring = road::step_buttons::image(button, "fillImage");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->kind, Image::Kind::Filled);
  EXPECT_FALSE(ring->object().activeSelf());

  input.pressKey("U");
  engine.tick();
  input.releaseKey("U");
  // The clock is read after the tick, so it holds the frame that took the press. The load-out ends
  // 8.5 s from there: 2.5 s of tipping and 6 s of moving the load.
  const double pressed = now();
  // The flag is true while the dumper waits for a press and false once one is taken, the reverse
  // of what its name suggests.
  EXPECT_FALSE(d->U_buttonPressed) << "the panel's button holds U";
  EXPECT_TRUE(ring->object().activeSelf());
  runUntil(pressed + 8.5);
  EXPECT_TRUE(carPanel->activeSelf());
  EXPECT_FALSE(unload->activeSelf());
  EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
}

TEST_F(DumperPanelsTest, LoadPanelServesTheWaterTankAndTheLoadingTrucks) {
  SceneObject* load = panel("UI/DumperLoadControls");
  ASSERT_NE(load, nullptr);
  SceneObject* loadSub = load->find("DumperLoadSubControls");
  SceneObject* waterSub = load->find("WaterTankFillControls");
  ASSERT_TRUE(loadSub && waterSub);
  inputs->DumperLoadControlls = load;
  inputs->DumperLoadSubControls = loadSub;
  inputs->WaterTankFillControlls = waterSub;
  inputs->dumperLoad = asset<InputScritableObject>("Input_DumperLoad");
  inputs->FillWaterTank = asset<InputScritableObject>("Input_FillWaterTank");
  rewire();

  // Raising the channel by hand is enough to switch panels, so no water tank is built here. Both
  // uses share the outer panel and differ in the sub-panel shown.
  inputs->FillWaterTank->OnRaise();
  ASSERT_TRUE(load->activeSelf());
  EXPECT_TRUE(waterSub->activeSelf());
  EXPECT_FALSE(loadSub->activeSelf());
  Component* buttons = road::step_buttons::findInScene(engine, "disableanimfillingbtn");
  ASSERT_NE(buttons, nullptr);
  SceneObject* waterButton = objectField(buttons, "watterfillbtn");
  SceneObject* loadButton = objectField(buttons, "dumperfillbtn");
  ASSERT_TRUE(waterButton && loadButton);
  // Both buttons come from one component, so their parents are checked to make sure the two fields
  // are not swapped.
  EXPECT_TRUE(waterButton->transform().isChildOf(waterSub->transform()));
  EXPECT_TRUE(loadButton->transform().isChildOf(loadSub->transform()));
  engine.runFor(kUnlocked);
  input.pressKey("F");
  EXPECT_TRUE(waterButton->getComponent<TouchButton>()->isHolding()) << "the water button holds F";
  input.releaseKey("F");

  SceneObject* setup = engine.createObject("StoneLoading");
  // The set-up is inactive while its component is filled in, so StoneVehicle wakes at
  // setActive(true) with its channel and progress asset in place and switches the sub-panels.
  setup->setActive(false);
  auto* stone = setup->addComponent<road::StoneVehicle>();
  stone->filler = engine.createObject("Stones", setup);
  stone->particleEffect = engine.createObject("Pouring", setup);
  stone->dumperLoadcontrolls = inputs->dumperLoad;
  stone->progressBar = asset<core::Progress>("Progress_Main");
  setup->setActive(true);
  EXPECT_TRUE(loadSub->activeSelf());
  EXPECT_FALSE(waterSub->activeSelf());

  engine.runFor(kUnlocked);
  input.pressKey("F");
  engine.tick();
  input.releaseKey("F");
  EXPECT_TRUE(stone->pressbtn) << "the load button's F starts loading";
  engine.runFor(2);
  auto* bar = load->find("ProgressBar/Fill")->getComponent<Image>();
  EXPECT_NEAR(bar->fillAmount(), stone->lerpValue, 0.01f) << "the panel's bar shows the task progress";
  // Without this lower bound the comparison above would also hold for a bar and a lerpValue both
  // stuck at zero.
  EXPECT_GT(bar->fillAmount(), 0.3f);
}

// The whole unload from a scene file: the player's dumper drives into the spot, the unload set-up takes
// over, the panel's button unloads, and driving comes back.
TEST_F(DumperPanelsTest, DumperUnloadsInASceneFromContent) {
  ASSERT_TRUE(engine.loadSceneNow(ROADCREW_SOURCE_DIR "/tests/fixtures/road/dumper_unload.json"))
      << engine.log().captured().back().text;
  engine.runFor(0.5);
  // A hidden object and a missing one read the same here. A path expected to be off is therefore
  // also seen on, or used, at another point of the test, which rules out a mistyped name.
  auto active = [&](const char* path) { return engine.findObject(path) != nullptr; };
  ASSERT_TRUE(active("HUD/Canvas/CarControls"));

  engine.findObject("Level/Approach/PlayerDumper")->transform().setPosition({0, 0, 20});
  engine.tickFor(0.02);
  const double arrived = now();
  runUntil(arrived + 2);
  EXPECT_TRUE(active("Level/UnloadSetup/Dumper"));
  EXPECT_FALSE(active("Level/Approach"));
  EXPECT_TRUE(active("Level/ParkingPoint2"));
  EXPECT_TRUE(active("HUD/Canvas/DumperUnloadControls"));
  EXPECT_FALSE(active("HUD/Canvas/CarControls"));

  engine.runFor(kUnlocked);
  input.pressKey("U");
  engine.tick();
  input.releaseKey("U");
  const double pressed = now();
  EXPECT_TRUE(active("Level/UnloadSetup/Dumper/MovingSound"));
  // The check stops one 60 Hz frame short of 8.5 s and the next tick crosses it, which pins the
  // end of the load-out to a single frame.
  runUntil(pressed + 8.5 - 1.0 / 60);
  EXPECT_FALSE(active("Level/Done"));
  engine.tick();
  EXPECT_TRUE(active("Level/Done")) << "the follow-up actions run when the load is out";
  EXPECT_TRUE(active("HUD/Canvas/CarControls"));
  EXPECT_FALSE(active("HUD/Canvas/DumperUnloadControls"));
  EXPECT_TRUE(engine.findObject("HUD/Canvas/Wipe")->getComponent<core::UIFadeing>()->enabled());
}

}  // namespace
