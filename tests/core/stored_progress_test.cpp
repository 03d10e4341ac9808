// Progress read back from a store that holds values no build of the game writes: each bounded key reads
// as the nearest value the game could have stored, so a level index, an unlock count or a coin count at
// the edge of an int reaches no screen or sum.
#include <gtest/gtest.h>

#include <climits>

#include "core/progress_keys.h"
#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"

namespace {

struct StoredCase {
  const char* name;
  const char* key;
  int stored;
  int read;
};

class StoredProgress : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredProgress, ReadsAsAValueTheGameWrites) {
  const StoredCase& c = GetParam();
  platform::Engine engine;
  platform::prefs().setInt(c.key, c.stored);
  EXPECT_EQ(core::storedProgress(c.key), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredProgress,
    ::testing::Values(
        // Sound values read as stored.
        StoredCase{"ModeTransport", "SelectedMode", 4, 4},
        StoredCase{"CurrentLevelLast", "CurrentLevel", 10, 10},
        StoredCase{"RoadAllOpen", "LevelLock", 11, 11},
        StoredCase{"ParkingJamLast", "Level", 29, 29},
        StoredCase{"Coins", "TotalCoins", 123456, 123456},
        // Hostile ones read as the nearest sound one.
        StoredCase{"ModeBeyondTheLast", "SelectedMode", 7, 4},
        StoredCase{"ModeNegative", "SelectedMode", -1, 0},
        StoredCase{"CurrentLevelAtTheTopOfAnInt", "CurrentLevel", INT_MAX, 10},
        StoredCase{"CurrentLevelNegative", "CurrentLevel", INT_MIN, 0},
        StoredCase{"RoadLockAtTheTopOfAnInt", "LevelLock", INT_MAX, 11},
        StoredCase{"BridgeLockNegative", "Mode2LevelLock", INT_MIN, 0},
        StoredCase{"TransportLockBeyondItsLevels", "Mode4LevelLock", 12, 11},
        StoredCase{"BridgeLastPlayedBeyondItsLevels", "LastPlayedMode2", INT_MAX, 10},
        StoredCase{"ParkingJamBeyondItsLevels", "Level", 30, 29},
        StoredCase{"CoinsAtTheTopOfAnInt", "TotalCoins", INT_MAX, 100'000'000},
        StoredCase{"CoinsNegative", "TotalCoins", -5, 0},
        StoredCase{"CashAtTheTopOfAnInt", "Cash", INT_MAX, 100'000'000},
        StoredCase{"TotalCashNegative", "TotalCash", INT_MIN, 0},
        // Keys without a range: any int is one the game acts on soundly.
        StoredCase{"GraphicsUnbounded", "Graphics", INT_MAX, INT_MAX},
        StoredCase{"FlagUnbounded", "Mode2Unlocked", -3, -3}),
    [](const auto& info) { return info.param.name; });

TEST(StoredProgressAbsent, ReadsAsZero) {
  platform::Engine engine;
  EXPECT_EQ(core::storedProgress("CurrentLevel"), 0);
  EXPECT_EQ(core::storedProgress("TotalCoins"), 0);
}

}  // namespace
