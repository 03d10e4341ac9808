// Time facts as the game reads them.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// Simulated frames add up in floating point; a due time this close counts as reached, so 2 s at 1/60 s
// is 120 frames and not 121. Scheduled calls, routine waits and tweens all count by it.
inline constexpr double kTimeTolerance = 1e-5;

struct Time {
  static constexpr float kFixedStep = 0.02f;
  // Frames never advance by more than this on the real clock, so a stall makes no burst of steps.
  static constexpr double kMaxFrame = 1.0 / 3.0;

  float deltaTime = 0;          // scaled; 0.02 inside physics steps and contact hooks
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;              // scaled game time since start
  double unscaledTime = 0;      // real time since start
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace platform
