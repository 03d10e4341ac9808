// Where a careless player goes wrong, as they meet it: the trench past the new road's barriers in the
// road and the transport mode, the river off the quay and the banks in the bridge mode. The machine driven
// in fails the level and the fail panel comes up with its buttons; CONTINUE puts the machine back on its
// way (the last ring it drove through, its start before the first) with the controls it had.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "core/game_hud_controller.h"
#include "core/input_controller_manager.h"
#include "core/progress_keys.h"
#include "core/vehicle_handler.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"
#include "platform/services/settings.h"
#include "platform/store/kv_store.h"
#include "platform/ui/widgets.h"
#include "support/gameplay_level.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

struct FailCase {
  const char* scene;
  int mode;
  int level;              // index
  const char* machine;    // the machine the player drives first
  const char* zone;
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

TEST_P(FailZone, DrivingIntoTheZoneFailsTheLevel) {
  SceneObject* machine = engine.findObject(GetParam().machine);
  SceneObject* zone = engine.findObject(GetParam().zone);
  ASSERT_TRUE(machine && zone);
  ASSERT_TRUE(hud("FailPanel"));
  EXPECT_FALSE(hud("FailPanel")->activeInHierarchy());
  EXPECT_TRUE(zone->compareTag("Fail"));
  machine->transform().setPosition(zone->transform().position());
  engine.runFor(0.5);
  EXPECT_TRUE(hud("FailPanel")->activeInHierarchy()) << "the fail panel shows";
  for (const char* button : {"Restart", "Home", "Continue"}) {
    const SceneObject* b = hud(std::string("FailPanel/Card/") + button);
    EXPECT_TRUE(b && b->activeInHierarchy()) << button;
  }
}

// The names of the control panels on screen.
std::vector<std::string> shownControls(const core::InputControllerManager& inputs) {
  std::vector<std::string> out;
  for (const auto* panel : {&inputs.excavatorControlls, &inputs.carControlls, &inputs.dumperControlls,
                            &inputs.levelerControlls, &inputs.RollerControlls, &inputs.DumperLoadControlls,
                            &inputs.AsphaltMixturesUnloadControlls, &inputs.WaterTankFillControlls,
                            &inputs.DumperLoadSubControls, &inputs.WaterSprayControlls, &inputs.CraneControlls})
    if (*panel && (*panel)->activeInHierarchy()) out.push_back((*panel)->name());
  return out;
}

float distance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_P(FailZone, ContinuePutsTheMachineBackAtTheLastRingItDroveThrough) {
  auto* controller = engine.findObject("GameHUD")->getComponent<core::GameHudController>();
  ASSERT_TRUE(controller && controller->Inputs);
  SceneObject* machine = engine.findObject(GetParam().machine);
  SceneObject* zone = engine.findObject(GetParam().zone);
  ASSERT_TRUE(machine && zone);
  auto* navigator = machine->getComponent<core::VehicleHandler>();
  ASSERT_TRUE(navigator);

  // Played as a person plays it: PLAY, then the intro, until the route is laid out and the controls are up.
  const auto firstRing = [&]() -> SceneObject* {
    return navigator->Checkpoints.empty() ? nullptr : navigator->Checkpoints[0].get();
  };
  const auto underWay = [&] {
    return !controller->MissionStatement->activeInHierarchy() && !shownControls(*controller->Inputs).empty() &&
           (!firstRing() || firstRing()->activeInHierarchy());
  };
  controller->StartGame();
  int steps = 0;
  for (; steps < 240 && !underWay(); ++steps) engine.runFor(0.25);
  ASSERT_TRUE(underWay()) << "the machine never got under way";
  const std::vector<std::string> controls = shownControls(*controller->Inputs);

  // Through the first ring, so CONTINUE has a place on the way to come back to.
  Vec3 comeBackTo = machine->transform().position();
  if (SceneObject* ring = firstRing()) {
    comeBackTo = ring->transform().position();
    machine->transform().setPosition(comeBackTo);
    engine.runFor(0.5);
    ASSERT_FALSE(ring->activeSelf()) << "the first ring was driven through";
  }

  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    machine->transform().setPosition(zone->transform().position());
    engine.runFor(0.5);
    ASSERT_TRUE(hud("FailPanel")->activeInHierarchy());
    EXPECT_TRUE(shownControls(*controller->Inputs).empty()) << "no controls behind the fail panel";

    hud("FailPanel/Card/Continue")->getComponent<Button>()->click();
    EXPECT_FALSE(hud("FailPanel")->activeInHierarchy());
    EXPECT_LT(distance(machine->transform().position(), comeBackTo), 0.5f);
    if (auto* body = machine->getComponent<Rigidbody>()) {
      EXPECT_LT(std::abs(body->velocity().x) + std::abs(body->velocity().z), 1e-3f) << "at rest";
    }
    EXPECT_EQ(shownControls(*controller->Inputs), controls) << "the controls it had";
    engine.runFor(0.5);
    EXPECT_FALSE(hud("FailPanel")->activeInHierarchy()) << "the zone is behind it";
    EXPECT_EQ(engine.sceneName(), GetParam().scene) << "played on, not reloaded";
  }
}

const FailCase kCases[] = {
    {"city__", 0, 2, "LevelContainer/Level_3/Approach/Dumper", "LevelContainer/Level_3/NewRoad/Trench"},
    {"city__", 0, 9, "LevelContainer/Level_10/SubLevel1/Paver", "LevelContainer/Level_10/Site/NewRoad/Trench"},
    {"city_TransportMode", 4, 2, "LevelContainer/T_Level_3/Loading/Dumper",
     "LevelContainer/T_Level_3/NewRoad/Trench"},
    {"city__", 1, 0, "LevelContainer/Mode2Level1/SubLevel1/CraneTruck",
     "LevelContainer/Mode2Level1/FailZones/RiverNorthOfGangway"},
    {"city__", 1, 1, "LevelContainer/Mode2Level2/SubLevel1/Barge", "LevelContainer/Mode2Level2/FailZones/WestBankEdge"},
};

INSTANTIATE_TEST_SUITE_P(Levels, FailZone, ::testing::ValuesIn(kCases));

}  // namespace
