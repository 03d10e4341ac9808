/*
 * Maps a stored game mode number to its unlock key and its level path prefix.
 */
#include "core/progress_keys.h"

namespace core {

const char* unlockKeyForMode(int mode) {
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Road: return keys::LevelLock;
    case GameMode::Bridge: return keys::Mode2LevelLock;
    case GameMode::Transport: return keys::Mode4LevelLock;
    // ParkingJam (2) and unlisted numbers such as 3 end here, so test for null before using the
    // key.
    default: return nullptr;
  }
}

const char* levelPathPrefixForMode(int mode) {
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Road: return "Levels/Level_";
    case GameMode::Bridge: return "Levels/Mode2Level";
    case GameMode::Transport: return "Levels/TransportMode/T_Level_";
    default: return "";
  }
}

}  // namespace core
