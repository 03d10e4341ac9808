// The modes of the game, one row each: everything the flow around a level needs to know about a mode (the
// scene it is played in, where its level templates are, its unlock count and pay, how many levels it has,
// which key holds the level to play, and the names of its analytics events). The HUD, the progress keys,
// the level run, the campaign and the command line all read this table; adding a mode is one row here and
// its content.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/progress_keys.h"

namespace core {

// Names of the level events a mode's controller sends, with "{m}" standing for the mode number and "{l}" for the level index,
// both in decimal. Empty: the mode sends no such event.
struct ModeEvents {
  std::string_view levelStart;
  std::string_view levelWon;
  std::string_view levelFailed;
  std::string_view nextLevel;
  std::string_view paused;
  std::string_view resumed;
  std::string_view restarted;
};

struct ModeInfo {
  GameMode mode;                     // the value of "SelectedMode"
  std::string_view name;             // for messages: "road", "parking jam"
  std::string_view gameplayScene;    // the scene the mode's levels are played in
  std::string_view levelPathPrefix;  // + (level index + 1) is a level's template; empty: the scene builds its levels
  const char* unlockKey;             // how many levels are open; null: every level is
  int rewardBase;                    // a win pays this times the unlock count; 0: the mode pays no such reward
  int levelCount;                    // levels 0 to levelCount - 1
  const char* levelKey;              // the key that holds the level to play
  bool portrait;                     // the mode is played on a portrait screen
  ModeEvents events;
};

// The events of the gameplay HUD, the controller of the three construction modes. It sends them whatever
// the stored mode: the number is part of the name.
inline constexpr ModeEvents kLevelHudEvents{
    .levelStart = "Level_Start_Mode_{m}_Level_{l}",
    .levelWon = "Mode_{m}_Level_{l}_Completed_Success",
    .levelFailed = "Mode_{m}_Level_{l}_Completed_Failed",
    .nextLevel = "NEXT_Mode_{m}_Level_{l}",
    .paused = "Game_Paused_Mode_{m}_Level_{l}",
    .resumed = {},
    .restarted = {},
};

// Every mode, in the order the main menu offers them (and a campaign plays them). 3 is never a mode.
std::span<const ModeInfo> gameModes();

// The row of a mode number; null for a number that is no mode.
const ModeInfo* findMode(int mode);

// The template path of a level (0-based index) of a mode; empty when the mode's levels are no templates.
std::string levelTemplatePath(const ModeInfo& mode, int level);

// An event name of `ModeEvents` with the mode and level filled in.
std::string eventName(std::string_view pattern, int mode, int level);

// "0 (road), 1 (bridge), 2 (parking jam) and 4 (transport)", for help texts and messages.
std::string modeListText();

}  // namespace core
