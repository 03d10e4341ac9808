// Each crane member played through its bar from start to task end: the order of the presses, round by
// round, as the member's steps hand the bar its next button; then the level completes 5 s later.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machines/cranes/crane_members.h"

namespace {

using namespace crane_testing;
using namespace cranes;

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
