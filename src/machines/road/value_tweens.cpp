/*
 * Drives float values over time, either through tweens built from a getter and a setter or one
 * frame at a time through advanceTimedFill(). The tween callbacks hold plain pointers, so the
 * progress or image must outlive the tween.
 */
#include "machines/road/value_tweens.h"

#include "core/progress.h"
#include "platform/ui/widgets.h"

namespace road {

platform::Tween tweenProgress(core::Progress& progress, float to, float seconds) {
  core::Progress* p = &progress;
  return platform::tween::value(
      p, [p] { return p->progressvalue; }, [p](float v) { p->progressvalue = v; }, to, seconds);
}

platform::Tween tweenFill(platform::Image& fill, float to, float seconds) {
  platform::Image* f = &fill;
  return platform::tween::value(f, [f] { return f->fillAmount(); }, [f](float v) { f->setFillAmount(v); }, to, seconds);
}

platform::Tween refill(platform::Image& fill, float seconds) {
  fill.setFillAmount(0);
  return tweenFill(fill, 1, seconds);
}

void advanceTimedFill(float& lerpValue, float frameTime, float movementTime, core::Progress* progress) {
  // With a movementTime of 5 and a 0.02 s frame this adds 0.004; a time of zero or less adds a
  // full 1 and avoids the division.
  lerpValue += movementTime > 0 ? frameTime / movementTime : 1.0f;
  if (lerpValue < 1 && progress) progress->progressvalue = lerpValue;
}

}  // namespace road
