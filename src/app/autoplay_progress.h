// How far a level has got, as a person watching it could tell: the rings and parking markers ("checkpoint"
// and "parking" tags) it holds, and which of them have been reached. A ring disappears once driven through;
// a parking marker, or a task's spot, disappears with its sub-level when the next one takes over. So a
// marker that was shown and is no longer (hidden or destroyed) counts as done, and the share done is the
// done markers over every marker the level has held, shown or not. The share never goes back (a level
// that makes markers as it goes adds to the whole), and a won level is done.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/engine/engine.h"

namespace app {

class LevelProgress {
 public:
  // Looks at the scene as it is now; called every frame, so no marker is shown and hidden unseen. The
  // markers are followed by reference; the scene is searched for new ones every few frames only, since a
  // level makes its markers when it starts and a full walk every frame costs more than the frame's game.
  void observe(platform::Engine& engine);
  // The level is won: everything is done.
  void complete() { completed_ = true; }
  // 0..1.
  double share() const;

 private:
  enum class State : uint8_t { NotYetShown, Shown, Done, Dropped };
  struct Marker {
    platform::Ref<platform::SceneObject> object;
    State state = State::NotYetShown;
  };
  void findNew(platform::SceneObject& obj);

  static constexpr int kFramesBetweenSearches = 25;

  std::vector<Marker> markers_;
  std::unordered_set<uint64_t> known_;  // instance ids of every marker found
  int framesToSearch_ = 0;
  int done_ = 0;
  int dropped_ = 0;   // destroyed before they were ever shown: never part of what the player did
  double shown_ = 0;  // the largest share reported, so the bar never shrinks
  bool completed_ = false;
};

}  // namespace app
