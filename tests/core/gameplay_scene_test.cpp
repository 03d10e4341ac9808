// The gameplay scenes as shipped: they load without a complaint, open on the mission statement with the
// mode's first level in its container, and every input channel the mode hears shows the panel meant for
// it; the transport scene's switcher hears only the driving, excavator, dumper and disable channels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client/ad_display.h"
#include "app/game_types.h"
#include "app/ui_hits.h"
#include "core/event_channels.h"
#include "core/level.h"
#include "core/progress_keys.h"
#include "core/ui_fadeing.h"
#include "platform/engine/app.h"
#include "platform/input/touch_button.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "support/ad_places.h"
#include "support/gameplay_level.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

struct ChannelCase {
  const char* channel;
  std::vector<std::string> shownPanels;
};

struct SceneCase {
  const char* scene;
  int mode;
  const char* firstMachine;  // in the level container
  std::vector<std::string> panels;
  std::vector<ChannelCase> channels;  // raised in order
};

const SceneCase kScenes[] = {
    {"city__", 0, "LevelContainer/Level_1/SubLevel1/Dumper",
     {"CarControls", "ExcavatorControls", "DumperControls", "LevelerControls", "RollerControls", "DumperLoadControls",
      "DumperLoadControls/DumperLoadSubControls", "DumperLoadControls/WaterTankFillControls",
      "AsphaltMixturesUnloadControls", "WaterSprayControls"},
     {
         {"Input_Car", {"CarControls"}},
         {"Input_Excavator", {"ExcavatorControls"}},
         {"Input_DumperUnload", {"DumperControls"}},
         {"Input_Leveler", {"LevelerControls"}},
         {"Input_Roller", {"RollerControls"}},
         {"Input_DumperLoad", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         {"Input_FillWaterTank", {"DumperLoadControls", "DumperLoadControls/WaterTankFillControls"}},
         {"Input_AsphaltMixturesUnload", {"AsphaltMixturesUnloadControls"}},
         {"Input_WaterSpray", {"WaterSprayControls"}},
         {"Input_Disable", {}},
     }},
    {"city_TransportMode", 4, "LevelContainer/T_Level_1/Loading/Dumper",
     {"CarControls", "ExcavatorControls", "DumperControls", "DumperLoadControls",
      "DumperLoadControls/DumperLoadSubControls", "DumperLoadControls/WaterTankFillControls"},
     {
         {"Input_Car", {"CarControls"}},
         {"Input_Excavator", {"ExcavatorControls"}},
         {"Input_DumperUnload", {"DumperControls"}},
         {"Input_DumperLoad", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         // Channels this mode never hears change nothing: the loading panel stays.
         {"Input_Leveler", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         {"Input_Roller", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         {"Input_FillWaterTank", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         {"Input_AsphaltMixturesUnload", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         {"Input_WaterSpray", {"DumperLoadControls", "DumperLoadControls/DumperLoadSubControls"}},
         {"Input_Disable", {}},
     }},
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.scene; }

class GameplayScene : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::openGameplayLevel(engine, data.path(), GetParam().scene, GetParam().mode, 0));
  }

  // Objects of the HUD's canvas, shown or not.
  SceneObject* canvas(const std::string& path) const {
    SceneObject* hud = nullptr;
    for (SceneObject* root : engine.roots())
      if (root->name() == "GameHUD") hud = root;
    SceneObject* o = hud ? hud->find("Canvas/" + path) : nullptr;
    if (!o) ADD_FAILURE() << "no Canvas/" << path;
    return o;
  }
  bool shown(const std::string& path) const {
    const SceneObject* o = canvas(path);
    return o && o->activeInHierarchy();
  }
  void raise(const char* asset) {
    auto* channel = engine.assets().get<core::InputScritableObject>(asset);
    ASSERT_NE(channel, nullptr) << asset;
    channel->OnRaise();
  }

  testing_support::TempDir data{"roadcrew-gameplay-scene"};
  Engine engine;
};

TEST_P(GameplayScene, LoadsCleanAndOpensOnTheBriefingWithTheFirstLevel) {
  for (const LogLine& line : engine.log().captured())
    EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  EXPECT_TRUE(shown("MissionStatement"));
  EXPECT_FALSE(shown("MissionStatement/Card/PlayButton")) << "the play button waits for the briefing";
  EXPECT_TRUE(engine.findObject(GetParam().firstMachine));
  EXPECT_TRUE(core::Level::LevelInstance);
}

// While the briefing types, P (or a press anywhere on its card) shows the whole text and then PLAY, which
// the same key presses next.
TEST_P(GameplayScene, PDuringTheBriefingShowsItWholeAndThenPressesPlay) {
  const SceneObject* card = canvas("MissionStatement/Card");
  ASSERT_NE(card, nullptr);
  Button* showAll = app::buttonForKey(engine, "P");
  ASSERT_NE(showAll, nullptr);
  EXPECT_EQ(showAll->object().name(), "ShowAll");
  EXPECT_EQ(app::hitTestUi(engine, card->getComponent<RectTransform>()->screenRect().center()).widget.get(), showAll)
      << "a press on the middle of the card";
  showAll->click();
  const auto* briefing = canvas("MissionStatement/Card/Briefing")->getComponent<Text>();
  const std::string whole = briefing->text;
  EXPECT_EQ(whole.rfind("Helo, ", 0), 0u);
  EXPECT_EQ(whole.back(), GetParam().mode == 4 ? 'r' : '.') << whole;
  EXPECT_TRUE(shown("MissionStatement/Card/PlayButton"));
  EXPECT_FALSE(shown("MissionStatement/Card/ShowAll"));
  const Button* play = app::buttonForKey(engine, "P");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->object().name(), "PlayButton");
  engine.runFor(1);
  EXPECT_EQ(briefing->text, whole);
}

TEST_P(GameplayScene, EachInputChannelShowsItsOwnPanel) {
  const std::vector<std::string>& panels = GetParam().panels;
  for (const ChannelCase& c : GetParam().channels) {
    SCOPED_TRACE(c.channel);
    raise(c.channel);
    for (const std::string& panel : panels) {
      const bool expected = std::find(c.shownPanels.begin(), c.shownPanels.end(), panel) != c.shownPanels.end();
      EXPECT_EQ(shown("Controls/" + panel), expected) << panel;
    }
    EXPECT_EQ(shown("Pausebutton"), !c.shownPanels.empty()) << "the pause button goes with the controls";
  }
}

// The wipe between sub-levels covers everything, the controls too: while it plays a press on them lands
// on the wipe; once it is over (its fill empty) it takes nothing and presses land on the controls again.
TEST_P(GameplayScene, TheScreenWipeCoversTheControlsOnlyWhileItPlays) {
  canvas("MissionStatement")->setActive(false);
  raise("Input_Car");
  auto* wipe = engine.findObjectOfType<core::UIFadeing>();
  ASSERT_NE(wipe, nullptr);
  const SceneObject* controls = canvas("Controls/CarControls");
  ASSERT_TRUE(controls);
  auto pressesLand = [&](bool land) {
    for (const Transform* child : controls->transform().children()) {
      const auto* button = child->object().getComponent<TouchButton>();
      const auto* rt = child->object().getComponent<RectTransform>();
      if (!button || !rt) continue;
      const app::UiHit hit = app::hitTestUi(engine, rt->screenRect().center());
      EXPECT_EQ(hit.widget.get() == button, land) << child->object().name();
      EXPECT_TRUE(hit.covered) << child->object().name();
    }
  };
  pressesLand(true);
  wipe->setEnabled(true);
  engine.runFor(1);
  pressesLand(false);
  engine.runFor(3);
  EXPECT_FALSE(wipe->enabled()) << "the wipe plays once";
  pressesLand(true);
}

struct AdClearCase {
  const char* widget;  // under the canvas
  app::BannerPlace place;
};

// The ad places are kept free of the HUD that shows with them: the small banners of the top row (the
// coins, the pause button, the gift and its amount) and of the briefing card, the medium rectangle (up
// while the ad break counts down) of the notice and the excavator's step bar.
TEST_P(GameplayScene, TheHudLeavesTheAdPlacesFree) {
  using app::BannerPlace;
  const AdClearCase cases[] = {
      {"CoinBar", BannerPlace::SmallTopLeft},
      {"CoinBar/Amount", BannerPlace::SmallTopLeft},
      {"Pausebutton", BannerPlace::SmallTopRight},
      {"RewardGift", BannerPlace::SmallTopRight},
      {"RewardGift/Amount", BannerPlace::SmallTopRight},
      {"MissionStatement/Card", BannerPlace::SmallTopLeft},
      {"MissionStatement/Card", BannerPlace::SmallTopRight},
      {"DelayPanel/Card", BannerPlace::MediumBottomLeft},
      {"Controls/ExcavatorControls/MainBar", BannerPlace::MediumBottomLeft},
      {"Controls/ExcavatorControls/MainBar/Swing", BannerPlace::MediumBottomLeft},
  };
  for (const AdClearCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.widget << " and ad place " << static_cast<int>(c.place));
    const SceneObject* o = canvas(c.widget);
    if (!o) continue;
    const auto* rt = o->getComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    const ScreenRect w = rt->screenRect();
    EXPECT_TRUE(testing_support::clearOfAdPlace(w, c.place));
  }
}

// The excavator's six step buttons stand on their dark backing, none hanging over its ends.
TEST_P(GameplayScene, TheExcavatorStepsStandOnTheirBar) {
  const SceneObject* bar = canvas("Controls/ExcavatorControls/MainBar");
  ASSERT_NE(bar, nullptr);
  const ScreenRect backing = bar->getComponent<RectTransform>()->screenRect();
  for (const char* step : {"Swing", "Lower", "Curl", "Lift", "Turn", "Dump"}) {
    SCOPED_TRACE(step);
    const SceneObject* b = canvas(std::string("Controls/ExcavatorControls/MainBar/") + step);
    ASSERT_NE(b, nullptr);
    const ScreenRect r = b->getComponent<RectTransform>()->screenRect();
    EXPECT_GE(r.min.x, backing.min.x);
    EXPECT_LE(r.max().x, backing.max().x);
    EXPECT_GE(r.min.y, backing.min.y);
    EXPECT_LE(r.max().y, backing.max().y);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameplayScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
