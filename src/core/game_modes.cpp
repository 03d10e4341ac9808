/*
 * Keeps the table of game modes and answers questions about it. A mode number is turned into a row
 * by findMode, and that row then supplies the inputs for levelTemplatePath and for eventName,
 * which fills placeholders in an event pattern. The table is constant, so row pointers and the
 * span stay valid for the whole run and can be kept by callers.
 */
#include "core/game_modes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace core {

namespace {

// The parking jam's handler names its events after the mode, not after the HUD's pattern.
constexpr ModeEvents kParkingJamEvents{
    .levelStart = "GamePlay_Start_JamMode_{l}",
    .levelWon = "SuccessGame_JamMode_{l}",
    .levelFailed = {},
    .nextLevel = "NextGame_JamMode_{l}",
    .paused = "PauseGame_JamMode_{l}",
    .resumed = "ResumeGame_JamMode_{l}",
    .restarted = "RestartGame_JamMode_{l}",
};

// Row order is not numeric order: transport (4) stands before parking jam (2). A mode number
// therefore can't be used as an index, so look rows up with findMode.
constexpr std::array kModes{
    ModeInfo{GameMode::Road, "road", "city__", "Levels/Level_", keys::LevelLock, 500, kLevelsPerMode,
             keys::CurrentLevel, false, kLevelHudEvents},
    ModeInfo{GameMode::Bridge, "bridge", "city__", "Levels/Mode2Level", keys::Mode2LevelLock, 450, kLevelsPerMode,
             keys::CurrentLevel, false, kLevelHudEvents},
    ModeInfo{GameMode::Transport, "transport", "city_TransportMode", "Levels/TransportMode/T_Level_",
             keys::Mode4LevelLock, 300, kLevelsPerMode, keys::CurrentLevel, false, kLevelHudEvents},
    ModeInfo{GameMode::ParkingJam, "parking jam", "Game", {}, nullptr, 0, 30, keys::Level, true, kParkingJamEvents},
};

// The search resumes after the inserted text, so a replacement is not scanned again. `what` must
// not be empty, since an empty match would be found forever.
void replaceAll(std::string& text, std::string_view what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::span<const ModeInfo> gameModes() { return kModes; }

const ModeInfo* findMode(int mode) {
  for (const ModeInfo& row : kModes)
    if (static_cast<int>(row.mode) == mode) return &row;
  return nullptr;
}

// Level indexes start at 0 but template names at 1: index 0 of the bridge mode gives
// "Levels/Mode2Level1".
std::string levelTemplatePath(const ModeInfo& mode, int level) {
  if (mode.levelPathPrefix.empty()) return {};
  return std::string(mode.levelPathPrefix) + std::to_string(level + 1);
}

// Pattern "NEXT_Mode_{m}_Level_{l}" with mode 1 and level 4 gives "NEXT_Mode_1_Level_4". An empty
// pattern gives an empty name.
std::string eventName(std::string_view pattern, int mode, int level) {
  std::string name(pattern);
  replaceAll(name, "{m}", std::to_string(mode));
  replaceAll(name, "{l}", std::to_string(level));
  return name;
}

std::string modeListText() {
  std::vector<const ModeInfo*> byNumber;
  for (const ModeInfo& row : kModes) byNumber.push_back(&row);
  std::sort(byNumber.begin(), byNumber.end(), [](auto* a, auto* b) { return a->mode < b->mode; });
  std::string text;
  for (size_t i = 0; i < byNumber.size(); ++i) {
    // With four rows, the second and third get ", " before them and the last gets " and ".
    if (i > 0) text += i + 1 == byNumber.size() ? " and " : ", ";
    text += std::to_string(static_cast<int>(byNumber[i]->mode)) + " (" + std::string(byNumber[i]->name) + ")";
  }
  return text;
}

}  // namespace core
