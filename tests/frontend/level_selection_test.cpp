// Level selection: which buttons open, which glows, where each list scrolls, and what a press stores and
// loads.
#include "frontend/level_selection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ads/ads_manager.h"
#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/store/kv_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/widgets.h"

namespace {

using namespace platform;

// Runs the level selection screen in a small engine holding three lists of eleven buttons, and
// reads back what it did to them. A test calls build with the stored progress, then ticks the
// engine so that the screen applies it, and inspects the buttons through open, markedWon and
// glowing. The press tests go on to call Leveling or back and run the clock, while the scene
// source notes which scene was asked for and when. Progress travels to and from the screen through
// prefs, so build fills the store before the selection component exists.
class LevelSelectionTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine;
  frontend::LevelSelection* selection = nullptr;
  std::vector<SceneObject*> buttons[3];  // road, bridge, transport
  Scrollbar* scrolls[3] = {};
  SceneObject* panels[3] = {};
  std::vector<std::pair<std::string, double>> loads;

  // Instance is a static pointer to a component the engine owns. Left set, it would dangle into
  // the next test and make a build without ads look as if it had a manager.
  void TearDown() override {
    engine.reset();
    ads::AdsManager::Instance = nullptr;
  }

  void build(std::map<std::string, int> store, bool withAds = false) {
    engine = std::make_unique<Engine>();
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    // Records the request and hands back an empty builder, so a load succeeds without building a
    // real scene. The time is the engine's own clock, which lets a test subtract the moment of the
    // press.
    engine->setSceneSource([this](Engine& e, const std::string& name, std::string&) -> Engine::SceneBuilder {
      loads.emplace_back(name, e.time().time);
      return [](Engine&) {};
    });
    for (const auto& [key, value] : store) prefs().setInt(key, value);
    // A bare manager: the selection waits as it does with one, and finds no module to ask for an ad.
    if (withAds) ads::AdsManager::Instance = engine->createObject("Ads")->addComponent<ads::AdsManager>();
    // The batch lives until build returns, so it spans both the creation of the component and the
    // wiring of its fields below.
    Engine::WakeBatch batch(*engine);
    SceneObject* root = engine->createObject("LevelSelection");
    for (int list = 0; list < 3; ++list) {
      panels[list] = engine->createObject("Panel" + std::to_string(list), root);
      scrolls[list] = engine->createObject("Scroll", panels[list])->addComponent<Scrollbar>();
      for (int i = 0; i < 11; ++i) {
        SceneObject* b = engine->createObject("Level" + std::to_string(i), panels[list]);
        // Buttons start unpressable, with the animator off, the lock showing and the glow and won
        // marks hidden. An open or glowing button is therefore the screen's doing and not the
        // fixture's.
        b->addComponent<Button>()->interactable = false;
        b->addComponent<Animator>()->setEnabled(false);
        // The order of these four children matters: open reads child 0, glowing child 2 and
        // markedWon child 3.
        engine->createObject("Lock", b);
        engine->createObject("Number", b);
        engine->createObject("Glow", b)->setActive(false);
        engine->createObject("Won", b)->setActive(false);
        buttons[list].push_back(b);
      }
    }
    selection = root->addComponent<frontend::LevelSelection>();
    selection->Mode1LevelPanel = panels[0];
    selection->Mode2LevelPanel = panels[1];
    selection->Mode4LevelPanel = panels[2];
    selection->Mode1LevelSlider = scrolls[0];
    selection->Mode2LevelSlider = scrolls[1];
    selection->Mode4LevelSlider = scrolls[2];
    for (SceneObject* b : buttons[0]) selection->Levels.emplace_back(b);
    for (SceneObject* b : buttons[1]) selection->Mode2Levels.emplace_back(b);
    for (SceneObject* b : buttons[2]) selection->Mode4Levels.emplace_back(b);
    selection->loadingPannel = engine->createObject("Loading", root);
    selection->loadingPannel->setActive(false);
    selection->AnimEngee = engine->createObject("Engine", root)->addComponent<Animator>();
    selection->FillBar = engine->createObject("FillBar", root)->addComponent<Animator>();
  }

  // Both signs must agree: a pressable button with its lock still showing counts as closed.
  static bool open(SceneObject* b) {
    return b->getComponent<Button>()->interactable && !b->transform().child(0).object().activeSelf();
  }
  static bool markedWon(SceneObject* b) { return b->transform().child(3).object().activeSelf(); }
  static bool glowing(SceneObject* b) {
    return b->transform().child(2).object().activeSelf() && b->getComponent<Animator>()->enabled();
  }
  int stored(const char* key) const { return prefs().getInt(key); }
};

// The store leaves out the selected mode, which the test adds from the mode field. Levels count
// from 0, so an openCount of 4 means levels 0 to 3 are open and 0 to 2 are marked won.
struct GlowCase {
  const char* name;
  int mode;
  std::map<std::string, int> store;
  int openCount;
  int glow;
  float scroll;
};

// Takes WithParamInterface rather than TestWithParam because the fixture already derives from
// testing::Test, and a second Test base would be ambiguous.
class LevelGlow : public LevelSelectionTest, public testing::WithParamInterface<GlowCase> {};

TEST_P(LevelGlow, OpensTheUnlockedLevelsAndHighlightsTheNext) {
  const GlowCase& c = GetParam();
  std::map<std::string, int> store = c.store;
  store["SelectedMode"] = c.mode;
  build(store);
  engine->tick();
  // Modes 0, 1 and 4 map to lists 0, 1 and 2; the same index serves panels, scrolls and buttons.
  const int list = c.mode == 0 ? 0 : c.mode == 1 ? 1 : 2;
  for (int l = 0; l < 3; ++l) EXPECT_EQ(panels[l]->activeSelf(), l == list) << "list " << l;
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(open(buttons[list][i]), i < c.openCount) << "level " << i;
    EXPECT_EQ(glowing(buttons[list][i]), i == c.glow) << "level " << i;
    // Won: the level after it is open. The last level's win opens none, so it never shows won.
    EXPECT_EQ(markedWon(buttons[list][i]), i + 1 < c.openCount) << "level " << i;
  }
  EXPECT_EQ(selection->GlowLevelno, c.glow);
  EXPECT_FLOAT_EQ(scrolls[list]->value(), c.scroll);
}

// With four road levels open, a current level of 2 makes 3 glow. A current level of 3 also gives
// 3, since level 4 is still locked. A current level of 8 with three open falls back to the newest
// open one, 2. With all eleven open the glow returns to 0, and on the bridge a LastPlayedMode2 of
// 2 wins over a current level of 5. Scroll values belong to their list: level 9 is 1 on the road
// and 0.92 in transport.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelGlow,
    testing::Values(
        GlowCase{"FreshStoreRoad", 0, {}, 1, 0, 0.05f},
        GlowCase{"RoadNextAfterCurrent", 0, {{"LevelLock", 4}, {"CurrentLevel", 2}}, 4, 3, 0.27f},
        GlowCase{"RoadNewestOpenLevel", 0, {{"LevelLock", 4}, {"CurrentLevel", 3}}, 4, 3, 0.27f},
        GlowCase{"RoadLeftoverLevelFromAnotherMode", 0, {{"LevelLock", 3}, {"CurrentLevel", 8}}, 3, 2, 0.15f},
        GlowCase{"RoadAllOpen", 0, {{"LevelLock", 11}, {"CurrentLevel", 10}}, 11, 0, 0.05f},
        GlowCase{"RoadNineScrollsToTheEnd", 0, {{"LevelLock", 10}, {"CurrentLevel", 8}}, 10, 9, 1},
        GlowCase{"BridgeAllOpen", 1, {{"Mode2LevelLock", 11}, {"CurrentLevel", 4}}, 11, 0, 0.019f},
        GlowCase{"BridgeNext", 1, {{"Mode2LevelLock", 6}, {"CurrentLevel", 4}}, 6, 5, 0.488f},
        GlowCase{"BridgeLastPlayed", 1, {{"Mode2LevelLock", 6}, {"CurrentLevel", 5}, {"LastPlayedMode2", 2}}, 6, 2,
                 0.166f},
        GlowCase{"TransportNext", 4, {{"Mode4LevelLock", 9}, {"CurrentLevel", 7}}, 9, 8, 0.8f},
        GlowCase{"TransportNewestOpen", 4, {{"Mode4LevelLock", 9}, {"CurrentLevel", 8}}, 9, 8, 0.8f},
        GlowCase{"TransportTen", 4, {{"Mode4LevelLock", 10}, {"CurrentLevel", 9}}, 10, 9, 0.92f}),
    [](const auto& info) { return info.param.name; });

// Selects only the road, yet expects all three counts to be written as 1, so the first level of a
// mode is open before that mode is ever chosen.
TEST_F(LevelSelectionTest, AFreshStoreOpensTheFirstLevelOfEveryMode) {
  build({{"SelectedMode", 0}});
  engine->tick();
  EXPECT_EQ(stored("LevelLock"), 1);
  EXPECT_EQ(stored("Mode2LevelLock"), 1);
  EXPECT_EQ(stored("Mode4LevelLock"), 1);
}

// A refused press shows as a storedLevel of 0: with a lock of 4, pressing 5 leaves CurrentLevel as
// it was, and the scene still loads. The lastBridge value is nonzero just for accepted bridge
// presses.
struct PressCase {
  const char* name;
  int mode;
  int lock;  // the mode's unlock count
  int pressed;
  int storedLevel;  // "CurrentLevel" after the press
  int lastBridge;   // "LastPlayedMode2" after the press
  const char* scene;
  bool withAds;
  double loadsAfter;  // seconds from the press to the gameplay scene's load
};

class LevelPress : public LevelSelectionTest, public testing::WithParamInterface<PressCase> {};

TEST_P(LevelPress, StoresTheLevelAndLoadsItsSceneOnTime) {
  const PressCase& c = GetParam();
  const char* lockKey = c.mode == 0 ? "LevelLock" : c.mode == 1 ? "Mode2LevelLock" : "Mode4LevelLock";
  build({{"SelectedMode", c.mode}, {lockKey, c.lock}, {"CurrentLevel", 0}}, c.withAds);
  engine->tick();
  const double pressedAt = engine->time().time;
  selection->Leveling(c.pressed);
  EXPECT_TRUE(selection->loadingPannel->activeSelf());
  EXPECT_EQ(stored("CurrentLevel"), c.storedLevel);
  EXPECT_EQ(stored("LastPlayedMode2"), c.lastBridge);
  // Stops a tenth of a second short of the expected load, at 1.4 s for a 1.5 s wait, to prove it
  // does not come early. The further second then leaves room for it to happen, and for a second,
  // unwanted load to show up.
  engine->runFor(c.loadsAfter - 0.1);
  EXPECT_TRUE(loads.empty());
  engine->runFor(1);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].first, c.scene);
  EXPECT_NEAR(loads[0].second - pressedAt, c.loadsAfter, 0.05);
}

// A press stores the level when the mode's count is at least the level's number, so the count itself
// passes; with an ads manager the load waits out the interstitial's 4 s, without one 1.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelPress,
    testing::Values(PressCase{"Road", 0, 4, 3, 3, 0, "city__", false, 1.5},
                    PressCase{"RoadAtTheCount", 0, 4, 4, 4, 0, "city__", false, 1.5},
                    PressCase{"RoadPastTheCount", 0, 4, 5, 0, 0, "city__", false, 1.5},
                    PressCase{"Bridge", 1, 11, 10, 10, 10, "city__", false, 1.5},
                    PressCase{"BridgeAtTheCount", 1, 6, 6, 6, 6, "city__", false, 1.5},
                    PressCase{"BridgePastTheCount", 1, 6, 7, 0, 0, "city__", false, 1.5},
                    PressCase{"Transport", 4, 2, 1, 1, 0, "city_TransportMode", false, 1.5},
                    PressCase{"TransportAtTheCount", 4, 2, 2, 2, 0, "city_TransportMode", false, 1.5},
                    PressCase{"RoadWithAds", 0, 4, 3, 3, 0, "city__", true, 4.0},
                    PressCase{"TransportWithAds", 4, 2, 1, 1, 0, "city_TransportMode", true, 4.0}),
    [](const auto& info) { return info.param.name; });

// With an ads manager the loading panel's animations speed up for the last second before the load.
TEST_F(LevelSelectionTest, TheLoadingAnimationsSpeedUpForTheLastSecondWithAnAdsManager) {
  build({{"SelectedMode", 0}, {"LevelLock", 4}}, true);
  engine->tick();
  selection->Leveling(1);
  // The two runs straddle the 3 s mark: 2.9 s is still normal speed, 3.1 s is already fast. Both
  // end before the load at 4 s, so the selection and its animators are still there to read.
  engine->runFor(2.9);
  EXPECT_FLOAT_EQ(selection->AnimEngee->speed, 1);
  EXPECT_FLOAT_EQ(selection->FillBar->speed, 1);
  engine->runFor(0.2);
  EXPECT_FLOAT_EQ(selection->AnimEngee->speed, 2);
  EXPECT_FLOAT_EQ(selection->FillBar->speed, 1.5f);
}

TEST_F(LevelSelectionTest, BackLoadsTheMainMenuAfterFourAndAHalfSeconds) {
  build({{"SelectedMode", 0}});
  engine->tick();
  const double pressedAt = engine->time().time;
  selection->back();
  // Runs well past the expected 4.5 s, so a late load is caught by the time check instead of
  // passing for a missing one.
  engine->runFor(6);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].first, "MainMenu");
  EXPECT_NEAR(loads[0].second - pressedAt, 4.5, 0.05);
}

}  // namespace
