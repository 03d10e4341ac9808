// The front end's scenes as shipped: the ad places stay free of their buttons, counters and cards, and
// every button shown has its own key, one that reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/client/ad_display.h"
#include "app/game_types.h"
#include "app/ui_hits.h"
#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/camera.h"
#include "platform/ui/widgets.h"
#include "support/ad_places.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Loads one of the front end's scenes, with the store set as given first.
class FrontEndScene {
 public:
  // The order matters: the types and the loader must be there before the scene is loaded, and the
  // store is filled first so that the scene starts from those values. A failed load only leaves
  // loaded false, so a test must check it before it looks for objects. After a good load 0.2 s
  // pass before anything is measured.
  explicit FrontEndScene(const std::string& scene, const std::map<std::string, int>& store = {}) {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
    engine.module<RunSettings>().dataDir = data.path();
    for (const auto& [key, value] : store) prefs().setInt(key, value);
    loaded = engine.loadSceneNow(scene);
    if (loaded) engine.runFor(0.2);
  }

  // An object by its path from the scene's root, shown or not.
  SceneObject* find(const std::string& path) const {
    // For "Splash/Canvas/Bar" the root is looked up as "Splash" and asked for "Canvas/Bar"; a path
    // without a slash names the root itself. The first root of that name decides, even if it has
    // no such child. The result is null when nothing matches, so callers check it.
    const size_t slash = path.find('/');
    for (SceneObject* root : engine.roots())
      if (root->name() == path.substr(0, slash))
        return slash == std::string::npos ? root : root->find(path.substr(slash + 1));
    return nullptr;
  }

  // Must stay declared before the engine. Members are destroyed in reverse order, so the directory
  // outlives the engine that has it as its data directory.
  testing_support::TempDir data{"roadcrew-front-end-scene"};
  Engine engine;
  bool loaded = false;
};

struct AdClearCase {
  const char* scene;
  const char* widget;  // a path from the scene's root
  app::BannerPlace place;
};

void PrintTo(const AdClearCase& c, std::ostream* os) {
  *os << c.scene << " " << c.widget << " and ad place " << static_cast<int>(c.place);
}

class FrontEndAdPlaces : public ::testing::TestWithParam<AdClearCase> {};

// The small banners are up on every screen of the menus; the medium rectangle in the bottom left
// corner while an ad break counts down, and may stay up from the level before. So the top row keeps
// below the banners' strip and nothing that is read or pressed reaches into the bottom left corner.
TEST_P(FrontEndAdPlaces, TheWidgetLeavesTheAdPlaceFree) {
  const AdClearCase& c = GetParam();
  FrontEndScene s(c.scene);
  ASSERT_TRUE(s.loaded) << c.scene;
  // The lookup also finds hidden objects, so the cards of closed dialogs are measured without
  // opening them.
  const SceneObject* o = s.find(c.widget);
  ASSERT_NE(o, nullptr) << c.widget;
  const auto* rt = o->getComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  const ScreenRect w = rt->screenRect();
  EXPECT_TRUE(testing_support::clearOfAdPlace(w, c.place));
  // Without these bounds a widget pushed off the screen would pass, since it leaves the ad place
  // free as well.
  EXPECT_GE(w.min.x, 0);
  EXPECT_GE(w.min.y, 0);
  EXPECT_LE(w.max().x, kReferenceLandscape.x);
  EXPECT_LE(w.max().y, kReferenceLandscape.y);
}

constexpr auto kLeft = app::BannerPlace::SmallTopLeft;
constexpr auto kRight = app::BannerPlace::SmallTopRight;
constexpr auto kMedium = app::BannerPlace::MediumBottomLeft;

// Each case pairs one widget with one place. A widget that could run into several has a case for
// each, as the titles have for the left and the right banner.
INSTANTIATE_TEST_SUITE_P(Cases, FrontEndAdPlaces, ::testing::Values(
    AdClearCase{"Startup", "Splash/Canvas/Bar", kMedium},
    AdClearCase{"Startup", "Splash/Canvas/Percent", kMedium},
    AdClearCase{"Startup", "Splash/Canvas/Version", kMedium},
    AdClearCase{"Startup", "Splash/Canvas/Version", kRight},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/CoinBar", kLeft},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/CoinBar/Amount", kLeft},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Title", kLeft},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Title", kRight},
    AdClearCase{"MainMenu", "Menu/Canvas/ExitBtn", kRight},
    AdClearCase{"MainMenu", "Menu/Canvas/BackModeSelection", kLeft},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Play", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Gift", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Settings", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Rate", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/MoreGames", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/MainMenuPanel/Privacy", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/ModeSelection/Title", kLeft},
    AdClearCase{"MainMenu", "Menu/Canvas/ModeSelection/Title", kRight},
    AdClearCase{"MainMenu", "Menu/Canvas/ModeSelection/List", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/ModeSelection/List/Content/Mode1", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/ModeSelection/Scroll", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/ExitPanel/Card", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/SettingPanel/Card", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/DelayPanel/Card", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/LoadingPanel/Bar", kMedium},
    AdClearCase{"MainMenu", "Menu/Canvas/LoadingPortrait/Caption", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Back", kLeft},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode1LevelPanel/Title", kLeft},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode1LevelPanel/Title", kRight},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode1LevelPanel/List", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode1LevelPanel/List/Content/Level1", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode1LevelPanel/Scroll", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode2LevelPanel/List", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/Mode4LevelPanel/List", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/DelayPanel/Card", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/LoadingPanel/Caption", kMedium},
    AdClearCase{"LevelSelection", "LevelSelection/Canvas/BackLoading/Caption", kMedium}));

// Applied with setActive after the load, this takes a freshly loaded menu from the main panel to
// the mode selection, with the exit button giving way to the back button. Both the card tests and
// the key tests use it.
const std::vector<std::pair<const char*, bool>> kModeSelectionShown = {
    {"Menu/Canvas/MainMenuPanel", false}, {"Menu/Canvas/ExitBtn", false},
    {"Menu/Canvas/ModeSelection", true},  {"Menu/Canvas/BackModeSelection", true}};

class FrontEndWorld : public ::testing::TestWithParam<const char*> {};

// The splash and the menus stand over the town: no backdrop covers the screen, the camera goes round the
// new road and the roller on it moves.
TEST_P(FrontEndWorld, TheMenusStandOverTheTownWithARollerAtWork) {
  FrontEndScene s(GetParam());
  ASSERT_TRUE(s.loaded);
  // The root above the canvas differs from scene to scene. A scene added to the suite below needs
  // an entry here, or at() throws.
  const std::map<std::string, std::string> canvases = {
      {"Startup", "Splash/Canvas"}, {"MainMenu", "Menu/Canvas"}, {"LevelSelection", "LevelSelection/Canvas"}};
  const std::string canvas = canvases.at(GetParam());
  ASSERT_NE(s.find(canvas), nullptr);
  // Only the canvas's direct children are looked at; an image deeper in a panel is not.
  for (const Transform* child : s.find(canvas)->transform().children()) {
    const SceneObject& o = child->object();
    const auto* rt = o.getComponent<RectTransform>();
    const auto* image = o.getComponent<Image>();
    // What is hidden, has no rectangle or has no image of its own cannot be a backdrop.
    if (!o.activeInHierarchy() || !rt || !image) continue;
    const ScreenRect r = rt->screenRect();
    // A child fails only when it has the full width, the full height and an opaque colour
    // together. A full-screen tint with an alpha of 0.5 passes, and so does an opaque bar across
    // the top.
    EXPECT_FALSE(r.size.x >= kReferenceLandscape.x && r.size.y >= kReferenceLandscape.y && image->color.a >= 1)
        << o.name() << " hides the town";
  }
  SceneObject* camera = s.find("MainCamera");
  SceneObject* roller = s.find("Site/Roller");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(roller, nullptr);
  ASSERT_NE(camera->getComponent<Camera>(), nullptr);
  // Copies, not references: both positions are compared with the live ones after the 2 s run.
  const Vec3 cameraBefore = camera->transform().position(), rollerBefore = roller->transform().position();
  s.engine.runFor(2);
  EXPECT_GT(glm::length(camera->transform().position() - cameraBefore), 1) << "the camera stands still";
  // The straight distance between the two moments, so the roller has to average more than 2 units
  // a second without turning back too far.
  EXPECT_GT(glm::length(roller->transform().position() - rollerBefore), 4) << "the roller stands still";
  // Movement alone is not enough: the roller must still be between z = 70 and z = 78.
  EXPECT_NEAR(roller->transform().position().z, 74, 4) << "the roller left the new road";
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrontEndWorld, ::testing::Values("Startup", "MainMenu", "LevelSelection"));

struct ModeCardCase {
  const char* card;
  // Values put in the store before the scene loads; an empty map stands for a player who has
  // stored nothing yet.
  std::map<std::string, int> store;
  bool locked;
};

void PrintTo(const ModeCardCase& c, std::ostream* os) { *os << c.card << (c.locked ? " locked" : " open"); }

class ModeCards : public ::testing::TestWithParam<ModeCardCase> {};

// Each card shows a picture of its mode (a picture the game ships); a locked one a lock over it, saying what
// opens it, with the video badge; an open one its picture alone.
TEST_P(ModeCards, EachCardShowsItsModeAndALockedOneWhatOpensIt) {
  const ModeCardCase& c = GetParam();
  FrontEndScene s("MainMenu", c.store);
  ASSERT_TRUE(s.loaded);
  // The mode selection is not up after the load. Unless it is shown first, activeInHierarchy()
  // would be false for the picture and the lock whatever state the card is in.
  for (const auto& [path, active] : kModeSelectionShown) s.find(path)->setActive(active);
  const std::string card = "Menu/Canvas/ModeSelection/List/Content/" + std::string(c.card);
  const SceneObject* picture = s.find(card + "/Picture");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->activeInHierarchy());
  const auto* image = picture->getComponent<Image>();
  ASSERT_NE(image, nullptr);
  // The sprite is stored as a name without its extension, so a misspelt one would load with the
  // scene and go unnoticed; this looks for the file itself.
  EXPECT_TRUE(std::filesystem::exists(std::string(ROADCREW_SOURCE_DIR "/content/assets/") + image->sprite + ".png"))
      << image->sprite;
  // Mode1 and Mode4 get the Mode3 name here as well. Their cards have no such child, so the lookup
  // gives null, which is what the branch below expects of them.
  const std::string badge = std::string(c.card) == "Mode2" ? "/WatchVideoMode2" : "/WatchVideoMode3";
  const SceneObject* lock = s.find(card + badge + "/Lock");
  if (std::string(c.card) == "Mode1" || std::string(c.card) == "Mode4") {
    EXPECT_EQ(lock, nullptr);
  } else {
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->activeInHierarchy(), c.locked);
    const auto* opens = s.find(card + badge + "/Lock/Opens")->getComponent<Text>();
    EXPECT_FALSE(opens->text.empty());
  }
  // The lock is more than a picture: a locked card's own button must not take clicks. Its Watch
  // button is a separate one, with a key of its own in the key cases.
  EXPECT_EQ(s.find(card)->getComponent<Button>()->isClickable(), !c.locked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeCards,
    ::testing::Values(ModeCardCase{"Mode1", {}, false}, ModeCardCase{"Mode2", {}, true},
                      ModeCardCase{"Mode3", {}, true}, ModeCardCase{"Mode4", {}, false},
                      ModeCardCase{"Mode2", {{core::keys::Mode2Unlocked, 1}}, false},
                      ModeCardCase{"Mode3", {{core::keys::Mode3Unlocked, 1}}, false}));

struct KeyCase {
  const char* name;
  const char* scene;
  std::map<std::string, int> store;
  // A list and not a map, because the switches are applied in the order given.
  std::vector<std::pair<const char*, bool>> shown;  // objects shown or hidden, in order, after the load
  std::map<std::string, std::string> keys;          // key name: the button it presses, from the scene's root
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class FrontEndKeys : public ::testing::TestWithParam<KeyCase> {};

// Each key named on a screen presses its own button there, one scrolled out of its list too, and no
// button that can be pressed lacks a key.
TEST_P(FrontEndKeys, EveryShownButtonHasItsOwnKey) {
  const KeyCase& c = GetParam();
  FrontEndScene s(c.scene, c.store);
  ASSERT_TRUE(s.loaded) << c.scene;
  for (const auto& [path, active] : c.shown) {
    SceneObject* o = s.find(path);
    ASSERT_NE(o, nullptr) << path;
    o->setActive(active);
  }
  for (const auto& [key, path] : c.keys) {
    SCOPED_TRACE(key);
    const SceneObject* o = s.find(path);
    ASSERT_NE(o, nullptr) << path;
    // The pointers are compared, not the names: the level panels each have a Level1, and only the
    // one at this exact path will do. A key that presses nothing gives null and fails too.
    const Button* pressed = app::buttonForKey(s.engine, key);
    EXPECT_EQ(pressed, o->getComponent<Button>())
        << (pressed ? pressed->object().name() : "nothing") << " pressed, not " << path;
  }
  // Every button a click reaches now is among them.
  std::vector<const Button*> keyed;
  for (const auto& [key, path] : c.keys)
    if (const SceneObject* o = s.find(path)) keyed.push_back(o->getComponent<Button>());
  // Collects each clickable button with the middle of its visible part. The middle of the whole
  // rectangle would not do for a button partly scrolled out of its list, as that point may lie
  // outside the list's clip.
  struct Visit {
    std::vector<std::pair<const Button*, Vec2>> buttons;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
      const auto* b = obj.getComponent<Button>();
      if (b && b->isClickable()) buttons.emplace_back(b, app::ui_walk::intersect(rect, clip).center());
    }
  } visit;
  app::walkShownUi(s.engine, visit);
  for (const auto& [button, middle] : visit.buttons) {
    // If a click at that point lands on something else, the button is covered or scrolled away and
    // needs no key now. So the exit question lists only Y and N although the main panel was never
    // hidden beneath it.
    if (app::hitTestUi(s.engine, middle).widget.get() != button) continue;
    EXPECT_NE(std::find(keyed.begin(), keyed.end(), button), keyed.end())
        << "a button without its key: " << button->object().name();
  }
}

const std::map<std::string, std::string> kMainPanelKeys = {
    {"P", "Menu/Canvas/MainMenuPanel/Play"},          {"G", "Menu/Canvas/MainMenuPanel/Gift"},
    {"S", "Menu/Canvas/MainMenuPanel/Settings"},      {"R", "Menu/Canvas/MainMenuPanel/Rate"},
    {"M", "Menu/Canvas/MainMenuPanel/MoreGames"},     {"V", "Menu/Canvas/MainMenuPanel/Privacy"},
    {"X", "Menu/Canvas/ExitBtn"},
};
const std::string kModes = "Menu/Canvas/ModeSelection/List/Content/";
const std::string kRoad = "LevelSelection/Canvas/Mode1LevelPanel/List/Content/";

// Gives the keys of a level list with its first `open` levels unlocked, plus B for the back
// button. Levels 1 to 9 have their own digit, level 10 has 0 and level 11 has L. `open` must not
// exceed 11, the length of the key table. With 1 the map holds just B and 1.
std::map<std::string, std::string> levelKeys(const std::string& list, int open) {
  const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "L"};
  std::map<std::string, std::string> out{{"B", "LevelSelection/Canvas/Back"}};
  for (int i = 0; i < open; ++i) out[keys[i]] = list + "Level" + std::to_string(i + 1);
  return out;
}

// A key belongs to the screen that is up, not to one button for good. M is MoreGames on the main
// panel but QualityMedium once the settings are open over it, and L is QualityLow there but the
// eleventh level in a list. The two locked modes are reached by U and J for their videos, and by 2
// and 3 once open.
INSTANTIATE_TEST_SUITE_P(
    Screens, FrontEndKeys,
    ::testing::Values(
        KeyCase{"MainPanel", "MainMenu", {}, {}, kMainPanelKeys},
        KeyCase{"ModesLocked", "MainMenu", {}, kModeSelectionShown,
                {{"1", kModes + "Mode1"}, {"4", kModes + "Mode4"}, {"U", kModes + "Mode2/WatchVideoMode2/Watch"},
                 {"J", kModes + "Mode3/WatchVideoMode3/Watch"}, {"B", "Menu/Canvas/BackModeSelection"}}},
        KeyCase{"ModesOpen", "MainMenu", {{core::keys::Mode2Unlocked, 1}, {core::keys::Mode3Unlocked, 1}},
                kModeSelectionShown,
                {{"1", kModes + "Mode1"}, {"2", kModes + "Mode2"}, {"3", kModes + "Mode3"}, {"4", kModes + "Mode4"},
                 {"B", "Menu/Canvas/BackModeSelection"}}},
        KeyCase{"ExitQuestion", "MainMenu", {}, {{"Menu/Canvas/ExitPanel", true}},
                {{"Y", "Menu/Canvas/ExitPanel/Card/Yes"}, {"N", "Menu/Canvas/ExitPanel/Card/No"}}},
        KeyCase{"Settings", "MainMenu", {}, {{"Menu/Canvas/SettingPanel", true}},
                {{"O", "Menu/Canvas/SettingPanel/Card/SoundOn"}, {"F", "Menu/Canvas/SettingPanel/Card/SoundOff"},
                 {"A", "Menu/Canvas/SettingPanel/Card/QualityAutomatic"}, {"L", "Menu/Canvas/SettingPanel/Card/QualityLow"},
                 {"M", "Menu/Canvas/SettingPanel/Card/QualityMedium"}, {"H", "Menu/Canvas/SettingPanel/Card/QualityHigh"},
                 {"U", "Menu/Canvas/SettingPanel/Card/QualityUltra"}, {"C", "Menu/Canvas/SettingPanel/Card/Close"}}},
        KeyCase{"RoadFresh", "LevelSelection", {{core::keys::SelectedMode, 0}}, {}, levelKeys(kRoad, 1)},
        KeyCase{"RoadAllOpen", "LevelSelection", {{core::keys::SelectedMode, 0}, {core::keys::LevelLock, 11}}, {},
                levelKeys(kRoad, 11)},
        KeyCase{"BridgeAllOpen", "LevelSelection", {{core::keys::SelectedMode, 1}, {core::keys::Mode2LevelLock, 11}},
                {}, levelKeys("LevelSelection/Canvas/Mode2LevelPanel/List/Content/", 11)},
        KeyCase{"TransportHalfOpen", "LevelSelection",
                {{core::keys::SelectedMode, 4}, {core::keys::Mode4LevelLock, 6}, {core::keys::CurrentLevel, 5}}, {},
                levelKeys("LevelSelection/Canvas/Mode4LevelPanel/List/Content/", 6)}),
    [](const auto& info) { return std::string(info.param.name); });

struct GlowViewCase {
  const char* name;
  int mode;
  std::map<std::string, int> store;
  const char* button;  // the highlighted one, under the level selection's canvas
};

void PrintTo(const GlowViewCase& c, std::ostream* os) { *os << c.name; }

class LevelGlowInView : public ::testing::TestWithParam<GlowViewCase> {};

// The level selection scrolls its list by the highlighted level; the list shows that button whole, its
// PLAY NEXT glow and its key in view.
TEST_P(LevelGlowInView, TheHighlightedButtonIsWhollyInTheListsView) {
  const GlowViewCase& c = GetParam();
  std::map<std::string, int> store = c.store;
  // Written after the case's own values are copied, so the mode column wins over any SelectedMode
  // in them.
  store[core::keys::SelectedMode] = c.mode;
  FrontEndScene s("LevelSelection", store);
  ASSERT_TRUE(s.loaded);
  const std::string path = std::string("LevelSelection/Canvas/") + c.button;
  const SceneObject* button = s.find(path);
  ASSERT_NE(button, nullptr) << path;
  // The glow tells which button the scene chose to highlight. Checking it first keeps a wrong
  // choice of level apart from a wrong scroll position.
  const SceneObject* glow = s.find(path + "/Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->activeInHierarchy()) << "not the highlighted button";
  struct Visit {
    const SceneObject* button;
    // Stays empty when the walk never comes to the button, which keeps a button that is not shown
    // apart from one that is cut off.
    std::optional<std::pair<ScreenRect, ScreenRect>> shown;
    void operator()(SceneObject& obj, const ScreenRect& rect, const ScreenRect& clip) {
      if (&obj == button) shown = {rect, clip};
    }
  } visit{button, {}};
  app::walkShownUi(s.engine, visit);
  // Must be asserted before the value is read: an empty optional may not be dereferenced.
  ASSERT_TRUE(visit.shown) << "the button is not shown";
  const auto& [rect, clip] = *visit.shown;
  // The button's rectangle has to lie inside its clip on all four sides; touching an edge is
  // allowed. One that sticks out by any amount fails, even if most of it can be seen.
  EXPECT_GE(rect.min.x, clip.min.x) << "cut at the left";
  EXPECT_LE(rect.max().x, clip.max().x) << "cut at the right";
  EXPECT_GE(rect.min.y, clip.min.y);
  EXPECT_LE(rect.max().y, clip.max().y);
}

// CurrentLevel counts from 0 and the buttons from 1. The highlight is the level after the current
// one if it is open: with CurrentLevel 3 and six open it is Level5. If the next is still locked,
// it stays on the current one: CurrentLevel 9 with ten open gives Level10. After the last of
// eleven, with all open, it returns to Level1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelGlowInView,
    ::testing::Values(
        GlowViewCase{"RoadFirst", 0, {}, "Mode1LevelPanel/List/Content/Level1"},
        GlowViewCase{"RoadSecond", 0, {{core::keys::LevelLock, 3}, {core::keys::CurrentLevel, 0}},
                     "Mode1LevelPanel/List/Content/Level2"},
        GlowViewCase{"RoadFifth", 0, {{core::keys::LevelLock, 6}, {core::keys::CurrentLevel, 3}},
                     "Mode1LevelPanel/List/Content/Level5"},
        GlowViewCase{"RoadNinth", 0, {{core::keys::LevelLock, 10}, {core::keys::CurrentLevel, 7}},
                     "Mode1LevelPanel/List/Content/Level9"},
        GlowViewCase{"RoadTenth", 0, {{core::keys::LevelLock, 10}, {core::keys::CurrentLevel, 9}},
                     "Mode1LevelPanel/List/Content/Level10"},
        GlowViewCase{"RoadAllOpen", 0, {{core::keys::LevelLock, 11}, {core::keys::CurrentLevel, 10}},
                     "Mode1LevelPanel/List/Content/Level1"},
        GlowViewCase{"BridgeFirst", 1, {}, "Mode2LevelPanel/List/Content/Level1"},
        GlowViewCase{"BridgeSecond", 1, {{core::keys::Mode2LevelLock, 3}, {core::keys::CurrentLevel, 0}},
                     "Mode2LevelPanel/List/Content/Level2"},
        GlowViewCase{"BridgeThird", 1, {{core::keys::Mode2LevelLock, 4}, {core::keys::CurrentLevel, 1}},
                     "Mode2LevelPanel/List/Content/Level3"},
        GlowViewCase{"BridgeTenth", 1, {{core::keys::Mode2LevelLock, 10}, {core::keys::CurrentLevel, 8}},
                     "Mode2LevelPanel/List/Content/Level10"},
        GlowViewCase{"TransportFirst", 4, {}, "Mode4LevelPanel/List/Content/Level1"},
        GlowViewCase{"TransportSixth", 4, {{core::keys::Mode4LevelLock, 7}, {core::keys::CurrentLevel, 4}},
                     "Mode4LevelPanel/List/Content/Level6"},
        GlowViewCase{"TransportTenth", 4, {{core::keys::Mode4LevelLock, 10}, {core::keys::CurrentLevel, 9}},
                     "Mode4LevelPanel/List/Content/Level10"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
