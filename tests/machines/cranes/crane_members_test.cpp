// Each crane member played through its bar from start to task end: the order of the presses, round by
// round, as the member's steps hand the bar its next button; then the level completes 5 s later.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machines/cranes/crane_controller_drop_big_pipe.h"
#include "machines/cranes/crane_controller_drop_pipes.h"
#include "machines/cranes/crane_controller_drop_road_paches.h"
#include "machines/cranes/crane_controller_drop_slab_and_garder.h"
#include "machines/cranes/crane_controller_filling_piller.h"
#include "machines/cranes/crane_controller_filling_under_water_pipes.h"
#include "machines/cranes/crane_controller_pushwith_weight.h"
#include "machines/cranes/crane_rigs.h"
#include "world/drrill_rotate.h"

namespace {

using namespace crane_testing;
using namespace cranes;

// Gives each crane member a rig and plays it to the end of its task. A builder adds the member to
// the fixture, attaches a deck-slider or telescopic rig, and fills in the loads and targets; a
// PlayCase pairs that builder with the expected results. The single test body runs the builder,
// waits for the controls, lets playToTheEnd() do the pressing, and then checks the presses, the
// log, the loads and the journal. Names given to loads here matter, because setDown finds them on
// the site by name.
void bigPipe(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropBigPipe>();
  buildDeckSliderRig(t, *c, 2);
  c->BigEmptyPiller = t.part("PillarShell", t.site, {5, 0, 0});
  t.part("Marker", c->BigEmptyPiller.get());
  c->RodesForEmptyPiller = t.part("PillarRods", t.site, {6, 0, 0});
  c->LoadObject = c->BigEmptyPiller;
}

void roadPatches(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropRoadPaches>();
  buildDeckSliderRig(t, *c, 4);
  // Four patches go with the four rounds expected below, and setDown looks up each of them by the
  // name given here.
  c->RoadPach1 = t.part("Patch1", t.site);
  c->RoadPach2 = t.part("Patch2", t.site);
  c->RoadPach3 = t.part("Patch3", t.site);
  c->RoadPach4 = t.part("Patch4", t.site);
}

void slabAndGirders(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropSlabAndGarder>();
  buildDeckSliderRig(t, *c, 3);
  c->SlabObj = t.part("Slab", t.site);
  c->GarderObjFirst = t.part("Girder1", t.site);
  c->GarderObj2nd = t.part("Girder2", t.site);
}

void fillPillar(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerFillingPiller>();
  buildDeckSliderRig(t, *c, 2);
  SceneObject* tank = t.part("Tank", t.site, {5, 0, 0});
  c->LoadObject = tank;
  // Swivel, extension and nozzle are parented one under the other, so turning the swivel carries
  // the whole pipe and each target is relative to the part above it.
  c->FillingTankPipeRotationObj = t.part("Swivel", tank);
  c->PipeRotation = {0, 90, 0};
  c->FillingTankPipeExtendObj = t.part("Extend", c->FillingTankPipeRotationObj.get());
  c->PipeExtentionPosition = {0, 0, 3};
  c->Nozal = t.part("Nozzle", c->FillingTankPipeExtendObj.get());
  c->NozalPosition = {0, -1, 0};
  c->CurrFillingPipe = t.part("Concrete", t.site);
  // The column starts at a hundredth of its full height, so growing to 0.5 and then to 1 are both
  // real motions rather than ones already at their target.
  c->CurrFillingPipe->transform().setLocalScale({1, 0.01f, 1});
  c->FillPipeFirstScale = {1, 0.5f, 1};
  c->FilledPipeScale = {1, 1, 1};
  c->Partical = t.part("Pour", tank);
  c->Partical->setActive(false);
}

// One member class has two ways of play, and the flag picks one at compile time, which lets each
// instantiation stand in a PlayCase like an ordinary builder.
template <bool Rods>
void dropPipes(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerDropPipes>();
  buildTelescopicRig(t, *c);
  c->Base = t.part("Base", t.craneObject);
  c->BasePosition = {0, 0, 2};
  c->Rodes = t.part("Legs", t.craneObject);
  c->RodesPosition = {0, -1, 0};
  c->LoadObject = t.part("Magnet", t.site, {10, 0, 0});
  // Exactly one of the two modes is on: dropPipes<false> puts pipes, dropPipes<true> puts rods.
  c->PutPipes = !Rods;
  c->PutRodesinPipe = Rods;
}

void fillUnderwater(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerFillingUnderWaterPipes>();
  buildTelescopicRig(t, *c);
  SceneObject* tank = t.part("Tank", t.site, {10, 0, 0});
  c->LoadObject = tank;
  c->HockDownPositionFillingTank = hookUnder(8);
  c->HockUpPositionFillingTank = hookUnder(2);
  c->ExternalPipeForRotation = t.part("Swivel", tank);
  c->FillingTankPipeCurrRotation = {0, 30, 0};
  c->InternalPipeToExtend = t.part("Extend", c->ExternalPipeForRotation.get());
  c->FillingTankPipeCurrExtendPosition = {0, 0, 2};
  // Entry 0 repeats the current targets set above, 30 degrees and 2 units. Each later pipe turns
  // 15 degrees and reaches 0.5 further, up to 75 degrees and 3.5 units, so no two pipes share a
  // target.
  for (int k = 0; k < 4; ++k) {
    c->FillingTanKPipeRotation.push_back({0, 30 + 15 * static_cast<float>(k), 0});
    c->FillingTanKPipeExtendPosition.push_back({0, 0, 2 + 0.5f * static_cast<float>(k)});
  }
  c->Nozal = t.part("Nozzle", c->InternalPipeToExtend.get());
  c->NozalOpenPosition = {0, -0.5f, 0};
  c->Partical = t.part("Pour", c->Nozal.get());
  c->Partical->setActive(false);
  // Each column starts almost flat, so that its fill has a way to go.
  auto column = [&](const char* name) {
    SceneObject* o = t.part(name, t.site);
    o->transform().setLocalScale({1, 0.01f, 1});
    return o;
  };
  c->CurrFillingPipe = column("Concrete1");
  c->FilledPipe2 = column("Concrete2");
  c->FilledPipe3 = column("Concrete3");
  c->FilledPipe4 = column("Concrete4");
  c->FillPipeFirstScale = {1, 0.5f, 1};
  c->FilledPipeScale = {1, 1, 1};
}

// Both modes build the weight and the drilling machine; the flag changes the pressing targets and
// which mode is switched on.
template <bool Drill>
void pushOrDrill(CraneSceneTest& t) {
  auto* c = t.addCrane<CraneControllerPushwithWeight>();
  buildTelescopicRig(t, *c);
  c->WeightObj = t.part("Weight", t.site, {10, 0, 0});
  SceneObject* machine = t.part("DrillMachine", t.site, {11, 0, 0});
  c->DrillMachine = machine;
  c->InternalDrill = t.part("Bit", machine);
  c->InternalDrill->addComponent<world::DrrillRotate>();
  c->DrillRode = t.part("DrillRod", machine);
  c->DrillingPosition = {0, -3, 0};
  c->DrillingScale = {1, 3, 1};
  c->HockDownAtPressing = {0, -5, 0};
  c->CurrRopePressingScale = {1, 5, 1};
  c->DrillClosePosition = {0, 0, 0};
  c->RodeOrignalScale = {1, 1, 1};
  // Each list gets four entries, one for each round. The hook's pressing heights run -5, -5.5, -6
  // and -6.5, the first equal to HockDownAtPressing.
  for (int k = 0; k < 4; ++k) {
    c->HockPressingDownPosition.push_back({0, -5 - 0.5f * static_cast<float>(k), 0});
    c->Holes.emplace_back(t.part("Hole" + std::to_string(k), t.site));
    c->DrillPartical.emplace_back(t.part("Mud" + std::to_string(k), t.site));
  }
  // The weight presses with its own rope and hook targets; the rope's way stays the shorter.
  if (!Drill) {
    c->CurrRopePressingScale = rope(9);
    c->HockDownAtPressing = hookUnder(9);
    // This replaces the staggered heights from the loop above, so the weight presses to the same
    // depth in every round.
    for (auto& h : c->HockPressingDownPosition) h = hookUnder(9);
  }
  c->pushPipesWithWeight = !Drill;
  c->DrillInsidePipe = Drill;
}

struct PlayCase {
  // This becomes part of the test's name, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  std::function<void(CraneSceneTest&)> build;
  const char* presses;  // by round, in the order played
  int unlockedAfter;    // the fill steps hand the bar its next button after clearing it
  std::vector<const char*> setDown;  // loads that end the level on the site, not on the hook
  int adBreaks;                      // round changes that ask the HUD for an ad break (none here: skipped)
};

class CraneOrderOfPlayTest : public CraneSceneTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(CraneOrderOfPlayTest, PlaysItsRoundsInOrderAndCompletesTheLevel) {
  GetParam().build(*this);
  waitForControls();
  EXPECT_EQ(playToTheEnd(), GetParam().presses);
  // The message begins with the member's own type name, so it can only be put together once the
  // builder has added the crane.
  const std::string skipped = std::string(crane->type().name) + ": no GameHudController, the round's ad break is skipped";
  EXPECT_EQ(engine.log().count(skipped), static_cast<size_t>(GetParam().adBreaks));
  // A load still hanging on the hook is not found below the site. An empty list, as for
  // FillingPiller, checks nothing.
  for (const char* load : GetParam().setDown)
    EXPECT_NE(site->find(load), nullptr) << load << " is not back on the site";
  EXPECT_EQ(unlockedButton(), GetParam().unlockedAfter);
  // 4.9 s and then 0.2 s more bracket the five-second delay, which counts from the task's end and
  // not from the last press.
  runFor(4.9);
  EXPECT_TRUE(journal.empty()) << "the level completes 5 s after the task";
  runFor(0.2);
  EXPECT_EQ(journal, (testing_support::Journal{"won:Ping"}));
  // The log is read last, so an error logged while playing or completing the level fails the case
  // too. The ad-break message counted above must therefore stay below the Error level.
  for (const auto& line : engine.log().captured())
    EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

// Rounds appear in the order played, which need not be numeric: the underwater and PushwithWeight
// members begin with Three. The two DropPipes modes differ only in the M that opens round One, and
// the two PushwithWeight modes expect the same presses. Ad breaks do not follow from the number of
// rounds: DropRoadPaches changes rounds three times but expects one.
INSTANTIATE_TEST_SUITE_P(
    CraneMembers, CraneOrderOfPlayTest,
    ::testing::Values(
        PlayCase{"DropBigPipe", bigPipe, "One:MNMBN Two:MBNMBN", -1, {"PillarShell", "PillarRods"}, 0},
        PlayCase{"DropRoadPaches", roadPatches, "One:MBNMBN Two:MBNMBN Three:MBNMBN Four:MBNMBN", -1,
                 {"Patch1", "Patch2", "Patch3", "Patch4"}, 1},
        PlayCase{"DropSlabAndGarder", slabAndGirders, "One:MBNMBN Two:MBNMBN Three:MBNMBN", -1,
                 {"Slab", "Girder1", "Girder2"}, 1},
        PlayCase{"FillingPiller", fillPillar, "One:MNMBV", 2, {}, 0},
        PlayCase{"DropPipes", dropPipes<false>, "One:MNBNBNVCBCV Two:NBNVCBCV Three:NBNVCBCV Four:NBNVCB", -1,
                 {"Pipe1", "Pipe2", "Pipe3", "Pipe4"}, 1},
        PlayCase{"DropPipesRods", dropPipes<true>, "One:NBNBNVCBCV Two:NBNVCBCV Three:NBNVCBCV Four:NBNVCB", -1,
                 {"Pipe1", "Pipe2", "Pipe3", "Pipe4"}, 1},
        PlayCase{"FillingUnderWaterPipes", fillUnderwater, "Three:MNMVNVBC One:BC Two:BC Four:BC", 2, {"Tank"}, 1},
        PlayCase{"PushwithWeight", pushOrDrill<false>, "Three:MNMBVNC One:NC Two:NC Four:N", -1,
                 {"Pipe1", "Pipe2", "Pipe3", "Pipe4"}, 0},
        PlayCase{"DrillInsidePipe", pushOrDrill<true>, "Three:MNMBVNC One:NC Two:NC Four:N", -1,
                 {"Pipe1", "Pipe2", "Pipe3", "Pipe4"}, 0}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

}  // namespace
