// The trench past the new road's barriers, as a careless player meets it: the machine driven into it
// fails the level and the fail panel comes up with its buttons, in the road and the transport mode.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "support/gameplay_level.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

struct FailCase {
  const char* scene;
  int mode;
  int level;              // index
  const char* machine;    // the machine the player drives first
  const char* trench;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.scene << " level " << c.level; }

class FailZone : public ::testing::TestWithParam<FailCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::openGameplayLevel(engine, data.path(), GetParam().scene, GetParam().mode, GetParam().level));
  }

  SceneObject* hud(const std::string& path) const {
    SceneObject* o = engine.findObject("GameHUD");
    return o ? o->find("Canvas/" + path) : nullptr;
  }

  testing_support::TempDir data{"roadcrew-fail-zone"};
  Engine engine;
};

TEST_P(FailZone, DrivingIntoTheTrenchFailsTheLevel) {
  SceneObject* machine = engine.findObject(GetParam().machine);
  SceneObject* trench = engine.findObject(GetParam().trench);
  ASSERT_TRUE(machine && trench);
  ASSERT_TRUE(hud("FailPanel"));
  EXPECT_FALSE(hud("FailPanel")->activeInHierarchy());
  EXPECT_TRUE(trench->compareTag("Fail"));
  machine->transform().setPosition(trench->transform().position());
  engine.runFor(0.5);
  EXPECT_TRUE(hud("FailPanel")->activeInHierarchy()) << "the fail panel shows";
  for (const char* button : {"Restart", "Home"}) {
    const SceneObject* b = hud(std::string("FailPanel/Card/") + button);
    EXPECT_TRUE(b && b->activeInHierarchy()) << button;
  }
}

const FailCase kCases[] = {
    {"city__", 0, 2, "LevelContainer/Level_3/Approach/Dumper", "LevelContainer/Level_3/NewRoad/Trench"},
    {"city__", 0, 9, "LevelContainer/Level_10/SubLevel1/Paver", "LevelContainer/Level_10/Site/NewRoad/Trench"},
    {"city_TransportMode", 4, 2, "LevelContainer/T_Level_3/Loading/Dumper",
     "LevelContainer/T_Level_3/NewRoad/Trench"},
};

INSTANTIATE_TEST_SUITE_P(Levels, FailZone, ::testing::ValuesIn(kCases));

}  // namespace
