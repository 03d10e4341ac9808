// How far a level has got, as a person watching it could tell: the rings and parking markers ("checkpoint"
// and "parking" tags) it holds, and which of them have been reached. A ring disappears once driven through;
// a parking marker, or a task's spot, disappears with its sub-level when the next one takes over. So a
// marker that was shown and is no longer (hidden or destroyed) counts as done, and the share done is the
// done markers over every marker the level has held, shown or not. The share never goes back (a level
// that makes markers as it goes adds to the whole), and a won level is done.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/engine/engine.h"

namespace app {

class LevelProgress {
 public:
  // Looks at the scene as it is now; called every frame, so no marker is shown and hidden unseen.
  void observe(platform::Engine& engine);
  // The level is won: everything is done.
  void complete() { completed_ = true; }
  // 0..1.
  double share() const;

 private:
  enum class State : uint8_t { NotYetShown, Shown, Done };
  std::unordered_map<uint64_t, State> markers_;  // by instance id
  int done_ = 0;
  double shown_ = 0;  // the largest share reported, so the bar never shrinks
  bool completed_ = false;
};

}  // namespace app
