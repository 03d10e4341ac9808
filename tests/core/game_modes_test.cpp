// The table of modes against the facts each mode is given: its scene, its level templates, its unlock
// count and pay, its levels and its analytics names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_modes.h"

using namespace core;

namespace {

// Holds the expected facts of each game mode as literals and compares the mode table with them. A
// ModeCase is one mode's row, which the parameterised test looks up by number and checks field by
// field, including the level paths and event names built from it. Separate tests then cover what
// no single row shows: which mode numbers exist, the events that only one mode names, and the text
// listing the modes.
struct ModeCase {
  const char* label;
  int number;
  const char* scene;
  const char* firstLevelPath;  // level index 0
  const char* lastLevelPath;   // the last level index
  const char* unlockKey;       // null: none
  int rewardBase;
  int levels;
  const char* levelKey;
  bool portrait;
  // Events at level index 3.
  const char* startEvent;
  const char* wonEvent;
  const char* failedEvent;
  const char* nextEvent;
  const char* pausedEvent;
};

class ModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTable, RowHoldsTheModesFacts) {
  const ModeCase& c = GetParam();
  const ModeInfo* mode = findMode(c.number);
  // Stops the test here if the number is unknown, since the checks below all read through the
  // pointer.
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(static_cast<int>(mode->mode), c.number);
  EXPECT_EQ(mode->gameplayScene, c.scene);
  EXPECT_EQ(levelTemplatePath(*mode, 0), c.firstLevelPath);
  // Levels count from 0 and template names from 1, so with 11 levels the last index is 10 and the
  // path ends in 11. The parking jam has no templates and gives an empty path at both ends.
  EXPECT_EQ(levelTemplatePath(*mode, c.levels - 1), c.lastLevelPath);
  if (c.unlockKey) {
    ASSERT_NE(mode->unlockKey, nullptr);
    EXPECT_STREQ(mode->unlockKey, c.unlockKey);
  } else {
    EXPECT_EQ(mode->unlockKey, nullptr);
  }
  EXPECT_EQ(mode->rewardBase, c.rewardBase);
  EXPECT_EQ(mode->levelCount, c.levels);
  EXPECT_STREQ(mode->levelKey, c.levelKey);
  EXPECT_EQ(mode->portrait, c.portrait);
  // The same call serves both styles of name: for road the mode and the level are filled in,
  // "Level_Start_Mode_0_Level_3", while the jam's name takes the level alone,
  // "GamePlay_Start_JamMode_3". The jam has no name for a failed level, and its empty pattern
  // gives an empty string.
  EXPECT_EQ(eventName(mode->events.levelStart, c.number, 3), c.startEvent);
  EXPECT_EQ(eventName(mode->events.levelWon, c.number, 3), c.wonEvent);
  EXPECT_EQ(eventName(mode->events.levelFailed, c.number, 3), c.failedEvent);
  EXPECT_EQ(eventName(mode->events.nextLevel, c.number, 3), c.nextEvent);
  EXPECT_EQ(eventName(mode->events.paused, c.number, 3), c.pausedEvent);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTable,
    ::testing::Values(
        ModeCase{"road", 0, "city__", "Levels/Level_1", "Levels/Level_11", "LevelLock", 500, 11, "CurrentLevel", false,
                 "Level_Start_Mode_0_Level_3", "Mode_0_Level_3_Completed_Success",
                 "Mode_0_Level_3_Completed_Failed", "NEXT_Mode_0_Level_3", "Game_Paused_Mode_0_Level_3"},
        ModeCase{"bridge", 1, "city__", "Levels/Mode2Level1", "Levels/Mode2Level11", "Mode2LevelLock", 450, 11,
                 "CurrentLevel", false, "Level_Start_Mode_1_Level_3", "Mode_1_Level_3_Completed_Success",
                 "Mode_1_Level_3_Completed_Failed", "NEXT_Mode_1_Level_3", "Game_Paused_Mode_1_Level_3"},
        ModeCase{"parking_jam", 2, "Game", "", "", nullptr, 0, 30, "Level", true, "GamePlay_Start_JamMode_3",
                 "SuccessGame_JamMode_3", "", "NextGame_JamMode_3", "PauseGame_JamMode_3"},
        ModeCase{"transport", 4, "city_TransportMode", "Levels/TransportMode/T_Level_1",
                 "Levels/TransportMode/T_Level_11", "Mode4LevelLock", 300, 11, "CurrentLevel", false,
                 "Level_Start_Mode_4_Level_3", "Mode_4_Level_3_Completed_Success",
                 "Mode_4_Level_3_Completed_Failed", "NEXT_Mode_4_Level_3", "Game_Paused_Mode_4_Level_3"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ModeList, HoldsTheFourModesAndNoOther) {
  std::set<int> numbers;
  for (const ModeInfo& mode : gameModes()) numbers.insert(static_cast<int>(mode.mode));
  EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 4}));
  // The set above swallows duplicates, so a repeated mode shows only in the size of the table.
  EXPECT_EQ(gameModes().size(), 4u) << "a mode listed twice";
  // 3 is the gap between the jam and transport, so a lookup by position instead of by number would
  // fail here; -1 and 5 lie just outside the range.
  for (const int notAMode : {3, -1, 5})
    EXPECT_EQ(findMode(notAMode), nullptr) << notAMode;
}

TEST(ModeList, TheJamAloneNamesItsResumeAndRestart) {
  const ModeEvents& jam = findMode(2)->events;
  // 29 is the last index of the jam's 30 levels and 0 the first. The level goes into the name as
  // it is, without adding one as the template paths do.
  EXPECT_EQ(eventName(jam.resumed, 2, 29), "ResumeGame_JamMode_29");
  EXPECT_EQ(eventName(jam.restarted, 2, 0), "RestartGame_JamMode_0");
  // The HUD logs a resume and a restart but sends no event for them.
  EXPECT_TRUE(findMode(0)->events.resumed.empty());
  EXPECT_TRUE(findMode(0)->events.restarted.empty());
}

TEST(ModeList, ListsTheModesByNumberForMessages) {
  EXPECT_EQ(modeListText(), "0 (road), 1 (bridge), 2 (parking jam) and 4 (transport)");
}

}  // namespace
