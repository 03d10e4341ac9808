// The road machines' control panels as the game loads them: every template under its own name, the
// step buttons and keys each offers, and machines worked through them the way the keyboard and the
// autoplay player press the buttons.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/event_channels.h"
#include "core/input_controller_manager.h"
#include "core/progress.h"
#include "machines/road/dirt_road_handler.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/dumper_btn_tween.h"
#include "machines/road/dumper_controller.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/leveler_controller.h"
#include "machines/road/machine_scene.h"
#include "machines/road/stone_vehicle.h"
#include "machines/road/tracktor_front_sensor.h"
#include "machines/road/unload_btn_sequence.h"
#include "platform/input/touch_button.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/animator.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/recorder.h"

using namespace platform;
using core::InputScritableObject;
using road_testing::kUnlocked;

namespace {

// The panels under a canvas beside the driving controls, with the input switcher on the HUD.
class RoadPanelsTest : public road_testing::ContentSceneTest {
 protected:
  // Parent of the panels made by panel(). It hangs below the HUD object that carries the switcher.
  SceneObject* canvas = nullptr;
  // An empty object in place of real driving controls; its active state tells whether the switcher
  // has the car controls up.
  SceneObject* carPanel = nullptr;
  // Starts out knowing just the car panel. A test fills in the channels and panels it needs and
  // then calls rewire().
  core::InputControllerManager* inputs = nullptr;

  // The base class constructor has already registered the types and the content folder, so just
  // the object tree is built here.
  void SetUp() override {
    SceneObject* hud = engine.createObject("HUD");
    canvas = engine.createObject("Canvas", hud);
    carPanel = engine.createObject("CarControls", canvas);
    inputs = hud->addComponent<core::InputControllerManager>();
    inputs->carControlls = carPanel;
  }
  SceneObject* panel(const std::string& path) { return instance(path, canvas); }
  // Re-registers the switcher with the channels just given to it.
  void rewire() {
    // The switcher has been enabled since SetUp, so it has to go off before turning it on counts
    // as a change. Fields assigned after this call need another one.
    inputs->setEnabled(false);
    inputs->setEnabled(true);
  }
};

// --- every panel template ----------------------------------------------------------------------------

using Buttons = std::set<std::pair<std::string, std::string>>;  // path below the panel, key

// Every touch button below `o`, each of which must have its attention pulse.
void collectStepButtons(SceneObject& o, const std::string& path, Buttons& out) {
  if (auto* b = o.getComponent<TouchButton>()) {
    // The set ignores order and merges equal entries, so two siblings with the same name and key
    // would count as one button.
    out.insert({path, b->key});
    auto* pulse = o.getComponent<Animator>();
    // The size is tested before clips[0] is read, so an empty clip list fails the check instead of
    // reading out of range.
    EXPECT_TRUE(pulse && pulse->clips.size() == 1 && pulse->clips[0] && pulse->clips[0]->loop)
        << path << " has no attention pulse";
  }
  // Children are visited without asking whether they are active, which is why the buttons of a
  // hidden panel are found. The root passes an empty path, so names build up as "MainBar" and then
  // "MainBar/Swing", with no leading slash.
  for (Transform* child : o.transform().children()) {
    const std::string& name = child->object().name();
    collectStepButtons(child->object(), path.empty() ? name : path + "/" + name, out);
  }
}

TEST_F(RoadPanelsTest, EveryPanelStartsHiddenUnderItsTemplateName) {
  struct Case {
    const char* name;
    bool progressBar;
  };
  // All seven panels are created in one engine and stay there, so the log check after the loop
  // covers the whole set at once.
  for (const Case& c : {Case{"ExcavatorControls", true}, Case{"DumperControls", false},
                        Case{"LevelerControls", true}, Case{"RollerControls", true},
                        Case{"DumperLoadControls", true}, Case{"AsphaltMixturesUnloadControls", true},
                        Case{"WaterSprayControls", true}}) {
    SCOPED_TRACE(c.name);
    SceneObject* p = panel(std::string("UI/") + c.name);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), c.name);
    EXPECT_FALSE(p->activeSelf()) << "hidden until the input switcher shows it";
    EXPECT_NE(p->getComponent<RectTransform>(), nullptr);
    // The true argument makes the search include inactive objects, as the panel is still hidden
    // here.
    auto* bar = p->getComponentInChildren<core::ProgressBarHandler>(true);
    EXPECT_EQ(bar != nullptr, c.progressBar);
    if (bar) {
      // The bar must point at the shared Progress_Main asset, the same one the machine tests hand
      // to their machines. A bar bound to another asset would load but not move with the task.
      EXPECT_EQ(bar->progress.get(), engine.assets().get<core::Progress>("Progress_Main"));
      EXPECT_EQ(bar->object().parentObject(), p);
    }
  }
  // Anything above plain information in the log fails the test, so a template that loads with a
  // warning is caught too.
  for (const LogLine& line : engine.log().captured())
    EXPECT_EQ(line.level, LogLevel::Info) << "the panels load cleanly: " << line.text;
}

// Each case pairs the exact set of buttons with a callback that checks the panel's step component.
// The set shows which buttons exist, the callback that the component's references lead to them.
TEST_F(RoadPanelsTest, StepPanelsOfferTheirKeysOnPulsingButtonsWiredToTheirStepComponent) {
  struct Case {
    const char* path;
    Buttons buttons;
    std::function<void(SceneObject&)> wiring;
  };
  const auto twoStep = [](const char* first, const char* second, bool fillCircles) {
    // Captures by value because the returned checker runs after twoStep has ended. The two names
    // are pointers to string literals, so they remain valid.
    return [=](SceneObject& p) {
      auto* sequence = p.getComponent<road::UnloadbtnSequence>();
      // An ASSERT inside a lambda leaves just the lambda. It protects the dereferences below,
      // while the loop over the cases carries on.
      ASSERT_TRUE(sequence);
      EXPECT_EQ(sequence->pipeUpButton.get(), p.find(first));
      EXPECT_EQ(sequence->SetAndUnload.get(), p.find(second));
      EXPECT_EQ(sequence->progressbar.get(), p.find("ProgressBar"));
      // With fillCircles false both references must be empty, so a circle added to the water spray
      // panel would fail here. With true, each circle must sit directly under its own button.
      EXPECT_EQ(bool(sequence->fillcircles1), fillCircles);
      EXPECT_EQ(bool(sequence->fillcircles2), fillCircles);
      if (fillCircles) {
        EXPECT_EQ(sequence->fillcircles1->object().parentObject(), p.find(first));
        EXPECT_EQ(sequence->fillcircles2->object().parentObject(), p.find(second));
      }
    };
  };
  const std::vector<Case> cases = {
      {"UI/ExcavatorControls",
       {{"MainBar/Swing", "M"}, {"MainBar/Lower", "N"}, {"MainBar/Curl", "B"}, {"MainBar/Lift", "V"},
        {"MainBar/Turn", "C"}, {"MainBar/Dump", "X"}},
       [](SceneObject& p) {
         auto* bar = p.getComponent<road::ExcavatorBtn>();
         ASSERT_TRUE(bar);
         std::vector<std::string> keys;
         // The button set has no order, so the step order is checked through this list instead.
         for (const auto& b : bar->inputBtns) keys.push_back(b->getComponent<TouchButton>()->key);
         EXPECT_EQ(keys, (std::vector<std::string>{"M", "N", "B", "V", "C", "X"})) << "the steps in dig order";
         // Equal sizes are asserted first because the loop indexes both lists with the same i.
         ASSERT_EQ(bar->fillcircles.size(), bar->inputBtns.size());
         for (size_t i = 0; i < bar->inputBtns.size(); ++i)
           EXPECT_EQ(bar->fillcircles[i]->object().parentObject(), bar->inputBtns[i].get()) << i;
       }},
      {"UI/DumperControls",
       {{"Unload", "U"}},
       [](SceneObject& p) {
         auto* button = p.getComponent<road::Dumperbtntween>();
         ASSERT_TRUE(button);
         EXPECT_EQ(button->Dumperbtn.get(), p.find("Unload"));
         ASSERT_TRUE(button->fillImage);
         // The image must be of the filled kind, as the dumper test below reads its fill amount as
         // the ring's progress.
         EXPECT_EQ(button->fillImage->kind, Image::Kind::Filled);
         EXPECT_EQ(button->fillImage->object().parentObject(), p.find("Unload"));
       }},
      {"UI/DumperLoadControls",
       {{"DumperLoadSubControls/Load", "F"}, {"WaterTankFillControls/FillWater", "F"}},
       [](SceneObject& p) {
         // Both buttons use F, so the component has to tell them apart by reference. The load
         // panel test below checks that one at a time can be pressed.
         auto* buttons = p.getComponent<road::disableanimfillingbtn>();
         ASSERT_TRUE(buttons);
         EXPECT_EQ(buttons->dumperfillbtn.get(), p.find("DumperLoadSubControls/Load"));
         EXPECT_EQ(buttons->watterfillbtn.get(), p.find("WaterTankFillControls/FillWater"));
       }},
      {"UI/WaterSprayControls", {{"PipeUp", "P"}, {"OpenValves", "V"}}, twoStep("PipeUp", "OpenValves", false)},
      {"UI/AsphaltMixturesUnloadControls",
       {{"SwingPipe", "M"}, {"TiltPipe", "N"}},
       twoStep("SwingPipe", "TiltPipe", true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SceneObject* p = panel(c.path);
    ASSERT_NE(p, nullptr);
    Buttons buttons;
    collectStepButtons(*p, "", buttons);
    // Set equality works both ways: a missing button fails, and so does an extra one or a changed
    // key.
    EXPECT_EQ(buttons, c.buttons) << "no other buttons on the panel";
    c.wiring(*p);
  }
}

// --- the driving panels ------------------------------------------------------------------------------

constexpr const char* kDrivingKeys[] = {"Up", "Down", "Left", "Right", "Brake"};

// The parameter is the template path. gtest builds a new fixture for each value, so no key state
// carries over from one panel to the next.
class DrivingPanelTest : public RoadPanelsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DrivingPanelTest, HoldsEachDrivingKeyOnlyWhileShown) {
  SceneObject* p = panel(GetParam());
  ASSERT_NE(p, nullptr);
  // Activated by hand, without a channel, so the result does not depend on the switcher.
  p->setActive(true);
  for (const char* key : kDrivingKeys) {
    press(key);
    EXPECT_TRUE(held(key)) << key;
    release(key);
    EXPECT_FALSE(held(key)) << key;
  }
  // Left down on purpose: with no release call, the hold can end just through the panel being
  // hidden.
  press("Up");
  p->setActive(false);
  EXPECT_FALSE(held("Up")) << "hiding the panel lets go of its keys";
  press("Left");
  EXPECT_FALSE(held("Left"));
}

// Cutting off "UI/" leaves a name without a slash, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Panels, DrivingPanelTest, ::testing::Values("UI/LevelerControls", "UI/RollerControls"),
                         [](const auto& info) { return std::string(info.param).substr(3); });

// The leveler task in miniature: the input switcher with the leveler panel, the leveler with its blade
// (tagged to shape the tiles it passes), and a strip of earth tiles ahead.
TEST_F(RoadPanelsTest, LevelerDrivenThroughItsPanelLevelsTheStripInTwoPasses) {
  SceneObject* levelerPanel = panel("UI/LevelerControls");
  ASSERT_NE(levelerPanel, nullptr);
  auto* channel = asset<InputScritableObject>("Input_Leveler");
  auto* progress = asset<core::Progress>("Progress_Main");
  ASSERT_TRUE(channel && progress);
  inputs->leveler = channel;
  inputs->levelerControlls = levelerPanel;
  // Must come before the leveler is created. Otherwise its announcement would go out while the
  // switcher is not yet listening on this channel, and the panel would stay hidden.
  rewire();

  constexpr int kTiles = 7;
  std::vector<SceneObject*> tiles;
  for (int i = 0; i < kTiles; ++i) {
    SceneObject* t = engine.createObject("Tile" + std::to_string(i));
    t->setTag("dirt");
    // Tile i covers z from 5.5 + 2i to 6.5 + 2i, so tile 0 ends at 6.5 and tile 1 starts at 7.5.
    // The 0.5 deep blade fits in that gap and does not touch two tiles at once.
    t->transform().setPosition({0, 0, 6 + 2.0f * static_cast<float>(i)});
    auto* box = t->addComponent<BoxCollider>();
    // Triggers report overlap without blocking, so the leveler's solid box can drive through the
    // strip.
    box->setTrigger(true);
    box->setSize({3, 0.2f, 1});
    t->addComponent<MeshRenderer>();
    auto* shaping = t->addComponent<road::DirtRoadHandler>();
    shaping->isTexture = true;
    shaping->roadTexture = "LeveledEarth";
    tiles.push_back(t);
  }

  SceneObject* leveler = engine.createObject("Leveler");
  leveler->addComponent<Rigidbody>();
  leveler->addComponent<BoxCollider>()->setSize({2, 2, 3});
  leveler->addComponent<VehicleController>();
  // The same channel asset the switcher was given; this shared object is the link between machine
  // and panel.
  leveler->addComponent<road::LevelerController>()->leveler = channel;
  SceneObject* blade = engine.createObject("Blade", leveler);
  blade->setTag("dirSensor");
  blade->transform().setLocalPosition({0, 0, 2});
  auto* bladeTrigger = blade->addComponent<BoxCollider>();
  bladeTrigger->setTrigger(true);
  bladeTrigger->setSize({3, 1, 0.5f});
  SceneObject* frontMain = engine.createObject("FrontMain", leveler);
  auto* sensor = blade->addComponent<road::TracktorFrontSensor>();
  sensor->progress = progress;
  sensor->frontMaterial = engine.createObject("Heap", frontMain);
  sensor->secondFrontMaterial = engine.createObject("SecondHeap", leveler);
  sensor->frontMain = frontMain;
  // Seven tiles are 2 * 3 + 1, just enough for completion at this limit. A larger limit would need
  // a longer strip.
  sensor->tilesLimit = 3;
  testing_support::Journal j;
  sensor->OnMudLevelComplete.add(testing_support::addCallRecorder(blade, j, "levelled"), "Ping");

  engine.tick();
  ASSERT_TRUE(levelerPanel->activeSelf()) << "the leveler announces its controls";
  press("Up");
  auto* fill = levelerPanel->find("ProgressBar/Fill")->getComponent<Image>();
  float shown = -1;
  const double end = now() + 10;
  // The loop ends when the recorder writes to the journal or after 10 seconds of game time, so a
  // leveler that never finishes fails the size check instead of hanging the test.
  while (j.empty() && now() < end) {
    engine.tick();
    // Read in the same frame the progress first rises, so a bar that lags one frame behind is
    // caught. Later frames leave the value alone.
    if (progress->progressvalue > 0 && shown < 0) shown = fill->fillAmount();
  }
  ASSERT_EQ(j.size(), 1u) << "the seventh tile completes the task";
  EXPECT_NEAR(shown, 1 / 3.0f, 1e-6) << "the panel's bar shows the first tile's progress in its frame";
  EXPECT_FALSE(frontMain->activeSelf());
  EXPECT_EQ(engine.log().count("level is completed+==3"), 1u);
  // The loop stopped at completion, so finding all seven tiles textured also shows that the event
  // did not come before the last one.
  for (SceneObject* t : tiles)
    EXPECT_EQ(t->getComponent<MeshRenderer>()->mainTexture(), "LeveledEarth") << t->name() << " shaped by the blade";
}

// --- the dumper's panels -------------------------------------------------------------------------------

TEST_F(RoadPanelsTest, UnloadPanelWorksTheDumper) {
  SceneObject* unload = panel("UI/DumperControls");
  ASSERT_NE(unload, nullptr);
  inputs->dumperControlls = unload;
  inputs->carLevel = asset<InputScritableObject>("Input_Car");
  inputs->dumper = asset<InputScritableObject>("Input_DumperUnload");
  rewire();

  SceneObject* truck = engine.createObject("Dumper");
  SceneObject* body = engine.createObject("Body", truck);
  SceneObject* dust = engine.createObject("Dust", truck);
  road::DumperController* d;
  {
    // The dumper must not wake until its references are set. Closing the block wakes it, and the
    // panel checks that follow run without a tick, so waking alone has to switch the panels.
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
  auto* button = unload->getComponent<road::Dumperbtntween>();
  ASSERT_NE(button, nullptr);
  // The test never assigns this reference; the dumper has to find the button by itself.
  EXPECT_EQ(d->dumperbtnfill.get(), button) << "the dumper found the panel's unload button";
  Image* ring = button->fillImage.get();
  EXPECT_FALSE(ring->object().activeSelf());

  tap("U");
  // tap() runs one frame, so this is the time of the frame that took the press, and the wait below
  // counts from it.
  const double pressed = now();
  EXPECT_FALSE(d->U_buttonPressed) << "the panel's button holds U";
  EXPECT_TRUE(ring->object().activeSelf());
  EXPECT_FALSE(road_testing::pulsing(*button->Dumperbtn)) << "its pulse stops on the press";
  // By 8.5 seconds after the press the unloading must be over: driving controls back, unload panel
  // hidden, ring full. The ring can still be read because its panel is hidden, not destroyed.
  runUntil(pressed + 8.5);
  EXPECT_TRUE(carPanel->activeSelf());
  EXPECT_FALSE(unload->activeSelf());
  EXPECT_FLOAT_EQ(ring->fillAmount(), 1);
}

// Both modes of the loading panel: exactly one fill button shows, the one of the machine being filled.
TEST_F(RoadPanelsTest, LoadPanelServesTheWaterTankAndTheLoadingTrucks) {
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
  auto* buttons = load->getComponent<road::disableanimfillingbtn>();
  ASSERT_NE(buttons, nullptr);
  SceneObject* waterButton = buttons->watterfillbtn.get();
  SceneObject* loadButton = buttons->dumperfillbtn.get();
  ASSERT_TRUE(waterButton && loadButton);
  // The fill buttons that would hold F if pressed now.
  auto pressableFillButtons = [&] {
    // Filters on the key and on the unlocked binding. It is called after waiting kUnlocked, since
    // a fill button that is still locked would be left out and the list would come back empty.
    std::vector<SceneObject*> out;
    for (TouchButton* b : input().touchButtons())
      if (b->key == "F" && b->pressBindingEnabled) out.push_back(&b->object());
    return out;
  };

  // There is no water tank in this scene, so the test raises its channel directly.
  inputs->FillWaterTank->OnRaise();
  ASSERT_TRUE(load->activeSelf());
  EXPECT_TRUE(waterSub->activeSelf());
  EXPECT_FALSE(loadSub->activeSelf());
  engine.runFor(kUnlocked);
  EXPECT_EQ(pressableFillButtons(), std::vector<SceneObject*>{waterButton});
  press("F");
  EXPECT_TRUE(waterButton->getComponent<TouchButton>()->isHolding()) << "the water button holds F";
  // Lets go of F before the mode changes, so the load button later gets a press of its own.
  release("F");

  SceneObject* setup = engine.createObject("StoneLoading");
  // Inactive while the component is being filled in, which keeps it from waking with empty
  // references. Activating it below must then switch the sub-panels without a tick.
  setup->setActive(false);
  auto* stone = setup->addComponent<road::StoneVehicle>();
  stone->filler = engine.createObject("Stones", setup);
  stone->particleEffect = engine.createObject("Pouring", setup);
  stone->dumperLoadcontrolls = inputs->dumperLoad;
  stone->progressBar = asset<core::Progress>("Progress_Main");
  setup->setActive(true);
  EXPECT_TRUE(loadSub->activeSelf());
  EXPECT_FALSE(waterSub->activeSelf());

  // The load button has just appeared, so its own lock has to run out; the earlier wait was for
  // the water button.
  engine.runFor(kUnlocked);
  EXPECT_EQ(pressableFillButtons(), std::vector<SceneObject*>{loadButton});
  tap("F");
  EXPECT_TRUE(stone->pressbtn) << "the load button's F starts loading";
  engine.runFor(2);
  auto* bar = load->find("ProgressBar/Fill")->getComponent<Image>();
  EXPECT_NEAR(bar->fillAmount(), stone->lerpValue, 0.01f) << "the panel's bar shows the task progress";
  // Without this lower bound, the comparison above would also pass if the bar and the loading
  // value both stayed at zero.
  EXPECT_GT(bar->fillAmount(), 0.3f);
}

}  // namespace
