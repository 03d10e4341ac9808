/*
 * Stamps the start of a transition on the unscaled clock and derives progress and end from it, so
 * nothing needs updating each frame.
 */
#include "platform/ui/screen_transition.h"

#include <algorithm>

namespace platform {

void ScreenTransition::reflect(TypeBuilder<ScreenTransition>& t) {
  t.field("duration", &ScreenTransition::duration)
      .method("playIn", &ScreenTransition::playIn)
      .method("playOut", &ScreenTransition::playOut);
}

void ScreenTransition::play(Direction d) {
  last_ = d;
  ++played_;
  startedAt_ = engine().time().unscaledTime;
}

float ScreenTransition::progress() const {
  if (last_ == Direction::None) return 0;
  // A duration of zero or less counts as over at once, which also avoids dividing by zero.
  // Otherwise, started at 10 with duration 2, progress at 10.5 is 0.25.
  if (duration <= 0) return 1;
  const double t = (engine().time().unscaledTime - startedAt_) / duration;
  return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

bool ScreenTransition::isPlaying() const { return last_ != Direction::None && progress() < 1; }

ScreenTransition* playScreenTransition(SceneObject* obj, ScreenTransition::Direction d) {
  if (!obj) return nullptr;
  auto* t = obj->getComponent<ScreenTransition>();
  if (!t) t = obj->addComponent<ScreenTransition>();
  if (t) t->play(d);
  return t;
}

}  // namespace platform
