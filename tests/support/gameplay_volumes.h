// The gameplay sound's volumes as the game's design gives them, for the tests of everything that ducks
// it: in play, and lowered under a voice or during the ad break between sub-levels.
#pragma once

namespace testing_support {
inline constexpr float kGameplayVolume = 0.7f;
inline constexpr float kDuckedVolume = 0.1f;
}  // namespace testing_support
