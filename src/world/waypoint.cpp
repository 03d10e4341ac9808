/*
 * Fills points once at start; until then the list is empty and Movement stands still.
 */
#include "world/waypoint.h"

namespace world {

void Waypoint::start() {
  const platform::Transform& self = transform();
  for (size_t i = 0; i < self.childCount(); ++i) points.emplace_back(&self.child(i).object());
  pCount = static_cast<int>(self.childCount());
}

}  // namespace world
