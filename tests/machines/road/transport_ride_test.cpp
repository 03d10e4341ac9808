// The transport rig's ride to the site as a player watches it, in every level that has one: the HUD's
// coins and pause stay up, the ride takes at most about 15 s, and more than one shot shows it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/game_types.h"
#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "support/gameplay_level.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

class TransportRide : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::openGameplayLevel(engine, data.path(), "city_TransportMode", 4, GetParam()));
  }

  // The HUD's widgets, shown or not.
  SceneObject* canvas(const char* widget) const {
    SceneObject* hud = engine.findObject("GameHUD");
    return hud ? hud->find(std::string("Canvas/") + widget) : nullptr;
  }
  bool hudShown(const char* widget) const {
    SceneObject* o = canvas(widget);
    return o && o->activeInHierarchy();
  }

  testing_support::TempDir data{"roadcrew-transport-ride"};
  Engine engine;
};

TEST_P(TransportRide, ShowsTheHudAndMoreThanOneShotAndEndsWithinFifteenSeconds) {
  const std::string level = "LevelContainer/T_Level_" + std::to_string(GetParam() + 1);
  SceneObject* root = engine.findObject(level);
  ASSERT_TRUE(root);
  SceneObject* loading = root->find("Loading");
  SceneObject* haul = root->find("Haul");  // hidden until the loading hands over
  ASSERT_TRUE(loading && haul);
  // As the rig's deck spot leaves it: the loading put away, the controls and the HUD's top row with it.
  for (const char* widget : {"CoinBar", "Pausebutton"}) {
    ASSERT_TRUE(canvas(widget)) << widget;
    canvas(widget)->setActive(false);
  }
  loading->setActive(false);
  haul->setActive(true);
  EXPECT_TRUE(hudShown("CoinBar"));
  EXPECT_TRUE(hudShown("Pausebutton"));

  // The top row stays up until the rig stops at its drop, which takes the controls away for the wipe.
  std::set<std::string> shots;
  double seconds = 0, arrival = -1;
  constexpr double kLongest = 15.5;  // "at most about 15 s"
  while (haul->activeInHierarchy() && seconds < 30) {
    engine.runFor(0.1);
    seconds += 0.1;
    if (!haul->activeInHierarchy()) break;
    if (arrival < 0 && !(hudShown("CoinBar") && hudShown("Pausebutton"))) arrival = seconds;
    if (Camera* camera = rendering().mainCamera(); camera && arrival < 0) shots.insert(camera->object().name());
  }
  EXPECT_FALSE(haul->activeInHierarchy()) << "the rig reaches its drop and the task comes on";
  EXPECT_GT(arrival, 0) << "the drop puts the HUD away for the wipe";
  EXPECT_LE(arrival, kLongest);
  EXPECT_GE(shots.size(), 2u) << "the ride is shown from more than one side";
}

// Every level after the first rides to its site (index 0 only loads the dumper).
INSTANTIATE_TEST_SUITE_P(Levels, TransportRide, ::testing::Range(1, 11));

}  // namespace
