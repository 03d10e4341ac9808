// A level with two sub-levels, loaded from its content files, played by moving the player's vehicle.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "core/level.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"

using namespace platform;

namespace {

// Checks the wiring stored in the content files, where the level flow tests above assemble their
// scene in code. Objects are therefore reached by path.
class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both sets of types are registered before the scene is loaded, because the loader can create
    // only components whose types the registry knows.
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
    ASSERT_TRUE(engine.loadSceneNow(ROADCREW_SOURCE_DIR "/tests/fixtures/core/level_flow.json"))
        << engine.log().captured().back().text;
    engine.runFor(0.5);
  }
  // A missing object marks the test as failed but does not stop it, and null is returned; callers
  // here dereference the result directly.
  SceneObject* find(const char* path) const {
    SceneObject* o = engine.findObject(path);
    if (!o) ADD_FAILURE() << "no active object " << path;
    return o;
  }
  // The lookup finds active objects only, so a hidden object, or one under a hidden parent, counts
  // as not active.
  bool active(const char* path) const { return engine.findObject(path) != nullptr; }
  double now() const { return engine.time().time; }
  // Takes an absolute game time, unlike the helper of the same name in the level flow tests, which
  // takes a start and a duration.
  void runUntil(double t) {
    while (now() < t - 1e-6) engine.tick();
  }

  Engine engine;
};

TEST_F(LevelSceneTest, IntroHandsOverTheControlsTwelveSecondsAfterTheStart) {
  ASSERT_TRUE(core::Level::LevelInstance);
  const double t0 = now();
  core::Level::LevelInstance->StartShowCam();
  EXPECT_TRUE(active("Level/StartCam"));
  runUntil(t0 + 12.0 - 1.0 / 60);
  EXPECT_FALSE(active("HUD/Canvas/CarControls"));
  // This one frame crosses the 12 s mark, so the handover must happen exactly here, with no spare
  // frame.
  engine.tick();
  EXPECT_TRUE(active("HUD/Canvas/CarControls"));
  EXPECT_FALSE(active("Level/IntroBanner"));
}

TEST_F(LevelSceneTest, ParkingPointsChainTheSubLevelsAndWinTheLevel) {
  SceneObject* first = find("Level/SubLevel1/Dumper");
  first->transform().setPosition(find("Level/SubLevel1/ParkingPoint")->transform().position());
  engine.tickFor(0.02);
  const double parked = now();
  runUntil(parked + 2.0 - 1.0 / 60);
  EXPECT_TRUE(active("Level/SubLevel1"));
  engine.tick();
  EXPECT_FALSE(active("Level/SubLevel1")) << "the sub-level is hidden 2 s after arrival";
  ASSERT_TRUE(active("Level/SubLevel2")) << "and the next one shown";
  EXPECT_TRUE(engine.log().contains("sublevel"));

  // Looked up only now: each sub-level has its own Dumper, and this one could not be found while
  // SubLevel2 was hidden.
  SceneObject* second = find("Level/SubLevel2/Dumper");
  second->transform().setPosition(find("Level/SubLevel2/FinalParking")->transform().position());
  engine.tickFor(0.02);
  const double arrived = now();
  EXPECT_TRUE(active("Level/SubLevel2/FinalCam"));
  runUntil(arrived + 6.0 - 1.0 / 60);
  EXPECT_FALSE(active("HUD/Canvas/WinPanel"));
  engine.tick();
  EXPECT_TRUE(active("HUD/Canvas/WinPanel")) << "the level-completed channel is raised 6 s after arrival";
}

}  // namespace
