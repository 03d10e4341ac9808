// The executable's exit status, the same for every command.
#pragma once

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the game failed or timed out
inline constexpr int kExitUsage = 2;   // bad usage or bad input

}  // namespace app
