// A screen-transition effect played on an object (a gate closing in, a wipe). Visual only: it records
// what played and when, and the client draws it from that.
#pragma once

#include "platform/engine/engine.h"

namespace platform {

class ScreenTransition : public Component {
  ROADCREW_TYPE(ScreenTransition)
 public:
  enum class Direction { None, In, Out };

  float duration = 1;  // seconds of real time

  static void reflect(TypeBuilder<ScreenTransition>& t);

  void playIn() { play(Direction::In); }
  void playOut() { play(Direction::Out); }
  void play(Direction d);

  Direction lastDirection() const { return last_; }
  int timesPlayed() const { return played_; }
  bool isPlaying() const;
  // 0 at the start of the last play, 1 once it is over.
  float progress() const;

 private:
  Direction last_ = Direction::None;
  int played_ = 0;
  double startedAt_ = 0;
};

// Plays the transition on `obj`, giving it the component first when it has none. Null-safe.
ScreenTransition* playScreenTransition(SceneObject* obj, ScreenTransition::Direction d);

}  // namespace platform
