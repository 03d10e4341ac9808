#include "core/progress_keys.h"

#include <algorithm>
#include <cstring>

#include "core/game_modes.h"
#include "platform/store/kv_store.h"

namespace core {

namespace {

// Every bounded key starts at 0.
struct Range {
  int low = 0;
  int high = 0;
};

bool isKey(const char* key, const char* name) { return name && std::strcmp(key, name) == 0; }

// The values the game writes to `key`, from the mode table: every mode that keeps its level in the key or
// counts its open levels there widens the range. False for a key the game puts no bound on.
bool rangeOf(const char* key, Range& range) {
  if (isKey(key, keys::TotalCoins) || isKey(key, keys::TotalCash) || isKey(key, keys::Cash)) {
    range = {0, kMostCoins};
    return true;
  }
  bool found = false;
  auto widen = [&](int high) {
    range = {0, found ? std::max(range.high, high) : high};
    found = true;
  };
  for (const ModeInfo& mode : gameModes()) {
    if (isKey(key, keys::SelectedMode)) widen(static_cast<int>(mode.mode));
    if (isKey(key, mode.levelKey)) widen(mode.levelCount - 1);
    if (isKey(key, mode.unlockKey)) widen(mode.levelCount);
    // The bridge's last played level is one of its levels.
    if (mode.mode == GameMode::Bridge && isKey(key, keys::LastPlayedMode2)) widen(mode.levelCount - 1);
  }
  return found;
}

}  // namespace

int storedProgress(const char* key) {
  const int value = platform::prefs().getInt(key);
  Range range;
  return rangeOf(key, range) ? std::clamp(value, range.low, range.high) : value;
}

}  // namespace core
