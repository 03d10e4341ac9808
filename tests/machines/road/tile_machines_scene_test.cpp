// The leveler, the roller and the tile sensors as scene files set them up: every field by its name,
// the references a scene must give, and a paver whose completion list comes from the file.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/scenefile/content_loader.h"

using namespace platform;

namespace {

// Loads road machines from scene text through the game's own type registry and content loader, so
// that field names and required references are checked as a scene file uses them. One test plays a
// loaded paver over its tiles; the others read one-component scenes and look at the errors.
class TileMachinesSceneTest : public ::testing::Test {
 protected:
  Engine engine;

  // Types are registered before any scene is read, because a scene names its components by type
  // and the loader has to find them in the registry.
  void SetUp() override {
    registerPlatformTypes(engine.registry());
    core::registerGameTypes(engine.registry());
    scenefile::installContentLoader(engine, ROADCREW_SOURCE_DIR "/content");
  }
};

TEST_F(TileMachinesSceneTest, PaverFromASceneFileCarpetsTheStripAndRunsItsCompletionList) {
  ASSERT_TRUE(engine.loadSceneNow(ROADCREW_SOURCE_DIR "/tests/fixtures/machines/road/tile_machines.json"))
      << engine.log().captured().back().text;
  SceneObject* paver = engine.findObject("Paver");
  SceneObject* hopper = engine.findObject("Hopper");
  ASSERT_TRUE(paver && hopper);
  // The first two tiles use up the limit of 2. Completion waits for the next one at z = 4, so the
  // object that the list reveals must not be found yet.
  for (float z : {0.0f, 2.0f}) {
    paver->transform().setPosition({0, 0, z});
    engine.tickFor(0.02);
  }
  EXPECT_EQ(engine.findObject("Carpeted"), nullptr);
  paver->transform().setPosition({0, 0, 4});
  engine.tickFor(0.02);
  EXPECT_NE(engine.findObject("Carpeted"), nullptr) << "the third tile completes a limit of 2";
  // Two counted tiles have brought the hopper to this height; the completing tile does not lower
  // it further.
  EXPECT_FLOAT_EQ(hopper->transform().localScale().y, 0.5f);
  EXPECT_TRUE(engine.log().contains("level is completed+==2"));
}

struct RequiredCase {
  const char* type;
  std::vector<std::string> required;
};

class RequiredReferencesTest : public TileMachinesSceneTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredReferencesTest, SceneLeavingThemEmptyIsRefusedNamingEach) {
  const RequiredCase& c = GetParam();
  // The smallest scene that holds the component: one object and a type name, with every field left
  // out.
  const std::string text =
      std::string(R"({"objects": [{"name": "Machine", "components": [{"type": ")") + c.type + R"("}]}]})";
  std::vector<std::string> errors;
  EXPECT_FALSE(scenefile::readScene(engine, text, "machine.json", errors));
  // One error per required field and no others, so making another reference required fails here
  // until the case lists it.
  EXPECT_EQ(errors.size(), c.required.size());
  // The name is searched for with its quotes, so a longer field name that contains it does not
  // count as a match.
  for (const std::string& field : c.required)
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find("'" + field + "'") != std::string::npos; }))
        << c.type << " must refuse an empty " << field;
}

INSTANTIATE_TEST_SUITE_P(
    Components, RequiredReferencesTest,
    ::testing::Values(RequiredCase{"LevelerController", {"leveler"}},
                      RequiredCase{"RollerController", {"backRoller", "frontRoller"}},
                      RequiredCase{"TracktorFrontSensor", {"progress", "frontMaterial", "secondFrontMaterial", "frontMain"}},
                      RequiredCase{"CarpatedRoadMachineHandler", {"asphalt"}}),
    [](const auto& info) { return std::string(info.param.type); });

// The counterpart of the refusal test: each of these types must load with nothing but its type
// name. The error list is new for each type, so one failure does not spill into the next.
TEST_F(TileMachinesSceneTest, ComponentsWithoutRequiredReferencesLoadBare) {
  for (const char* type : {"WaterSpraeSensor", "NewRollerSensor", "RollerSensor", "DirtRoadHandler"}) {
    const std::string text =
        std::string(R"({"objects": [{"name": "Machine", "components": [{"type": ")") + type + R"("}]}]})";
    std::vector<std::string> errors;
    EXPECT_TRUE(scenefile::readScene(engine, text, "machine.json", errors)) << type;
    EXPECT_TRUE(errors.empty()) << type << ": " << (errors.empty() ? "" : errors.front());
  }
}

}  // namespace
