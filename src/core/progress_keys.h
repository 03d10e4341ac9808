// The keys of the progress store, in one place: every screen and machine reads and writes progress by
// these names. Absent int keys read as 0; the game never stores strings.
#pragma once

namespace core {

// Values of "SelectedMode". 3 is never stored.
enum class GameMode : int {
  Road = 0,
  Bridge = 1,
  ParkingJam = 2,
  Transport = 4,
};

inline constexpr int kLevelsPerMode = 11;  // road, bridge and transport: indices 0 to 10 (game_modes.h has the rest)

namespace keys {
// Game flow
inline constexpr const char* SelectedMode = "SelectedMode";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* LevelLock = "LevelLock";
inline constexpr const char* Mode2LevelLock = "Mode2LevelLock";
inline constexpr const char* Mode4LevelLock = "Mode4LevelLock";
inline constexpr const char* TotalCoins = "TotalCoins";
inline constexpr const char* Mode2Unlocked = "Mode2Unlocked";
inline constexpr const char* Mode3Unlocked = "Mode3Unlocked";
inline constexpr const char* LastPlayedMode2 = "LastPlayedMode2";
inline constexpr const char* Level = "Level";  // parking-jam level index
// Ad placements and device tuning
inline constexpr const char* TotalCash = "TotalCash";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Showing2XRewarded = "Showing2XRewarded";
inline constexpr const char* Graphics = "Graphics";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* AvgFPS = "AvgFPS";  // the one float key
inline constexpr const char* GDPRConsentAd = "GDPRConsentAd";
inline constexpr const char* ImageName = "ImageName";
// The settings panel: 1 when the player turned the sound off; the picture quality chosen, 0 Low to 3
// Ultra, -1 (or absent) for the game's own tuning
inline constexpr const char* SoundOff = "SoundOff";
inline constexpr const char* QualityChoice = "QualityChoice";
}  // namespace keys

// Coins and cash never read above this, so the next reward added to a count still fits an int.
inline constexpr int kMostCoins = 100'000'000;

// An int progress key as the game may act on it: the stored value held to the values the game itself
// writes there (a mode number 0 to 4, a level index of the modes that use the key, a count of open levels
// up to the mode's level count, coins from 0 to kMostCoins). A store file edited by hand, left by another
// build or damaged may hold any int, and one at the top of an int overflows the next "+ 1" or reward.
// Keys without such a range read as stored, absent ones as 0.
int storedProgress(const char* key);

}  // namespace core
