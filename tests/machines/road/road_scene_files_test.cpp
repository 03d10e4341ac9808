// The road machines as scene files set them up: every field by its name, the references a scene must
// give each component, and a paver whose completion list comes from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machines/road/machine_scene.h"

using namespace platform;

namespace {

// Checks the road components against scene data in two ways. One test loads a fixture file and
// moves its paver over the tiles until the completion list from the file has run. The others build
// a one-object scene as text for a given component type, read it with all fields left out, and
// compare the reported errors with the references that type requires. The parameter table holds
// the types with required references, and the last test covers types that must load without any.
class RoadSceneFilesTest : public road_testing::ContentSceneTest {
 protected:
  // Reads a scene holding one object with a bare component of the type; the errors it reports.
  std::vector<std::string> readBare(const std::string& type) {
    // The type is pasted into the JSON unescaped, so it must be a plain name. No field is written,
    // which leaves all of the component's references empty.
    const std::string text =
        R"({"objects": [{"name": "Machine", "components": [{"type": ")" + type + R"("}]}]})";
    std::vector<std::string> errors;
    const bool read = static_cast<bool>(scenefile::readScene(engine, text, "machine.json", errors));
    // The reader's result and its error list must agree: failing without an error, or succeeding
    // with one, is itself a failure.
    EXPECT_EQ(read, errors.empty()) << type;
    return errors;
  }
};

TEST_F(RoadSceneFilesTest, PaverFromASceneFileCarpetsTheStripAndRunsItsCompletionList) {
  load("tile_machines.json");
  SceneObject* paver = engine.findObject("Paver");
  SceneObject* hopper = engine.findObject("Hopper");
  ASSERT_TRUE(paver && hopper);
  // The paver is set down at z = 0 and z = 2 instead of being driven, with 0.02 seconds at each
  // stop for the contact to register. Two tiles must not yet complete the limit of 2.
  for (float z : {0.0f, 2.0f}) {
    paver->transform().setPosition({0, 0, z});
    engine.tickFor(0.02);
  }
  // findObject sees active objects only, so null here means that the object is still hidden, and
  // non-null after the third stop means that the list has shown it.
  EXPECT_EQ(engine.findObject("Carpeted"), nullptr);
  paver->transform().setPosition({0, 0, 4});
  engine.tickFor(0.02);
  EXPECT_NE(engine.findObject("Carpeted"), nullptr) << "the third tile completes a limit of 2";
  EXPECT_FLOAT_EQ(hopper->transform().localScale().y, 0.5f);
  EXPECT_TRUE(engine.log().contains("level is completed+==2"));
}

struct RequiredCase {
  const char* type;
  std::vector<std::string> required;  // every other reference may be left out, and a list may stay empty
};

// Takes one table row per test, so a failure names the component type concerned.
class RequiredReferencesTest : public RoadSceneFilesTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredReferencesTest, SceneLeavingThemEmptyIsRefusedNamingEachAndNoOther) {
  const RequiredCase& c = GetParam();
  const std::vector<std::string> errors = readBare(c.type);
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  // The equal count is what rules out extra errors, while the loop below finds each expected name.
  // RollerController, for example, must give two errors, one naming backRoller and one naming
  // frontRoller.
  EXPECT_EQ(errors.size(), c.required.size()) << all;
  // The name is searched for with its quotes, so an error about 'progressBar' does not pass for
  // one about 'progress'.
  for (const std::string& field : c.required)
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& e) { return e.find("'" + field + "'") != std::string::npos; }))
        << c.type << " must refuse an empty " << field << "\n" << all;
}

// The type doubles as the test name, so it may appear in one row only; gtest rejects duplicate
// names.
INSTANTIATE_TEST_SUITE_P(
    Components, RequiredReferencesTest,
    ::testing::Values(
        RequiredCase{"LevelerController", {"leveler"}},
        RequiredCase{"RollerController", {"backRoller", "frontRoller"}},
        RequiredCase{"TracktorFrontSensor", {"progress", "frontMaterial", "secondFrontMaterial", "frontMain"}},
        RequiredCase{"CarpatedRoadMachineHandler", {"asphalt"}},
        RequiredCase{"WaterTankFilling", {"TankLid", "waterEffect"}},
        RequiredCase{"WaterTankController",
                     {"midpipeLeft", "midpipeRight", "mainPipeLeft", "mainPipeRight", "progressBar"}},
        RequiredCase{"AnimationHandler", {"tankController"}},
        RequiredCase{"AsphaltUnloader",
                     {"basePipe", "upperPipe", "asphaltFiller", "asphaltUnloader", "asphaltEffect", "levelCompleted",
                      "AsphaltUnloaderControlls", "DisableAllControls"}},
        RequiredCase{"DumperController",
                     {"LoadOut", "dustParticles", "dumpercontrolls", "CarControll"}},
        RequiredCase{"DumperControllerTransportMode",
                     {"LoadOut", "dustParticles", "dumpercontrolls", "CarControll"}},
        RequiredCase{"EventSequencerTransprotMode",
                     {"FullBodyClock", "DigIn", "BucketIn", "BucketOut", "unloadobject", "BucketSand", "excavator",
                      "DisableAllControls", "levelCompleted", "progressBar", "truckSand", "KachraDehri",
                      "FinishMoving"}},
        RequiredCase{"RollerSensorTransport", {"InnerCam", "SuccessEvent"}},
        RequiredCase{"Dumperbtntween", {"fillImage"}},
        RequiredCase{"StoneVehicle", {"filler", "particleEffect"}},
        RequiredCase{"MixerVehicle", {"filler", "particleEffect", "innerCam", "gameEvent"}}),
    [](const auto& info) { return std::string(info.param.type); });

// The counterpart of the table above. If one of these types gains a required reference, this test
// fails and the type belongs in the table instead.
TEST_F(RoadSceneFilesTest, ComponentsWithoutRequiredReferencesLoadBare) {
  for (const char* type :
       {"WaterSpraeSensor", "NewRollerSensor", "RollerSensor", "DirtRoadHandler", "disableanimfillingbtn"}) {
    const std::vector<std::string> errors = readBare(type);
    EXPECT_TRUE(errors.empty()) << type << ": " << (errors.empty() ? "" : errors.front());
  }
}

}  // namespace
