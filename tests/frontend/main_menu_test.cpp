// The main menu: which mode button glows and which modes open by progress, the video unlocks, the gift
// video's coins, and the way back from a mode's last level.
#include "frontend/main_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ads/ads_manager.h"
#include "ads/ads_rewarded_module.h"
#include "app/game_types.h"
#include "core/game_hud_controller.h"
#include "platform/engine/app.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/services/analytics.h"
#include "platform/store/kv_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"

namespace {

using namespace platform;

// Runs the main menu in a small engine with hand-made panels, mode buttons and texts, and checks
// how stored progress and presses change them. A test calls build with the stored values, in most
// cases ticks once so that the menu applies them, then calls the menu's handlers and reads the
// objects and prefs. Rewarded videos go to a fake module that keeps the reward callbacks, so a
// test decides which video is finished by calling its callback. Scene loads are recorded by name
// and build an empty scene.
class MenuRewarded : public ads::AdsRewardedModule {
  ROADCREW_TYPE(MenuRewarded)
 public:
  std::vector<std::function<void()>> rewards;  // what each finished video would grant
  void ShowRewarded(std::function<void()> onReward) override { rewards.push_back(std::move(onReward)); }
};

class MainMenuTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> engine;
  frontend::MainMenu* menu = nullptr;
  SceneObject* modes[4] = {};
  SceneObject *mainPanel = nullptr, *selection = nullptr, *loading = nullptr, *exitBtn = nullptr,
              *back = nullptr, *video2 = nullptr, *video3 = nullptr;
  Scrollbar* scroll = nullptr;
  Text *coins = nullptr, *gift = nullptr;
  MenuRewarded* rewarded = nullptr;
  // Scene names in the order they were requested. build does not clear the list, so it keeps
  // growing when one test builds twice.
  std::vector<std::string> loads;

  // GoModeSelection is static and outlives the engine. Cleared here, it cannot make the next
  // test's menu open on the mode selection, even if this test stopped before the menu used it up.
  void TearDown() override {
    engine.reset();
    core::GameHudController::GoModeSelection = false;
  }

  SceneObject* object(const char* name, bool active = true) {
    SceneObject* o = engine->createObject(name);
    o->setActive(active);
    return o;
  }

  // Fills the store, then sets up the ads manager if asked, and adds the menu last, so both are in
  // place before the menu exists. Without ads, rewarded stays null, so tests that read it must
  // pass true.
  void build(std::map<std::string, int> store, bool withAds = false) {
    engine = std::make_unique<Engine>();
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    engine->setSceneSource([this](Engine&, const std::string& name, std::string&) -> Engine::SceneBuilder {
      loads.push_back(name);
      return [](Engine&) {};
    });
    for (const auto& [key, value] : store) prefs().setInt(key, value);
    if (withAds) {
      SceneObject* adsObj = engine->createObject("Ads");
      auto* manager = adsObj->addComponent<ads::AdsManager>();
      manager->Rewarded = rewarded = adsObj->addComponent<MenuRewarded>();
      ads::AdsManager::Instance = manager;
    }
    // Stays open until build returns, so it covers the menu's creation and the assignment of its
    // fields.
    Engine::WakeBatch batch(*engine);
    SceneObject* root = object("Menu");
    menu = root->addComponent<frontend::MainMenu>();
    const char* names[4] = {"Mode1", "Mode2", "Mode3", "Mode4"};
    for (int i = 0; i < 4; ++i) {
      modes[i] = object(names[i]);
      // The scene makes the second and third mode unpressable; every highlight starts playing.
      modes[i]->addComponent<Button>()->interactable = (i == 0 || i == 3);
      modes[i]->addComponent<Animator>();
    }
    menu->Mode1 = modes[0];
    menu->Mode2 = modes[1];
    menu->Mode3 = modes[2];
    menu->Mode4 = modes[3];
    menu->MainMenuPanel = mainPanel = object("MainMenuPanel");
    menu->ModeSelection = selection = object("ModeSelection", false);
    menu->LoadingPanel = loading = object("LoadingPanel", false);
    menu->ExitBtn = exitBtn = object("ExitBtn");
    menu->BackModeSelection = back = object("BackModeSelection", false);
    menu->WatchVideoMode2 = video2 = object("WatchVideoMode2");
    menu->WatchVideoMode3 = video3 = object("WatchVideoMode3");
    menu->ModeSelectionScroll = scroll = object("Scroll")->addComponent<Scrollbar>();
    menu->TotalCoins = coins = object("Coins")->addComponent<Text>();
    menu->rewardGift1 = gift = object("Gift")->addComponent<Text>();
  }

  // The index counts from 0, so modes[1] is the menu's Mode2. Animators start enabled, so a false
  // here means the menu switched that highlight off.
  bool glows(int i) const { return modes[i]->getComponent<Animator>()->enabled(); }
  bool pressable(int i) const { return modes[i]->getComponent<Button>()->interactable; }
  int stored(const char* key) const { return prefs().getInt(key); }
};

// The first four numbers go into the store and the rest is what the menu must show. The third mode
// has no glow field because the test does not check its highlight.
struct UnlockCase {
  const char* name;
  int levelLock, mode2LevelLock, mode2Unlocked, mode3Unlocked;
  bool glow1, glow2, glow4;
  bool mode2Open, mode3Open;
  float scroll;
};

class MenuUnlocks : public MainMenuTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(MenuUnlocks, HighlightsAndOpensModesByProgress) {
  const UnlockCase& c = GetParam();
  build({{"LevelLock", c.levelLock}, {"Mode2LevelLock", c.mode2LevelLock}, {"Mode2Unlocked", c.mode2Unlocked},
         {"Mode3Unlocked", c.mode3Unlocked}});
  engine->tick();
  EXPECT_EQ(glows(0), c.glow1);
  EXPECT_EQ(glows(1), c.glow2);
  EXPECT_EQ(glows(3), c.glow4);
  EXPECT_EQ(pressable(1), c.mode2Open);
  EXPECT_EQ(pressable(2), c.mode3Open);
  // The video badge is the reverse of the open state: it shows just while its mode is still
  // locked.
  EXPECT_EQ(video2->activeSelf(), !c.mode2Open);
  EXPECT_EQ(video3->activeSelf(), !c.mode3Open);
  // The stored flag must follow the outcome, not the input: RoadAtTen starts with Mode2Unlocked at
  // 0 and must end with 1, so an unlock by progress is written back.
  EXPECT_EQ(stored("Mode2Unlocked"), c.mode2Open ? 1 : 0);
  EXPECT_EQ(stored("Mode3Unlocked"), c.mode3Open ? 1 : 0);
  EXPECT_FLOAT_EQ(scroll->value(), c.scroll);
  // The menu never changes whether the road and transport buttons can be pressed.
  EXPECT_TRUE(pressable(0));
  EXPECT_TRUE(pressable(3));
}

// The threshold lies between 9 and 10. A road count of 9 keeps the first mode glowing, while 10
// moves the glow to the second and opens it. A bridge count of 10 with the road at 4 lights the
// fourth mode, opens the third and scrolls to 1, yet leaves the second locked. An unlock by video
// opens a mode without moving the glow.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuUnlocks,
    testing::Values(UnlockCase{"FreshStore", 0, 0, 0, 0, true, false, false, false, false, 0},
                    UnlockCase{"RoadAtNine", 9, 0, 0, 0, true, false, false, false, false, 0},
                    UnlockCase{"RoadAtTen", 10, 0, 0, 0, false, true, false, true, false, 0},
                    UnlockCase{"BridgeAtTenRoadShort", 4, 10, 0, 0, false, false, true, false, true, 1},
                    // With both counts at ten or more only the road's rule runs: the parking jam stays
                    // as stored, locked here and open when a video opened it.
                    UnlockCase{"BothAtTenParkingJamStaysLocked", 10, 10, 0, 0, false, true, false, true, false, 0},
                    UnlockCase{"BothAtElevenParkingJamStaysLocked", 11, 11, 0, 0, false, true, false, true, false, 0},
                    UnlockCase{"BothAtElevenVideoKept", 11, 11, 1, 1, false, true, false, true, true, 0},
                    UnlockCase{"RoadDoneBridgeShort", 11, 9, 0, 0, false, true, false, true, false, 0},
                    UnlockCase{"BridgeByVideoEarlier", 2, 0, 1, 0, true, false, false, true, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainMenuTest, NextOnAModesLastLevelOpensTheModeSelection) {
  build({});
  // Set after build and before the first tick, so it is that tick which must read the flag, clear
  // it and switch the panels.
  core::GameHudController::GoModeSelection = true;
  engine->tick();
  EXPECT_FALSE(core::GameHudController::GoModeSelection);
  EXPECT_TRUE(selection->activeSelf());
  EXPECT_FALSE(mainPanel->activeSelf());
  EXPECT_FALSE(exitBtn->activeSelf());
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(MainMenuTest, PlayAndBackMoveBetweenThePanels) {
  build({});
  engine->tick();
  menu->OnPlay();  // no ads manager: at once
  EXPECT_TRUE(selection->activeSelf());
  EXPECT_FALSE(mainPanel->activeSelf());
  menu->BacktoMenu();
  EXPECT_TRUE(loading->activeSelf());
  // The loading panel appears at once, but the panels swap back after a delay, so the clock has to
  // run before they are checked.
  engine->runFor(1.1);
  EXPECT_TRUE(mainPanel->activeSelf());
  EXPECT_FALSE(selection->activeSelf());
  EXPECT_TRUE(exitBtn->activeSelf());
}

TEST_F(MainMenuTest, UnlockVideosOpenTheirModeOnlyWhenTheRewardIsEarned) {
  build({}, true);
  engine->tick();
  menu->WatchRewardVideoToUnlockMode(1);
  menu->WatchRewardVideoToUnlockMode(2);
  menu->WatchRewardVideoToUnlockMode(3);  // no such badge: nothing asked
  // Asserted, not just expected, because the code below indexes the list: entry 0 belongs to the
  // second mode's video and entry 1 to the third's.
  ASSERT_EQ(rewarded->rewards.size(), 2u);
  // Closed before the reward: the first is never granted.
  EXPECT_FALSE(pressable(1));
  EXPECT_EQ(stored("Mode2Unlocked"), 0);
  // Calling the callback plays the part of a finished video. Only the third mode may open, and the
  // second's stored flag must stay 0.
  rewarded->rewards[1]();
  EXPECT_TRUE(pressable(2));
  EXPECT_FALSE(video3->activeSelf());
  EXPECT_EQ(stored("Mode3Unlocked"), 1);
  EXPECT_EQ(stored("Mode2Unlocked"), 0);
}

TEST_F(MainMenuTest, GiftVideoAtFiveHundredGrantsFourHundred) {
  build({{"TotalCoins", 500}}, true);
  engine->tick();
  EXPECT_EQ(gift->text, "400 Coins");
  menu->ShowRewardvideo2x();
  // Asking for the video grants nothing by itself; the coins come with the callback, 500 + 400 =
  // 900. The offer is worked out again at the new total and is still 400.
  ASSERT_EQ(rewarded->rewards.size(), 1u);
  rewarded->rewards[0]();
  EXPECT_EQ(stored("TotalCoins"), 900);
  EXPECT_EQ(coins->text, "900");
  EXPECT_EQ(gift->text, "400 Coins");
}

TEST_F(MainMenuTest, ChoosingAModeLoadsItsScene) {
  build({});
  engine->tick();
  // The choice is stored and the scene requested by the end of the next tick.
  menu->SelectMode(1);
  engine->tick();
  EXPECT_EQ(stored("SelectedMode"), 1);
  // That load tore the menu down: the parking jam is chosen from a menu of its own.
  engine.reset();
  build({});
  engine->tick();
  menu->SelectMode(2);
  engine->tick();
  EXPECT_EQ(stored("SelectedMode"), 2);
  // Both loads are here because the list survives the second build: mode 1 goes through the level
  // selection, while mode 2 goes straight to the game and turns the screen to portrait.
  EXPECT_EQ(loads, (std::vector<std::string>{"LevelSelection", "Game"}));
  EXPECT_TRUE(platform::app().isPortrait());
}

TEST_F(MainMenuTest, TheSoundSwitchMutesAndRestoresTheGlobalVolume) {
  build({});
  // The argument means muted, not on: true takes the global volume to 0 and false brings it back
  // to 1.
  menu->AudioONOff(true);
  EXPECT_FLOAT_EQ(audio().volume(), 0);
  menu->AudioONOff(false);
  EXPECT_FLOAT_EQ(audio().volume(), 1);
}

}  // namespace
