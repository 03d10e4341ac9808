/*
 * Switches between camera objects by time since the component was enabled. Each frame adds to a
 * clock, shotAt() turns it into an index, and show() runs only when that index changes.
 */
#include "machines/road/ride_shots.h"

#include "core/game_hud_controller.h"

namespace road {

void RideShots::reflect(platform::TypeBuilder<RideShots>& t) {
  t.field("shots", &RideShots::shots).field("shotTimes", &RideShots::shotTimes);
}

// With times 0, 4 and 9, second 5 gives index 1. Entries beyond the shorter list are ignored.
size_t RideShots::shotAt(float seconds) const {
  size_t at = 0;
  for (size_t i = 0; i < shotTimes.size() && i < shots.size(); ++i)
    if (shotTimes[i] <= seconds) at = i;
  return at;
}

void RideShots::onEnable() {
  seconds_ = 0;
  if (core::GameHudController* hud = core::GameHudController::instance.get()) hud->ShowUI();
  // Shown unconditionally, because update() acts only on a change of index.
  show(shotAt(0));
}

void RideShots::update() {
  seconds_ += engine().time().deltaTime;
  const size_t next = shotAt(seconds_);
  if (next != current_) show(next);
}

void RideShots::show(size_t index) {
  current_ = index;
  // The one to show last, so that it is the most recently enabled camera.
  for (size_t i = 0; i < shots.size(); ++i)
    if (i != index && shots[i]) shots[i]->setActive(false);
  if (index < shots.size() && shots[index]) shots[index]->setActive(true);
}

}  // namespace road
