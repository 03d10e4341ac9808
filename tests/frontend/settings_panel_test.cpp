// The settings panel: the sound switch and the quality buttons show what is chosen, and what is chosen
// is kept in the store and applied when the next run starts.
#include "frontend/settings_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/game_types.h"
#include "frontend/main_menu.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/store/kv_store.h"
#include "platform/ui/audio.h"
#include "platform/ui/render.h"
#include "platform/ui/widgets.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

// Each GameRun stands for one start of the game over a given store file: it builds an engine,
// applies what the store holds, then wires up a menu and a settings panel. The first test chains
// three runs on one file, each in its own block, so a run's engine is destroyed before the next
// opens the store. Choices go in through the menu and panel, and come out as button colours, audio
// volume and render quality. The second test writes the store directly and starts one run on it.
constexpr Color kChosen{0.3f, 0.78f, 0.35f, 1}, kIdle{1, 1, 1, 1};

struct GameRun {
  explicit GameRun(const std::filesystem::path& store) {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    engine.module<KeyValueStore>().open(store);
    frontend::applyStoredSettings(engine);
    menu = engine.createObject("Menu")->addComponent<frontend::MainMenu>();
    SceneObject* panelObj = engine.createObject("SettingPanel");
    // Kept inactive until its buttons and colours are set, so that activating it at the end finds
    // them all; the tests read the colours straight after, before any tick.
    panelObj->setActive(false);
    panel = panelObj->addComponent<frontend::SettingsPanel>();
    auto button = [&](const char* name) {
      SceneObject* o = engine.createObject(name, panelObj);
      o->addComponent<Image>();
      o->addComponent<Button>();
      return o;
    };
    panel->SoundOn = button("SoundOn");
    panel->SoundOff = button("SoundOff");
    // Order matters: slot 0 is automatic and level n sits in slot n + 1, so ChooseQuality(0)
    // lights QualityButtons[1], Low.
    for (const char* name : {"Automatic", "Low", "Medium", "High", "Ultra"}) panel->QualityButtons.emplace_back(button(name));
    panel->chosenColor = kChosen;
    panel->idleColor = kIdle;
    panelObj->setActive(true);
  }
  Color colour(const Ref<SceneObject>& o) const { return o->getComponent<Image>()->color; }
  int quality() { return engine.module<RenderModule>().qualityLevel(); }

  Engine engine;
  // Both point to components made in this run's engine, so they must not be used after the run
  // ends.
  frontend::MainMenu* menu = nullptr;
  frontend::SettingsPanel* panel = nullptr;
};

// Exact comparison without tolerance: a blended or rounded colour counts as different.
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(SettingsPanel, ShowsTheSoundSwitchAndTheQualityChosenAndKeepsThemForTheNextRun) {
  testing_support::TempDir dir;
  const auto store = dir.path() / "prefs.sqlite";
  {
    GameRun first(store);
    EXPECT_TRUE(same(first.colour(first.panel->SoundOn), kChosen)) << "sound is on in a first run";
    EXPECT_TRUE(same(first.colour(first.panel->SoundOff), kIdle));
    EXPECT_TRUE(same(first.colour(first.panel->QualityButtons[0]), kChosen)) << "automatic in a first run";
    // True switches the sound off. The panel's colours are checked after a tick here, whereas
    // ChooseQuality shows at once.
    first.menu->AudioONOff(true);
    first.engine.tick();
    EXPECT_TRUE(same(first.colour(first.panel->SoundOff), kChosen));
    EXPECT_TRUE(same(first.colour(first.panel->SoundOn), kIdle));
    first.panel->ChooseQuality(0);
    EXPECT_EQ(first.quality(), 0);
    EXPECT_TRUE(same(first.colour(first.panel->QualityButtons[1]), kChosen)) << "Low";
    EXPECT_TRUE(same(first.colour(first.panel->QualityButtons[0]), kIdle));
    first.engine.module<RenderModule>().setQualityLevel(2);
    EXPECT_EQ(first.quality(), 0) << "the game's tuning leaves the choice alone";
  }
  {
    GameRun second(store);
    EXPECT_FLOAT_EQ(audio().volume(), 0) << "still off";
    EXPECT_EQ(second.quality(), 0) << "still Low";
    EXPECT_TRUE(second.engine.module<KeyValueStore>().hasKey("QualityChoice"));
    EXPECT_TRUE(same(second.colour(second.panel->SoundOff), kChosen));
    EXPECT_TRUE(same(second.colour(second.panel->QualityButtons[1]), kChosen));
    second.menu->AudioONOff(false);
    second.engine.tick();
    // -1 is the automatic choice; it must replace the stored 0 for the third run to start without
    // a player's level.
    second.panel->ChooseQuality(-1);
    second.engine.module<RenderModule>().setQualityLevel(1);
    EXPECT_EQ(second.quality(), 1) << "automatic gives the level back to the tuning";
  }
  {
    GameRun third(store);
    EXPECT_FLOAT_EQ(audio().volume(), 1);
    EXPECT_EQ(third.engine.module<RenderModule>().playerQualityChoice(), std::nullopt);
    EXPECT_TRUE(same(third.colour(third.panel->QualityButtons[0]), kChosen));
  }
}

// A store edited by hand to a level there is none of reads as automatic.
TEST(SettingsPanel, AStoredQualityOutOfRangeIsAutomatic) {
  testing_support::TempDir dir;
  const auto store = dir.path() / "prefs.sqlite";
  {
    Engine e;
    e.module<KeyValueStore>().open(store);
    // Four named levels follow Automatic, numbered 0 to 3, so 9 matches none of them.
    e.module<KeyValueStore>().setInt("QualityChoice", 9);
  }
  GameRun run(store);
  EXPECT_EQ(run.engine.module<RenderModule>().playerQualityChoice(), std::nullopt);
  EXPECT_TRUE(same(run.colour(run.panel->QualityButtons[0]), kChosen));
}

}  // namespace
