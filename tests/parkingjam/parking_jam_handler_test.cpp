// The parking jam's controller on the game's own "Game" scene: the level it builds from "Level", the win
// after the last vehicle, the interstitial, the buttons, and the older companions of the mode.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "app/client/ad_display.h"
#include "app/game_types.h"
#include "core/panel_delay.h"
#include "core/progress_keys.h"
#include "parkingjam/game_manager.h"
#include "parkingjam/menu_manager.h"
#include "parkingjam/parking_jam_level_data_handler.h"
#include "parkingjam/player_control.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/engine/app.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"
#include "support/ad_places.h"
#include "support/temp_dir.h"

using namespace platform;
using parkingjam::TQ_ParkingJamGameHandler;
namespace keys = core::keys;

namespace {

// Takes the place of the ads module: it notes each request and shows nothing. The onAdClosed
// callback is never run, so code that waits for it goes no further in these tests.
class FakeInterstitials : public ads::AdsInterstitialModule {
  ROADCREW_TYPE(FakeInterstitials)
 public:
  // One request as it arrived. delayPanel points into the running scene, so compare it only while
  // that engine lives.
  struct Request {
    SceneObject* delayPanel;
    int index;
    std::string name;
    bool withCallback;
  };
  std::vector<Request> requests;
  void ShowInterWithDelay(SceneObject* delayPanel, int index, const std::string& name,
                          std::function<void()> onAdClosed) override {
    // A std::function converts to false when it is empty, so the record tells a missing callback
    // from a given one without keeping it.
    requests.push_back({delayPanel, index, name, static_cast<bool>(onAdClosed)});
  }
};

// The macro has to be a string literal, since it is joined to the next one at compile time.
const std::string kContent = ROADCREW_SOURCE_DIR "/content";

// The vehicle slots a level template holds, read from its file.
size_t slotsInTemplate(int level) {
  // Levels count from 0 in the store and from 1 in the file names: level 14 is read from
  // Level_15.json.
  std::ifstream in(kContent + "/resources/ParkingJam/Levels/Level_" + std::to_string(level + 1) + ".json");
  // A missing file leaves nothing to parse, which throws and fails the test rather than passing
  // for a level with no slots.
  const nlohmann::json root = nlohmann::json::parse(in);
  // Relies on the level's component being the first in the template. The json is const, so a
  // lookup adds no missing key: each name here has to exist in the file.
  return root["components"][0]["fields"]["VehiclePositions"].size();
}

// Runs the jam on a real engine. A test calls play first, as engine and handler are null until
// then, and may call it again for a fresh engine over the same data folder.
class JamScene : public ::testing::Test {
 protected:
  // Declared before the engine, so the folder is removed after it.
  testing_support::TempDir data{"roadcrew-parking-jam"};
  std::unique_ptr<Engine> engine;
  // The scenes asked for since the last play, in order; the load of "Game" that play does itself
  // is not among them.
  std::vector<std::string> loads;
  // Belongs to the current engine's scene; the next play makes it point to a new one.
  TQ_ParkingJamGameHandler* handler = nullptr;

  void TearDown() override {
    // The instance is static and outlives the engine, so it is cleared here lest the next test
    // start with this test's manager.
    ads::AdsManager::Instance = nullptr;
    engine.reset();
  }

  // The "Game" scene with "Level" stored as given (none: left absent), after its first frame.
  void play(std::optional<int> level, bool withAds = false) {
    // The old engine goes before the new one is made. Assigning the new one alone would build it
    // while the old one still lived.
    engine.reset();
    loads.clear();
    engine = std::make_unique<Engine>();
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    engine->registry().add<FakeInterstitials>();
    // Set before the prefs and the scene are touched, so that what they write lands in the temp
    // folder, where events() reads it.
    engine->module<RunSettings>().dataDir = data.path();
    // The level has to be stored before the scene loads, because the handler picks its level from
    // it. With nullopt the key is not written at all.
    if (level) prefs().setInt(keys::Level, *level);
    if (withAds) {
      SceneObject* adsObj = engine->createObject("Ads");
      // Loading "Game" replaces the scene, and the ads object is made before that, so it has to be
      // kept across the load.
      engine->keepAcrossLoads(adsObj);
      auto* manager = adsObj->addComponent<ads::AdsManager>();
      manager->Interstitials = interstitials = adsObj->addComponent<FakeInterstitials>();
      ads::AdsManager::Instance = manager;
    }
    scenefile::installContentLoader(*engine, kContent);
    // A failed ASSERT here leaves play only, not the test that called it.
    ASSERT_TRUE(engine->loadSceneNow("Game"));
    // Scenes asked for from here on are noted, not loaded.
    engine->setSceneSource([this](Engine&, const std::string& name, std::string&) -> Engine::SceneBuilder {
      loads.push_back(name);
      // The builder adds nothing, so a request succeeds and ends in an empty scene.
      return [](Engine&) {};
    });
    // The handler is looked up only after this frame, when the scene has been through its first
    // hooks.
    engine->tick();
    handler = TQ_ParkingJamGameHandler::Instance.get();
    ASSERT_NE(handler, nullptr);
  }

  // Null for a hidden object too. To reach one, walk down from its root, as the banner test does
  // with the panels.
  SceneObject* find(const std::string& path) const { return engine->findObject(path); }
  // Found only while it and everything above it are shown.
  bool shown(const char* path) const { return engine->findObject(path) != nullptr; }
  // Reads the analytics file afresh on each call, one JSON object to a line; no file gives an
  // empty list.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    std::ifstream in(data.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["event"]);
    return out;
  }
  // Compares whole names, so an event ending in _1 does not pass for one ending in _14.
  bool sent(const std::string& event) const {
    // Kept in a local so that begin and end come from the same vector; two calls of events() would
    // give two.
    const auto all = events();
    return std::find(all.begin(), all.end(), event) != all.end();
  }
  // An unset label reads as a text no test expects, so the comparison fails with a message instead
  // of a crash.
  std::string text(const Ref<Text>& label) const { return label ? label->text : "<none>"; }

  // Set only by a play with ads, and owned by the ads object of that engine.
  FakeInterstitials* interstitials = nullptr;
};

// Uses one level to check the whole build: the stored 14 is shown as 15, and its template gives
// the number of vehicles.
TEST_F(JamScene, BuildsTheStoredLevelFromTheCatalogue) {
  play(14);
  EXPECT_EQ(handler->LevelCounter, 14);
  EXPECT_EQ(text(handler->GameLevelCounterText), "Level # 15");
  EXPECT_EQ(handler->TotalVehicles, static_cast<int>(slotsInTemplate(14)));
  const auto* level = handler->_ReferenceParkingJamLevel.get();
  ASSERT_NE(level, nullptr);
  for (const auto& slot : level->VehiclePositions) {
    ASSERT_TRUE(slot);
    // Exactly one vehicle to a slot. It is an ASSERT because child(0) below needs the child to be
    // there.
    ASSERT_EQ(slot->transform().childCount(), 1u) << slot->name();
    const SceneObject& v = slot->transform().child(0).object();
    EXPECT_TRUE(v.compareTag("Player"));
    EXPECT_LT(glm::length(v.transform().position() - slot->transform().position()), 1e-4f);
  }
  // Level 15 stands by the sea, on the two-by-three path: that surroundings and that path alone.
  for (const char* e : {"House_Enviorment", "Wheat_Enviorment", "Cotton_Enviorment", "Park_Enviorment",
                        "City_Enviorment", "PolyGonCity_Enviorment", "Jungle_Enviorment"})
    EXPECT_FALSE(shown(e)) << e;
  EXPECT_TRUE(shown("Sea_Enviorment"));
  for (const char* p : {"TwoByTwo_Path", "ThreeByThree_Path", "ThreeByTwo_Path", "ThreeByOne_Path"})
    EXPECT_FALSE(shown(p)) << p;
  EXPECT_TRUE(shown("TwoByThree_Path"));
  // The exit is found only if the path above it is active as well.
  EXPECT_TRUE(shown("TwoByThree_Path/ExitPath"));
  EXPECT_TRUE(sent("GamePlay_Start_JamMode_14"));
}

// On the portrait screen the level badge and the pause button hang under the small banners' strip with a
// finger's gap (30 units, a tenth of an inch on a phone) to it, so a tap meant for pause never opens an ad;
// the panels' buttons keep clear of the medium rectangle.
TEST_F(JamScene, TheTopRowKeepsClearOfTheBanners) {
  play(0);
  // Turned before any rectangle is read, since all of them are compared with the portrait
  // reference size.
  engine->module<AppModule>().setOrientation(ScreenOrientation::Portrait);
  for (const char* path : {"Canvas/GameUi/LevelBadge", "Canvas/GameUi/PauseButton"}) {
    SCOPED_TRACE(path);
    const SceneObject* o = find(path);
    ASSERT_NE(o, nullptr);
    const ScreenRect w = o->getComponent<RectTransform>()->screenRect();
    // The widget must not get clear of the banners by sliding off the top or the right of the
    // screen.
    EXPECT_LE(w.max().y, kReferencePortrait.y);
    EXPECT_LE(w.max().x, kReferencePortrait.x);
    for (const app::BannerPlace place : {app::BannerPlace::SmallTopLeft, app::BannerPlace::SmallTopRight}) {
      EXPECT_TRUE(testing_support::clearOfAdPlace(w, place, kReferencePortrait));
      // y grows upwards, so a banner's lower edge is its min.y. With that edge at 1000, the
      // widget's top may lie at 970 at most.
      EXPECT_GE(app::bannerRect(place, kReferencePortrait).min.y - w.max().y, 30) << "no gap under the banner";
    }
  }
  // The win's delay panel brings up the medium rectangle in the bottom left corner: the panels' buttons
  // keep out of it.
  SceneObject* canvas = nullptr;
  // The panels are hidden at this point and findObject would miss them, so the search starts from
  // the root canvas.
  for (SceneObject* root : engine->roots())
    if (root->name() == "Canvas") canvas = root;
  ASSERT_NE(canvas, nullptr);
  for (const char* path : {"SuccessPannel/Card/Next", "SuccessPannel/Card/Restart", "SuccessPannel/Card/Home",
                           "PausePannel/Card/Resume", "PausePannel/Card/Restart", "PausePannel/Card/Home"}) {
    SCOPED_TRACE(path);
    const SceneObject* o = canvas->find(path);  // hidden or not
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(testing_support::clearOfAdPlace(o->getComponent<RectTransform>()->screenRect(),
                                                app::BannerPlace::MediumBottomLeft, kReferencePortrait));
  }
}

TEST_F(JamScene, TheLoadingCoverLiftsAfterTwoSeconds) {
  play(0);
  EXPECT_TRUE(shown("Canvas/LoadingPannel"));
  // Checked on both sides of the two seconds, at 1.9 and at 2.1, to leave room for the frame play
  // has already run.
  engine->runFor(1.9);
  EXPECT_TRUE(shown("Canvas/LoadingPannel"));
  engine->runFor(0.2);
  EXPECT_FALSE(shown("Canvas/LoadingPannel"));
}

// The catalogue holds indexes 0 to 29: 30 is the first past the end, 45 lies well past it and -2
// lies below the start. Each value gets its own engine, and so its own log.
TEST_F(JamScene, AStoredLevelTheCatalogueDoesNotHoldPlaysTheFirst) {
  for (const int stored : {30, 45, -2}) {
    SCOPED_TRACE(stored);
    play(stored);
    EXPECT_EQ(handler->LevelCounter, 0);
    EXPECT_EQ(text(handler->GameLevelCounterText), "Level # 1");
    EXPECT_EQ(handler->TotalVehicles, static_cast<int>(slotsInTemplate(0)));
    EXPECT_EQ(prefs().getInt(keys::Level), 0) << "so that next goes on to the second";
    EXPECT_TRUE(engine->log().contains("Parking jam: \"Level\" " + std::to_string(stored) +
                                       " is not one of the 30 levels; playing the first"));
  }
}

TEST_F(JamScene, AnEmptyStoreStartsAtTheFirstLevel) {
  play(std::nullopt);
  EXPECT_EQ(handler->LevelCounter, 0);
  // An absent key is an ordinary first start, unlike a stored number out of range, so it must not
  // warn.
  for (const LogLine& line : engine->log().captured()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

TEST_F(JamScene, TheLastVehicleOutWinsTwoSecondsLater) {
  play(3);
  const int vehicles = handler->TotalVehicles;
  ASSERT_GT(vehicles, 1);
  // Starts at 1 to leave one vehicle: with 5 of them, 4 are counted out here and the win must not
  // have come yet.
  for (int i = 1; i < vehicles; ++i) handler->VehicleCounter();
  EXPECT_TRUE(shown("Canvas/GameUi"));
  EXPECT_FALSE(engine->log().contains("ma kamiyab hoi gaya"));
  handler->VehicleCounter();
  EXPECT_EQ(handler->TotalVehicles, 0);
  EXPECT_TRUE(engine->log().contains("ma kamiyab hoi gaya"));
  EXPECT_FALSE(shown("Canvas/GameUi"));
  EXPECT_TRUE(handler->StarsParticle->isPlaying());
  // The game's UI goes at once but the panel waits, so it is checked just before and just after
  // two seconds.
  engine->runFor(1.9);
  EXPECT_FALSE(shown("Canvas/SuccessPannel"));
  engine->runFor(0.2);
  EXPECT_TRUE(shown("Canvas/SuccessPannel"));
  // The win panel names the level as the game showed it: the fourth.
  EXPECT_EQ(text(handler->LevelCounterText), "4");
  // Events carry the stored index, 3, while the panel above shows 4.
  EXPECT_TRUE(sent("SuccessGame_JamMode_3"));
  EXPECT_TRUE(engine->log().contains("No ads manager: the win interstitial is skipped"));
}

TEST_F(JamScene, TheWinAsksForItsInterstitialBehindTheDelayPanel) {
  play(0, true);
  // Called directly, without counting vehicles out. The request is expected within this call, as
  // no frame runs before the check.
  handler->GameWin();
  ASSERT_EQ(interstitials->requests.size(), 1u);
  const auto& r = interstitials->requests.front();
  EXPECT_EQ(r.delayPanel, &handler->panelDelay->object());
  EXPECT_EQ(r.index, -1);
  EXPECT_EQ(r.name, "WIN PJ");
  EXPECT_FALSE(r.withCallback);
}

// The level in the store before NextGame and the one expected after it.
struct Next {
  int stored;
  int after;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one JamScene has.
class NextLevel : public JamScene, public ::testing::WithParamInterface<Next> {};

TEST_P(NextLevel, AdvancesTheStoredLevelAndStartsOverAfterTheThirtieth) {
  play(GetParam().stored);
  handler->NextGame();
  // The requested load reaches the scene source during this tick, so loads is read after it.
  engine->tick();
  EXPECT_EQ(prefs().getInt(keys::Level), GetParam().after);
  EXPECT_EQ(loads, (std::vector<std::string>{"Game"}));
  EXPECT_EQ(engine->time().timeScale, 1);
  // The event names the level being left, not the one just stored.
  EXPECT_TRUE(sent("NextGame_JamMode_" + std::to_string(GetParam().stored)));
}

// 29 is the last index and wraps to 0. The names must be unique and hold only letters, digits and
// underscores, so a negative stored value would not do here.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevel, ::testing::Values(Next{0, 1}, Next{13, 14}, Next{28, 29}, Next{29, 0}),
                         [](const auto& info) { return "From" + std::to_string(info.param.stored); });

TEST_F(JamScene, PauseFreezesTimeAndResumeRestoresIt) {
  play(5);
  handler->PauseGame();
  EXPECT_TRUE(shown("Canvas/PausePannel"));
  EXPECT_EQ(engine->time().timeScale, 0);
  handler->ResumeGame();
  EXPECT_FALSE(shown("Canvas/PausePannel"));
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_TRUE(sent("PauseGame_JamMode_5"));
  EXPECT_TRUE(sent("ResumeGame_JamMode_5"));
}

TEST_F(JamScene, RestartReplaysTheLevel) {
  play(7);
  handler->PauseGame();
  handler->RestartGame();
  // Left at 0, the pause would carry over and the replayed level would start frozen.
  EXPECT_EQ(engine->time().timeScale, 1);
  engine->tick();
  EXPECT_EQ(loads, (std::vector<std::string>{"Game"}));
  EXPECT_EQ(prefs().getInt(keys::Level), 7);
  EXPECT_TRUE(sent("RestartGame_JamMode_7"));
}

TEST_F(JamScene, HomeGoesToTheMainMenu) {
  play(7);
  handler->PauseGame();
  handler->LoadMenu();
  // Leaving from the pause has to set time going again, and does so before the load happens.
  EXPECT_EQ(engine->time().timeScale, 1);
  engine->tick();
  EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu"}));
}

TEST_F(JamScene, ThePlacedVehiclesSwipeTheWayTheyLieOnScreen) {
  play(20);
  for (const auto& slot : handler->_ReferenceParkingJamLevel->VehiclePositions) {
    const auto* control = slot->transform().child(0).object().getComponent<parkingjam::PlayerControl>();
    ASSERT_NE(control, nullptr);
    // The slot's forward decides the swipe. Forward (-1, 0, 0) gives Horizontal with right false;
    // (0, 0, 1) gives not Horizontal with up true. Only the flag of the axis in use is checked.
    const Vec3 f = slot->transform().forward();
    SCOPED_TRACE(slot->name());
    EXPECT_EQ(control->Horizontal, std::fabs(f.x) > 0.5f);
    if (control->Horizontal) EXPECT_EQ(control->right, f.x > 0);
    else EXPECT_EQ(control->up, f.z > 0);
  }
}

// ---------------------------------------------------------------------------------------------------------
// the older companions
// ---------------------------------------------------------------------------------------------------------

class OlderCompanions : public ::testing::Test {
 protected:
  testing_support::TempDir data{"roadcrew-parking-older"};
  Engine engine;
  std::vector<std::string> loads;

  void SetUp() override {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    engine.module<RunSettings>().dataDir = data.path();
    // No content is loaded for these tests: they build their objects by hand, and each scene
    // request is only noted.
    engine.setSceneSource([this](Engine&, const std::string& name, std::string&) -> Engine::SceneBuilder {
      loads.push_back(name);
      return [](Engine&) {};
    });
  }
};

TEST_F(OlderCompanions, TheMenuShowsTheLevelToPlayAndStartsIt) {
  prefs().setInt(keys::Level, 3);
  SceneObject* o = engine.createObject("Menu");
  auto* menu = o->addComponent<parkingjam::MenuManager>();
  // Set after the component was added but before the first tick, which is when the menu fills it
  // in.
  menu->LevelText = engine.createObject("LevelText")->addComponent<Text>();
  engine.tick();
  EXPECT_EQ(menu->LevelText->text, "Current Level : 4");
  menu->LoadGame();
  engine.tick();
  EXPECT_EQ(loads, (std::vector<std::string>{"Game"}));
}

TEST_F(OlderCompanions, TheGameManagerWinsAndFindsItsWayBack) {
  prefs().setInt(keys::Level, 6);
  SceneObject* o = engine.createObject("GameManager");
  auto* gm = o->addComponent<parkingjam::GameManager>();
  gm->WinUI = engine.createObject("WinUI");
  // Hidden first, so that the check after GameWin proves the win showed it.
  gm->WinUI->setActive(false);
  gm->GameUI = engine.createObject("GameUI");
  const Color a{0.9f, 0.2f, 0.2f, 1}, b{0.2f, 0.9f, 0.2f, 1};
  gm->color = {a, b};
  // Switched off for the same reason: GameWin has to switch it on.
  engine.module<RenderModule>().setColorGrading(false);
  engine.tick();
  const Color ambient = engine.module<RenderModule>().ambientLight();
  // Either colour passes, as the pick is not fixed.
  EXPECT_TRUE(ambient == a || ambient == b) << "a shorter list draws from what it has";
  gm->GameWin();
  EXPECT_TRUE(gm->isActive);
  EXPECT_TRUE(gm->WinUI->activeSelf());
  EXPECT_FALSE(gm->GameUI->activeSelf());
  EXPECT_TRUE(engine.module<RenderModule>().colorGrading());
  // Here the win itself moves the level on from 6 to 7; in the jam's handler NextGame does that.
  EXPECT_EQ(prefs().getInt(keys::Level), 7);
  // "Menu" is no scene of this game: the way back is the main menu.
  gm->LoadMenu();
  engine.tick();
  EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu"}));
  // That load took the scene away; a new one's manager retries the level.
  auto* again = engine.createObject("GameManager")->addComponent<parkingjam::GameManager>();
  again->RetryLevel();
  engine.tick();
  // The list is not cleared in between, so it holds both requests in order.
  EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu", "Game"}));
}

}  // namespace
