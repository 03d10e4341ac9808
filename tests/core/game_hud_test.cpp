// The gameplay HUD: the level it loads, what a win pays and unlocks, pause, fail, the ways out of the
// scene, the gift tiers, the reward videos, the ad break and the analytics events it sends.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "ads/ads_interstitial_module.h"
#include "ads/ads_manager.h"
#include "ads/ads_rewarded_module.h"
#include "app/game_types.h"
#include "core/event_channels.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/level.h"
#include "core/panel_delay.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/widgets.h"
#include "support/gameplay_volumes.h"
#include "support/temp_dir.h"

using namespace platform;
using namespace core;

namespace {

using testing_support::kDuckedVolume;
using testing_support::kGameplayVolume;

// Ad modules that keep the requests made of them.
class FakeInterstitials : public ads::AdsInterstitialModule {
  ROADCREW_TYPE(FakeInterstitials)
 public:
  struct Request {
    SceneObject* delayPanel;
    int index;
    std::string name;
    bool withCallback;
    // Engine time of the request, from which the ad break test measures how long after the press
    // it came.
    double at;
  };
  std::vector<Request> requests;
  // Records the request and never calls onAdClosed, so whatever the HUD does afterwards can't have
  // waited for an ad to close.
  void ShowInterWithDelay(SceneObject* delayPanel, int index, const std::string& name,
                          std::function<void()> onAdClosed) override {
    requests.push_back({delayPanel, index, name, static_cast<bool>(onAdClosed), engine().time().time});
  }
};

class FakeRewarded : public ads::AdsRewardedModule {
  ROADCREW_TYPE(FakeRewarded)
 public:
  std::vector<std::function<void()>> rewards;  // what each finished video would grant
  // The reward is kept, not granted. A test calls it to play the part of a watched video, at a
  // moment of its choosing, even after the HUD is destroyed.
  void ShowRewarded(std::function<void()> onReward) override { rewards.push_back(std::move(onReward)); }
};

// A gameplay scene's HUD with every panel and label, its input switcher with driving and excavator
// controls, and a store set as level selection leaves it. Scene loads are recorded, not performed.
class HudTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the folder is removed after the engine is gone. Each build()
  // writes to a numbered folder of its own inside it.
  testing_support::TempDir data{"roadcrew-hud"};
  std::unique_ptr<Engine> engine;
  std::vector<std::string> loads;
  GameHudController* hud = nullptr;
  InputControllerManager* inputs = nullptr;
  SceneObject* hudObj = nullptr;
  SceneObject *videoBonus = nullptr;
  SceneObject *mission = nullptr, *winPanel = nullptr, *failPanel = nullptr, *pausePanel = nullptr,
              *loading = nullptr, *continuePanel = nullptr, *pauseButton = nullptr, *container = nullptr,
              *carPanel = nullptr, *excavatorPanel = nullptr, *music = nullptr, *delayPanel = nullptr;
  Text *levelReward = nullptr, *videoCoins = nullptr, *winBalance = nullptr, *playBalance = nullptr,
       *gift = nullptr, *offer = nullptr;
  AudioSource *winSound = nullptr, *failSound = nullptr, *voice = nullptr;
  InputScritableObject *carChannel = nullptr, *excavatorChannel = nullptr;
  FakeInterstitials* interstitials = nullptr;
  FakeRewarded* rewarded = nullptr;

  // GoModeSelection is static and outlives the engine, so a test that leaves it true would carry
  // it into the next one.
  void TearDown() override {
    engine.reset();
    GameHudController::GoModeSelection = false;
  }

  // Makes a whole new engine and HUD, and may be called again within a test; pointers kept from an
  // earlier call are dead after it. The order matters: types and loader, then the data folder,
  // then the store, and the HUD last, because it picks its level from the stored mode and level as
  // it wakes.
  void build(int mode, int level, std::map<std::string, int> store = {}, bool withAds = false) {
    // Destroyed before the next engine is made. Assigning over it alone would construct the new
    // engine while the old one still lived.
    engine.reset();
    engine = std::make_unique<Engine>();
    loads.clear();
    GameHudController::GoModeSelection = false;
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    scenefile::installContentLoader(*engine, ROADCREW_SOURCE_DIR "/tests/fixtures/hud");
    // The name is recorded and the builder returned adds nothing, so a load succeeds without any
    // scene file.
    engine->setSceneSource([this](Engine&, const std::string& name, std::string&) -> Engine::SceneBuilder {
      loads.push_back(name);
      return [](Engine&) {};
    });
    // A new folder for each build keeps its analytics apart from those of earlier builds. The
    // counter is raised first, so the first build uses folder 1 and events() reads the folder of
    // the latest one.
    engine->module<RunSettings>().dataDir = data.path() / std::to_string(++runs_);
    prefs().setInt(keys::SelectedMode, mode);
    prefs().setInt(keys::CurrentLevel, level);
    // Written after the mode and level, so an entry with one of those keys would replace them.
    for (const auto& [key, value] : store) prefs().setInt(key, value);
    carChannel = channel("Input_Car", InputType::car);
    excavatorChannel = channel("Input_Excavator", InputType::excavator);
    if (withAds) addAdsManager();

    // Holds back waking until the end of build(), so the HUD first runs with its panels, labels
    // and inputs wired. Without it the HUD would wake in addComponent, before it had a container
    // to load the level into. It must stay in scope to the closing brace.
    Engine::WakeBatch batch(*engine);
    hudObj = engine->createObject("HUD");
    hud = hudObj->addComponent<GameHudController>();
    inputs = hudObj->addComponent<InputControllerManager>();
    music = object("GameplaySound");
    music->addComponent<AudioSource>();
    container = object("LevelContainer");
    // The panels start hidden, so one found active later was shown by the code under test.
    mission = object("MissionStatement", false);
    winPanel = object("WinPanel", false);
    failPanel = object("FailPanel", false);
    pausePanel = object("PausePanel", false);
    loading = object("LoadingPanel", false);
    continuePanel = object("ContinuePanel", false);
    pauseButton = object("Pause", false);
    carPanel = object("CarControls", false);
    excavatorPanel = object("ExcavatorControls", false);
    delayPanel = object("DelayPanel", false);

    hud->GameplaySound = music;
    hud->levelcontainer = container;
    hud->MissionStatement = mission;
    hud->levelcompletd = winPanel;
    hud->failPanel = failPanel;
    hud->pausePanel = pausePanel;
    hud->LoadingPanel = loading;
    hud->cuntinuePanel = continuePanel;
    hud->Pausebutton = pauseButton;
    hud->Inputs = inputs;
    hud->panelDelay = delayPanel->addComponent<panelDelay>();
    // The chained assignments give the fixture and the HUD the same object, so a test can check
    // through its own pointer what the HUD changed.
    hud->WinSound = winSound = sound("WinSound");
    hud->FailSound = failSound = sound("FailSound");
    hud->SuccessSoundVoice = voice = object("Voice")->addComponent<AudioSource>();
    hud->LevelReward = levelReward = label("LevelReward");
    hud->RewardvideoCoins = videoCoins = label("RewardvideoCoins");
    hud->VideoBonus = videoBonus = object("VideoBonus", false);
    hud->TotalCoins = winBalance = label("TotalCoins");
    hud->TotalConsGamePlay = playBalance = label("TotalConsGamePlay");
    hud->rewardGift1 = gift = label("rewardGift1");
    hud->SuccessReward = offer = label("SuccessReward");

    // Just the driving and excavator panels are wired; the switcher's other panels stay unset.
    // Raising a channel is what brings up its panel, and the Input_Disable channel has none.
    inputs->carControlls = carPanel;
    inputs->excavatorControlls = excavatorPanel;
    inputs->carLevel = carChannel;
    inputs->excavator = excavatorChannel;
    inputs->disablecontrolls = channel("Input_Disable", InputType::disable);
    inputs->GameHudControllerOBJ = hud;
  }

  InputScritableObject* channel(const std::string& name, InputType type) {
    auto* c = engine->assets().create<InputScritableObject>(name);
    c->inputType = type;
    return c;
  }
  AudioSource* sound(const std::string& name) {
    auto* source = object(name)->addComponent<AudioSource>();
    source->setClip(engine->assets().create<AudioClip>(name + "Clip"));
    return source;
  }
  SceneObject* object(const std::string& name, bool active = true) {
    SceneObject* o = engine->createObject(name, hudObj);
    o->setActive(active);
    return o;
  }
  Text* label(const std::string& name) { return object(name)->addComponent<Text>(); }

  // Must run after the engine is made and before the HUD is. The fakes take the places of both ad
  // modules, so interstitials and rewarded show what the HUD asked for.
  void addAdsManager() {
    SceneObject* adsObj = engine->createObject("Ads");
    auto* manager = adsObj->addComponent<ads::AdsManager>();
    manager->Interstitials = interstitials = adsObj->addComponent<FakeInterstitials>();
    manager->Rewarded = rewarded = adsObj->addComponent<FakeRewarded>();
    ads::AdsManager::Instance = manager;
  }

  int stored(const char* key) const { return prefs().getInt(key); }
  double now() const { return engine->time().time; }
  // Runs frames up to the last one before `seconds` have passed since `from`.
  void runToFrameBefore(double from, double seconds) {
    while (now() < from + seconds - 1.0 / 60 - 1e-6) engine->tick();
  }
  float musicVolume() const { return music->getComponent<AudioSource>()->volume; }
  bool logged(const std::string& line) const { return engine->log().contains(line); }
  // Matches a part of a captured line, for messages whose full wording a test doesn't fix.
  bool loggedSomething(const std::string& part) const {
    for (const LogLine& l : engine->log().captured())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }

  // The event names in the run's analytics file, in order.
  std::vector<std::string> events() const {
    // Reads the file afresh on each call, one JSON object to a line. With no file yet the list is
    // empty, and a line that isn't JSON throws and fails the test.
    std::vector<std::string> out;
    std::ifstream in(data.path() / std::to_string(runs_) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["event"]);
    return out;
  }
  std::string lastEvent() const {
    const auto all = events();
    return all.empty() ? "" : all.back();
  }

 private:
  int runs_ = 0;
};

// --- the level template ---------------------------------------------------------------------------

TEST_F(HudTest, LoadsTheLevelTemplateOfTheModeAndLevelIntoTheContainer) {
  // Levels are stored from 0 while template names count from 1, so level 3 of mode 1 loads
  // Levels/Mode2Level4. Mode 2 has no template: nothing is loaded and no path is logged.
  struct Case {
    int mode, level;
    const char* path;  // empty: no template for the mode
    const char* root;
  };
  for (const Case& c : {Case{0, 0, "Levels/Level_1", "RoadLevel1"}, Case{1, 3, "Levels/Mode2Level4", "BridgeLevel4"},
                        Case{4, 2, "Levels/TransportMode/T_Level_3", "TransportLevel3"}, Case{2, 0, "", ""}}) {
    SCOPED_TRACE(c.path);
    build(c.mode, c.level);
    EXPECT_EQ(hud->levelNumber, c.level);
    EXPECT_TRUE(mission->activeSelf()) << "the mission statement is up while the level waits";
    if (!*c.path) {
      EXPECT_FALSE(hud->CurrLevel);
      EXPECT_FALSE(loggedSomething("Level Instantiate _Path_"));
      continue;
    }
    EXPECT_TRUE(logged(std::string("Level Instantiate _Path_") + c.path));
    // Ends the test here when no level was loaded, since the lines below go through the pointer.
    ASSERT_TRUE(hud->CurrLevel);
    EXPECT_EQ(hud->CurrLevel->name(), c.root);
    EXPECT_EQ(hud->CurrLevel->parentObject(), container);
    EXPECT_TRUE(hud->CurrLevel->activeInHierarchy());
  }
}

TEST_F(HudTest, AHeldLevelOrAMissingTemplateLoadsNothing) {
  build(0, 5);  // no "Levels/Level_6" among the fixtures
  EXPECT_FALSE(hud->CurrLevel);
  EXPECT_TRUE(logged("Level Instantiate _Path_Levels/Level_6"));
  EXPECT_TRUE(loggedSomething("can't be loaded")) << "an error says so";

  build(0, 0);
  // Counted after the level went in, so a second copy loaded by the next enable would raise it.
  const size_t children = container->transform().childCount();
  hud->setEnabled(false);
  hud->setEnabled(true);
  EXPECT_EQ(container->transform().childCount(), children) << "enabling again keeps the loaded level";
}

// The inner HUD wakes while the outer one is still loading the level, and the stored mode and
// level would send it to the same template, which holds a HUD again. It has to notice the load
// under way and stay empty, or the nesting would not end.
TEST_F(HudTest, ALevelThatHoldsAHudIsLoadedOnce) {
  build(0, 3);
  ASSERT_TRUE(hud->CurrLevel);
  EXPECT_EQ(hud->CurrLevel->name(), "LevelWithAHud");
  const auto inner = engine->findObjectsOfType<GameHudController>();
  EXPECT_EQ(inner.size(), 2u);
  for (const GameHudController* h : inner)
    if (h != hud) {
      EXPECT_FALSE(h->CurrLevel) << "the HUD inside the level loads no level of its own";
    }
  EXPECT_TRUE(loggedSomething("is being loaded already"));
}

// --- starting ---------------------------------------------------------------------------------------

TEST_F(HudTest, PlayHidesTheMissionStatementAndStartsTheLevelsIntro) {
  build(0, 0);
  ASSERT_TRUE(Level::LevelInstance) << "the loaded level is enabled";
  // Set to the wrong orientation on purpose, so the landscape found a frame later must come from
  // the HUD.
  platform::app().setOrientation(ScreenOrientation::Portrait);
  engine->tick();
  EXPECT_EQ(platform::app().orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(platform::app().sleepTimeout(), AppModule::kNeverSleep);
  EXPECT_FALSE(music->activeSelf()) << "silent under the mission statement";
  // The level start event is the sole one so far, and it carries the stored indexes, counted from
  // 0.
  EXPECT_EQ(events(), (std::vector<std::string>{"Level_Start_Mode_0_Level_0"}));
  EXPECT_TRUE(logged("Level_Start_Mode_0_Level_0"));

  hud->StartGame();
  const double pressed = now();
  EXPECT_FALSE(mission->activeSelf());
  EXPECT_TRUE(music->activeSelf());
  // Stops one frame short of a second after the press, so the single tick below is the one that
  // crosses it. Both sides of the delay are checked to the frame.
  runToFrameBefore(pressed, 1);
  EXPECT_FALSE(carPanel->activeSelf());
  engine->tick();
  EXPECT_TRUE(carPanel->activeSelf()) << "the level's intro hands over the driving controls";
}

// --- winning ----------------------------------------------------------------------------------------

TEST_F(HudTest, AWinPaysByTheUnlockCountAndOpensTheNextLevelOnce) {
  // A win raises the unlock count when the level played is the newest one open, that is when its
  // index + 1 equals the count, and never past 11. The reward goes by the count after that: the
  // first road win takes 1 to 2 and pays 2 * 500 = 1000, bridge pays 5 * 450 = 2250 and transport
  // 2 * 300 = 600. A replay leaves the count at 5 and pays 5 * 500 = 2500. The mode without a
  // count pays 500.
  struct Case {
    const char* what;
    int mode, level;
    const char* unlockKey;  // null: a mode without one
    int unlockBefore, unlockAfter;
    int coinsBefore, reward;
  };
  // Level selection makes an unlock count that reads 0 into 1 before the first level is played.
  const Case cases[] = {
      {"first road win", 0, 0, keys::LevelLock, 1, 2, 0, 1000},
      {"road replay", 0, 0, keys::LevelLock, 5, 5, 100, 2500},
      {"last road level", 0, 10, keys::LevelLock, 11, 11, 0, 5500},
      {"newest road level before the last", 0, 9, keys::LevelLock, 10, 11, 0, 5500},
      {"bridge", 1, 3, keys::Mode2LevelLock, 4, 5, 0, 2250},
      {"transport", 4, 0, keys::Mode4LevelLock, 1, 2, 0, 600},
      {"parking jam", 2, 0, nullptr, 0, 0, 50, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> store{{keys::TotalCoins, c.coinsBefore}};
    // Skipped for the mode without an unlock key, since a null key can't index the map.
    if (c.unlockKey) store[c.unlockKey] = c.unlockBefore;
    build(c.mode, c.level, store);
    engine->tick();
    hud->OnLevelCompleted();

    if (c.unlockKey) {
      EXPECT_EQ(stored(c.unlockKey), c.unlockAfter);
    }
    const int balance = c.coinsBefore + c.reward;
    EXPECT_EQ(stored(keys::TotalCoins), balance);
    EXPECT_TRUE(logged("Level_Reward : " + std::to_string(c.reward)));
    EXPECT_EQ(levelReward->text, std::to_string(c.reward));
    // The offer for watching a video is twice the reward just paid, and isn't in the balance yet:
    // a win of 1000 offers 2000.
    EXPECT_EQ(hud->rewardForSuccess, 2 * c.reward);
    EXPECT_EQ(offer->text, "GET " + std::to_string(2 * c.reward) + " COINS");
    EXPECT_EQ(winBalance->text, std::to_string(balance));
    EXPECT_EQ(playBalance->text, std::to_string(balance));
    EXPECT_TRUE(winPanel->activeSelf());
    EXPECT_FALSE(music->activeSelf());
    EXPECT_TRUE(winSound->isPlaying());
    const std::string won =
        "Mode_" + std::to_string(c.mode) + "_Level_" + std::to_string(c.level) + "_Completed_Success";
    EXPECT_EQ(lastEvent(), won);
    EXPECT_TRUE(logged(won));
  }
}

// The video's amount comes on top of the reward already paid: 1000 for the win, then 2000, makes
// 3000.
TEST_F(HudTest, TheWinVideoPaysTheDoubledRewardOnTopOnlyWhenWatched) {
  build(0, 0, {{keys::LevelLock, 1}}, true);
  hud->OnLevelCompleted();
  ASSERT_EQ(stored(keys::TotalCoins), 1000);

  EXPECT_FALSE(videoBonus->activeSelf()) << "no row without its amount";
  // True asks for the win offer; false, as in the gift tests, asks for the gift.
  hud->ShowRewardvideo2x(true);
  ASSERT_EQ(rewarded->rewards.size(), 1u);
  EXPECT_EQ(stored(keys::TotalCoins), 1000) << "nothing before the video is watched";
  rewarded->rewards[0]();
  EXPECT_EQ(stored(keys::TotalCoins), 3000);
  EXPECT_EQ(winBalance->text, "3000");
  EXPECT_EQ(playBalance->text, "3000");
  EXPECT_EQ(videoCoins->text, "2000");
  EXPECT_TRUE(videoBonus->activeSelf()) << "the row shows once it has its amount";
  // A balance of 3000 lies in the tier from 1001 to 4000, so the gift label has moved on from the
  // 400 it shows up to 1000.
  EXPECT_EQ(gift->text, "1000 Coins") << "the gift button follows the new balance";

  // A video that ends after the HUD has gone grants nothing and touches nothing.
  hud->ShowRewardvideo2x(true);
  // The callback of the second request is still held by the fake, which the HUD doesn't own. It
  // runs a frame after the HUD is destroyed and must find that out without using it; hud is a dead
  // pointer from here on.
  engine->destroy(hudObj);
  engine->tick();
  rewarded->rewards[1]();
  EXPECT_EQ(stored(keys::TotalCoins), 3000);
}

TEST_F(HudTest, GiftTiersShowOneAmountAndGrantAnother) {
  struct Case {
    int balance;
    const char* shown;
    int granted;
  };
  // The rows sit on both sides of each limit, and a limit belongs to the tier below it: 1000 still
  // shows 400, 1001 shows 1000. Above 8000 the label goes on to 2500 and, past 10000, to 3000,
  // while the grant stays at 2000, so a balance of 8001 becomes 10001.
  for (const Case& c : {Case{0, "400 Coins", 400}, Case{1000, "400 Coins", 400}, Case{1001, "1000 Coins", 1000},
                        Case{4000, "1000 Coins", 1000}, Case{4001, "2000 Coins", 2000},
                        Case{8000, "2000 Coins", 2000}, Case{8001, "2500 Coins", 2000},
                        Case{9000, "2500 Coins", 2000}, Case{10000, "2500 Coins", 2000},
                        Case{10001, "3000 Coins", 2000}}) {
    SCOPED_TRACE(c.balance);
    build(0, 0, {{keys::TotalCoins, c.balance}}, true);
    EXPECT_EQ(gift->text, c.shown);
    EXPECT_EQ(playBalance->text, std::to_string(c.balance));
    hud->ShowRewardvideo2x(false);
    ASSERT_EQ(rewarded->rewards.size(), 1u);
    rewarded->rewards[0]();
    EXPECT_EQ(stored(keys::TotalCoins), c.balance + c.granted);
    EXPECT_EQ(playBalance->text, std::to_string(c.balance + c.granted));
  }
}

TEST_F(HudTest, WithoutAnAdsManagerTheRewardButtonsDoNothing) {
  build(0, 0, {{keys::TotalCoins, 500}});
  hud->ShowRewardvideo2x(false);
  hud->ShowRewardvideo2x(true);
  // The interstitial button takes the same way out: with no ads manager it has to return without a
  // crash.
  hud->ShowInterstitialAds();
  EXPECT_EQ(stored(keys::TotalCoins), 500);
  EXPECT_TRUE(loggedSomething("No ads manager"));
}

// --- failing, pausing and leaving ---------------------------------------------------------------------

TEST_F(HudTest, AFailTakesTheControlsAwayAndShowsTheFailPanel) {
  build(1, 2);
  engine->tick();
  // Brings up the driving controls first, so that their going away on the fail is a real change.
  carChannel->OnRaise();
  ASSERT_TRUE(carPanel->activeSelf());
  hud->OnLevelFailed();
  EXPECT_FALSE(carPanel->activeSelf());
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_TRUE(failPanel->activeSelf());
  EXPECT_FALSE(music->activeSelf());
  EXPECT_TRUE(failSound->isPlaying());
  EXPECT_TRUE(logged("cas_LevelFailed"));
  EXPECT_EQ(lastEvent(), "Mode_1_Level_2_Completed_Failed");
  EXPECT_TRUE(logged("Mode_1_Level_2_Completed_Failed"));
}

TEST_F(HudTest, ResumeBringsBackTheControlsOfTheModeThatWasPaused) {
  build(0, 0);
  engine->tick();
  hud->StartGame();
  // Raised in the same frame as StartGame(), before the level's intro can hand over the driving
  // controls a second later. The excavator is therefore the mode that pausing has to remember.
  excavatorChannel->OnRaise();
  ASSERT_TRUE(excavatorPanel->activeSelf());

  hud->pauseFun();
  EXPECT_EQ(engine->time().timeScale, 0.f);
  EXPECT_TRUE(pausePanel->activeSelf());
  EXPECT_FALSE(excavatorPanel->activeSelf());
  EXPECT_FALSE(pauseButton->activeSelf());
  EXPECT_FALSE(music->activeSelf());
  EXPECT_EQ(lastEvent(), "Game_Paused_Mode_0_Level_0");
  EXPECT_TRUE(logged("Game_Paused_Mode_0_Level_0"));

  hud->resumeButton();
  EXPECT_EQ(engine->time().timeScale, 1.f);
  EXPECT_FALSE(pausePanel->activeSelf());
  EXPECT_TRUE(excavatorPanel->activeSelf()) << "the excavator's controls, not the driving ones";
  EXPECT_FALSE(carPanel->activeSelf());
  EXPECT_TRUE(pauseButton->activeSelf());
  EXPECT_TRUE(music->activeSelf());
  EXPECT_TRUE(logged("GameResume"));
}

TEST_F(HudTest, EveryWayOutResetsTheTimeScaleAndLoadsTheRightScene) {
  using Button = void (*)(GameHudController&);
  // Lambdas without captures turn into plain function pointers, which lets the table below name
  // the button a row presses.
  const Button next = [](GameHudController& h) { h.NexLevelBtn(); };
  const Button restart = [](GameHudController& h) { h.restartButton(); };
  const Button home = [](GameHudController& h) { h.homeButton(); };
  struct Case {
    const char* what;
    Button press;
    int mode, level;
    const char* scene;
    int levelAfter;
    bool modeSelection;
    const char* event;  // sent and logged; null for none
  };
  // Next raises the stored level by one, except after level 10, the last: the level stays at 10
  // and the main menu opens with GoModeSelection set. Restart and home leave the level alone.
  // Transport has a scene of its own; the other modes here play in city__.
  const Case cases[] = {
      {"next, road", next, 0, 3, "city__", 4, false, "NEXT_Mode_0_Level_3"},
      {"next, bridge", next, 1, 0, "city__", 1, false, "NEXT_Mode_1_Level_0"},
      {"next, transport", next, 4, 5, "city_TransportMode", 6, false,
       "NEXT_Mode_4_Level_5"},
      {"next after the last level", next, 0, 10, "MainMenu", 10, true,
       "NEXT_Mode_0_Level_10"},
      {"restart, road", restart, 0, 3, "city__", 3, false, nullptr},
      {"restart, transport", restart, 4, 3, "city_TransportMode", 3, false, nullptr},
      {"restart, a stored mode the HUD loads no level of", restart, 2, 3, "city__", 3, false, nullptr},
      {"home", home, 1, 7, "MainMenu", 7, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.mode, c.level);
    engine->tick();
    // Pausing sets the time scale to 0, so each way out has something to reset.
    hud->pauseFun();
    c.press(*hud);
    EXPECT_EQ(engine->time().timeScale, 1.f);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(stored(keys::CurrentLevel), c.levelAfter);
    EXPECT_EQ(GameHudController::GoModeSelection, c.modeSelection);
    if (c.event) {
      EXPECT_EQ(lastEvent(), c.event);
      EXPECT_TRUE(logged(c.event));
    }
    // The load is checked after one more frame, and the list must hold exactly one scene. The
    // checks on the HUD's own objects come before this frame, because the scene change may take
    // them away.
    engine->tick();
    EXPECT_EQ(loads, (std::vector<std::string>{c.scene}));
  }
}

// --- the ad break -------------------------------------------------------------------------------------

TEST_F(HudTest, TheAdBreakClosesAfterTwoPointTwoSecondsAdOrNoAd) {
  // The break has to end at the same moment in both runs, so its length can't depend on an ad
  // being there.
  for (const bool withAds : {false, true}) {
    SCOPED_TRACE(withAds ? "with an ads manager" : "without one");
    build(0, 0, {}, withAds);
    engine->tick();
    hud->ShowAdWithLoadingPanel();
    EXPECT_FLOAT_EQ(musicVolume(), kDuckedVolume);
    EXPECT_TRUE(continuePanel->activeSelf());

    // The clock starts at this press, not when the panel came up: the ad is asked for 0.5 s later
    // and the loading panel goes after 2.2 s, which is 132 frames at 60 a second.
    hud->ContinueButtom();
    const double pressed = now();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    runToFrameBefore(pressed, 2.2);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FLOAT_EQ(musicVolume(), kDuckedVolume);
    engine->tick();
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(continuePanel->activeSelf());
    EXPECT_FLOAT_EQ(musicVolume(), kGameplayVolume);
    // Without ads there is no fake to ask, so the checks on the request apply to the second run
    // alone.
    if (!withAds) continue;
    ASSERT_EQ(interstitials->requests.size(), 1u);
    const FakeInterstitials::Request& r = interstitials->requests[0];
    // The tolerance is far below a frame, so the request must come on the exact frame, the 30th.
    EXPECT_NEAR(r.at - pressed, 0.5, 1e-6);
    EXPECT_EQ(r.delayPanel, delayPanel);
    EXPECT_EQ(r.index, -1);
    EXPECT_EQ(r.name, "Half");
    EXPECT_FALSE(r.withCallback);
  }
}

TEST_F(HudTest, TheInterstitialButtonAsksForTheHalfPlacementAtOnce) {
  build(0, 0, {}, true);
  // No frame runs between the call and the checks, so the request is made inside the call, without
  // the half second of the ad break.
  hud->ShowInterstitialAds();
  ASSERT_EQ(interstitials->requests.size(), 1u);
  EXPECT_EQ(interstitials->requests[0].name, "Half");
  EXPECT_EQ(interstitials->requests[0].delayPanel, delayPanel);
}

// --- voices -----------------------------------------------------------------------------------------------

TEST_F(HudTest, VoicesNeverDrawTheLastClipAndEncouragementRestoresTheSound) {
  build(0, 0);
  std::vector<Ref<AudioClip>> clips;
  for (const char* name : {"a", "b", "c"}) clips.emplace_back(engine->assets().create<AudioClip>(name));
  hud->EncourageSounds = clips;
  // The clip that is last in the encouragement list is the whole of this one, so the same clip is
  // played from here and never drawn from there.
  hud->SuccessSounds = {clips[2]};
  engine->tick();

  hud->VoiceSoundOnSuccess();
  ASSERT_EQ(voice->oneShots().size(), 1u);
  EXPECT_EQ(voice->oneShots().back().clip.get(), clips[2].get()) << "a one-clip list plays its clip";

  std::set<AudioClip*> drawn;
  // A draw leaves out the last entry of a list of several, so c must not turn up. Sixty draws make
  // it all but impossible for a or b to be missed by chance.
  for (int i = 0; i < 60; ++i) {
    hud->VoiceForEncourage();
    drawn.insert(voice->oneShots().back().clip.get());
  }
  EXPECT_EQ(drawn, (std::set<AudioClip*>{clips[0].get(), clips[1].get()}));

  // The loop above ran no frames, so its calls share this moment and the 1.5 s of lowered music
  // count from here.
  const double spoken = now();
  EXPECT_FLOAT_EQ(musicVolume(), kDuckedVolume);
  runToFrameBefore(spoken, 1.5);
  EXPECT_FLOAT_EQ(musicVolume(), kDuckedVolume);
  engine->tick();
  EXPECT_FLOAT_EQ(musicVolume(), kGameplayVolume);
}

// --- analytics --------------------------------------------------------------------------------------

TEST_F(HudTest, HomeAndRestartStringsAreSentButNotLogged) {
  build(1, 3);
  hud->ShowStringHome("PausePanel");
  hud->ShowStringRestart("FailPanel");
  // The list is exact and holds no level start event, because no frame has run since build().
  // These names put the level before the mode, the other way round from the win, fail and pause
  // events.
  EXPECT_EQ(events(), (std::vector<std::string>{"PausePanel_HOME_LEVEL_3_MODE_1", "FailPanel_RESTART_LEVEL_3_MODE_1"}));
  EXPECT_FALSE(loggedSomething("_HOME_LEVEL_"));
  EXPECT_FALSE(loggedSomething("_RESTART_LEVEL_"));
}

}  // namespace
