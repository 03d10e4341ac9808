// The leveler's and the roller's control panels as the game loads them, and a leveler driven through
// its panel over a strip of earth tiles.
#include <gtest/gtest.h>

#include "core/event_channels.h"
#include "core/game_types.h"
#include "core/input_controller_manager.h"
#include "core/progress.h"
#include "machines/road/dirt_road_handler.h"
#include "machines/road/leveler_controller.h"
#include "machines/road/tracktor_front_sensor.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/recorder.h"

using namespace platform;

namespace {

// Loads control panels from the content folder under a bare canvas and checks them in two ways.
// The parameterized test shows and hides a driving panel by hand and asks the input module which
// keys are held. The leveler test runs the whole chain: the leveler announces itself on a channel,
// the input switcher shows its panel, the panel lets a pressed key through, the vehicle moves, and
// the blade shapes tiles and raises progress until a completion event reaches the journal. Types
// and content loader must be set up before panel() is called, which SetUp does.
class RoadPanelTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    registerPlatformTypes(engine.registry());
    core::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
    canvas = engine.createObject("Canvas");
  }
  // Looks the template up by path and instantiates it under the canvas. A failed lookup records a
  // test failure with the loader's error and returns null, so callers assert on the result before
  // using it.
  SceneObject* panel(const std::string& path) {
    std::string error;
    Template* tpl = engine.assets().findTemplate(path, &error);
    if (!tpl) {
      ADD_FAILURE() << path << ": " << error;
      return nullptr;
    }
    return engine.instantiate(*tpl, canvas);
  }
  bool held(const char* key) { return engine.module<InputModule>().isHeld(key); }
  InputModule& input() { return engine.module<InputModule>(); }
};

constexpr const char* kDrivingKeys[] = {"Up", "Down", "Left", "Right", "Brake"};

class DrivingPanelTest : public RoadPanelTest, public ::testing::WithParamInterface<const char*> {};

// Shows the panel directly, with no switcher or channel involved, so the held state depends on the
// panel alone. No frame runs in between: press, release and hide must take effect at once.
TEST_P(DrivingPanelTest, StartsHiddenAndHoldsEachDrivingKeyOnlyWhileShown) {
  SceneObject* p = panel(GetParam());
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->activeSelf()) << "the input switcher shows it";
  EXPECT_NE(p->getComponent<RectTransform>(), nullptr);
  p->setActive(true);
  for (const char* key : kDrivingKeys) {
    input().pressKey(key);
    EXPECT_TRUE(held(key)) << key;
    input().releaseKey(key);
    EXPECT_FALSE(held(key)) << key;
  }
  // Up is deliberately not released, so hiding the panel is the one thing that can end the hold.
  // Left is then pressed on the hidden panel and must not register.
  input().pressKey("Up");
  p->setActive(false);
  EXPECT_FALSE(held("Up")) << "hiding the panel lets go of its keys";
  input().pressKey("Left");
  EXPECT_FALSE(held("Left"));
}

// The generated name drops the three characters "UI/", because gtest allows no slash in a test
// name: "UI/LevelerControls" becomes "LevelerControls".
INSTANTIATE_TEST_SUITE_P(Panels, DrivingPanelTest, ::testing::Values("UI/LevelerControls", "UI/RollerControls"),
                         [](const auto& info) { return std::string(info.param).substr(3); });

// The leveler task in miniature: the input switcher with the leveler panel, the leveler with its blade
// (tagged to shape the tiles it passes), and a strip of earth tiles ahead.
TEST_F(RoadPanelTest, LevelerDrivenThroughItsPanelLevelsTheStripInTwoPasses) {
  SceneObject* levelerPanel = panel("UI/LevelerControls");
  ASSERT_NE(levelerPanel, nullptr);
  auto* channel = engine.assets().get<core::InputScritableObject>("Input_Leveler");
  auto* progress = engine.assets().get<core::Progress>("Progress_Main");
  ASSERT_TRUE(channel && progress);
  {
    // The channel and the panel are assigned inside the batch so that the manager has both when it
    // wakes at the end of the block.
    Engine::WakeBatch batch(engine);
    auto* manager = canvas->addComponent<core::InputControllerManager>();
    manager->leveler = channel;
    manager->levelerControlls = levelerPanel;
  }

  constexpr int kTiles = 7;
  std::vector<SceneObject*> tiles;
  for (int i = 0; i < kTiles; ++i) {
    SceneObject* t = engine.createObject("Tile" + std::to_string(i));
    t->setTag("dirt");
    // Tile centres lie at z = 6, 8, ... 18. With boxes 1 deep there is a gap of 1 between
    // neighbours, wider than the 0.5 deep blade, so the blade meets them one after another.
    t->transform().setPosition({0, 0, 6 + 2.0f * static_cast<float>(i)});
    auto* box = t->addComponent<BoxCollider>();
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
  // The strip length depends on this limit: with 3, the first tile fills a third of the bar and
  // completion is expected on tile 7, which is 2 * 3 + 1. Changing one means changing kTiles and
  // the checks below.
  sensor->tilesLimit = 3;
  testing_support::Journal j;
  sensor->OnMudLevelComplete.add(testing_support::addCallRecorder(blade, j, "levelled"), "Ping");

  engine.tick();
  ASSERT_TRUE(levelerPanel->activeSelf()) << "the leveler announces its controls";
  // The key goes down after the panel is shown, since a hidden panel would not take it.
  input().pressKey("Up");
  auto* fill = levelerPanel->find("ProgressBar/Fill")->getComponent<Image>();
  // -1 marks "not seen yet", so just the first frame with progress is recorded. If progress never
  // rises, the value stays -1 and the 1/3 check fails.
  float shown = -1;
  const double end = engine.time().time + 10;
  while (j.empty() && engine.time().time < end) {
    engine.tick();
    if (progress->progressvalue > 0 && shown < 0) shown = fill->fillAmount();
  }
  ASSERT_EQ(j.size(), 1u) << "the seventh tile completes the task";
  EXPECT_NEAR(shown, 1 / 3.0f, 1e-6) << "the panel's bar shows the first tile's progress in its frame";
  EXPECT_FALSE(frontMain->activeSelf());
  EXPECT_EQ(engine.log().count("level is completed+==3"), 1u);
  for (SceneObject* t : tiles)
    EXPECT_EQ(t->getComponent<MeshRenderer>()->mainTexture(), "LeveledEarth") << t->name() << " shaped by the blade";
}

}  // namespace
