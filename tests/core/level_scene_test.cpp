// A level with two sub-levels, loaded from its content files, played by moving the player's vehicle.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "core/level.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"

using namespace platform;

namespace {

// Plays a two-sub-level fixture scene against simulated time, and separately reads small inline
// scenes to check which errors and warnings they give. The playing tests load the scene in SetUp,
// trigger an event, then step the engine to one frame before a deadline and one frame past it, so
// a delay that is too short or too long fails. The inline-scene tests parse text into a build step
// and run that step only when warnings are wanted.
class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
    // The component types and the content loader have to be registered before this load. The last
    // captured log line is read only if the load fails.
    ASSERT_TRUE(engine.loadSceneNow(ROADCREW_SOURCE_DIR "/tests/fixtures/core/level_flow.json"))
        << engine.log().captured().back().text;
    // The clock is already past zero when a test starts, so the tests measure delays from a time
    // they read themselves.
    engine.runFor(0.5);
  }
  // A missing or inactive object is recorded as a failure without stopping the test, and null is
  // returned.
  SceneObject* find(const char* path) const {
    SceneObject* o = engine.findObject(path);
    if (!o) ADD_FAILURE() << "no active object " << path;
    return o;
  }
  bool active(const char* path) const { return engine.findObject(path) != nullptr; }
  double now() const { return engine.time().time; }
  // The small tolerance absorbs rounding in the summed frame times; without it a clock a hair
  // under t would run one extra tick and spoil the frame-exact checks.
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
  // With ticks of 1/60 s this stops at about 11.983 s, and the single tick below reaches 12 s.
  runUntil(t0 + 12.0 - 1.0 / 60);
  EXPECT_FALSE(active("HUD/Canvas/CarControls"));
  engine.tick();
  EXPECT_TRUE(active("HUD/Canvas/CarControls"));
  EXPECT_FALSE(active("Level/IntroBanner"));
}

TEST_F(LevelSceneTest, ParkingPointsChainTheSubLevelsAndWinTheLevel) {
  SceneObject* first = find("Level/SubLevel1/Dumper");
  first->transform().setPosition(find("Level/SubLevel1/ParkingPoint")->transform().position());
  engine.tickFor(0.02);
  // Read after the short step in which the parking point notices the vehicle, so the 2 s count
  // from arrival.
  const double parked = now();
  runUntil(parked + 2.0 - 1.0 / 60);
  EXPECT_TRUE(active("Level/SubLevel1"));
  engine.tick();
  EXPECT_FALSE(active("Level/SubLevel1")) << "the sub-level is hidden 2 s after arrival";
  ASSERT_TRUE(active("Level/SubLevel2")) << "and the next one shown";
  EXPECT_TRUE(engine.log().contains("sublevel"));

  SceneObject* second = find("Level/SubLevel2/Dumper");
  second->transform().setPosition(find("Level/SubLevel2/FinalParking")->transform().position());
  engine.tickFor(0.02);
  const double arrived = now();
  // The final camera is up at once on arrival, while the win panel waits the full 6 s.
  EXPECT_TRUE(active("Level/SubLevel2/FinalCam"));
  runUntil(arrived + 6.0 - 1.0 / 60);
  EXPECT_FALSE(active("HUD/Canvas/WinPanel"));
  engine.tick();
  EXPECT_TRUE(active("HUD/Canvas/WinPanel")) << "the level-completed channel is raised 6 s after arrival";
}

}  // namespace

namespace {

// What the game can't play, in a scene file of the real types: refused naming the object, or warned of.
class UnplayableLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPlatformTypes(engine.registry());
    app::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  }
  // Parses without building anything: the build step is kept for warningsWhenBuilt, and an empty
  // result means no errors.
  std::string errorsOf(const std::string& text) {
    std::vector<std::string> errors;
    build_ = scenefile::readScene(engine, text, "level.json", errors);
    std::string out;
    for (const auto& e : errors) out += e + "\n";
    return out;
  }
  std::string warningsWhenBuilt(const std::string& text) {
    const std::string errors = errorsOf(text);
    EXPECT_EQ(errors, "");
    if (build_) build_(engine);
    std::string out;
    for (const auto& l : engine.log().captured())
      if (l.level == LogLevel::Warning) out += l.text + "\n";
    return out;
  }

  Engine engine;
  std::function<void(Engine&)> build_;
};

struct ScaleCase {
  const char* name;
  const char* object;  // one object of the scene
  const char* error;   // empty: it loads
};

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class UnplayableScale : public UnplayableLevel, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UnplayableScale, IsRefusedNamingTheObject) {
  // The object becomes the sole entry of the list, hence /objects/0 in the expected errors.
  const std::string errors = errorsOf(std::string(R"({"objects": [)") + GetParam().object + "]}");
  // An empty string is found in any text, so the cases that should load need an exact comparison.
  if (*GetParam().error == '\0') EXPECT_EQ(errors, "");
  else EXPECT_NE(errors.find(GetParam().error), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Scales, UnplayableScale,
    ::testing::Values(
        ScaleCase{"LevelRootOfZeroScale",
                  R"({"name": "Level_1", "transform": {"scale": [0, 1, 1]}, "components": [{"type": "Level"}]})",
                  "level.json: /objects/0/transform: 'Level_1' has a Level and a scale of (0, 1, 1): it can't be played"},
        ScaleCase{"DrivenMachineOfNegativeScale",
                  R"({"name": "L", "children": [{"name": "Dumper", "transform": {"scale": [1, -1, 1]},
                      "components": [{"type": "VehicleController"}]}]})",
                  "/objects/0/children/0/transform: 'Dumper' has a VehicleController and a scale of (1, -1, 1)"},
        ScaleCase{"MirroredPropIsFine", R"({"name": "Sign", "transform": {"scale": [-1, 1, 1]}})", ""},
        ScaleCase{"SmallMachineIsFine",
                  R"({"name": "Toy", "transform": {"scale": [0.1, 0.1, 0.1]}, "components": [{"type": "VehicleController"}]})",
                  ""}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(UnplayableLevel, AParkingPointWithoutTheReferencesItsKindNeedsIsWarnedOfNamingIt) {
  const std::string warnings = warningsWhenBuilt(R"({"objects": [{"name": "Level", "children": [
      {"name": "Final", "components": [{"type": "ParkingPoint", "fields": {"isfinalparking": true}}]},
      {"name": "Sub", "components": [{"type": "ParkingPoint", "fields": {"isfinalparking": false, "nextLevel": "../Final"}}]},
      {"name": "Good", "components": [{"type": "ParkingPoint", "fields": {"nextLevel": "../Final", "HideCurrentLevel": ".."}}]}]}]})");
  EXPECT_NE(warnings.find("Level/Final: ParkingPoint: a final parking point without gameEvent: the level can never be won"),
            std::string::npos) << warnings;
  // Sub does set nextLevel; lacking HideCurrentLevel alone is enough for the warning.
  EXPECT_NE(warnings.find("Level/Sub: ParkingPoint: a sub-level parking point without nextLevel or HideCurrentLevel"),
            std::string::npos) << warnings;
  EXPECT_EQ(warnings.find("Level/Good"), std::string::npos) << warnings;
}

}  // namespace
