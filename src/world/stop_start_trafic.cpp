#include "world/stop_start_trafic.h"

#include "platform/physics/collider.h"

namespace world {

namespace {
bool isPlayer(const platform::Collider& c) { return c.object().tag() == "Player"; }
}  // namespace

void StopStartTrafic::start() {
  if (!Vehicle) Vehicle = object().getComponentInParent<platform::PathMover>();
}

void StopStartTrafic::onTriggerEnter(platform::Collider& other) {
  if (isPlayer(other) && Vehicle) Vehicle->pause();
}

// Any player leaving lets the vehicle go, even while another is still inside.
void StopStartTrafic::onTriggerExit(platform::Collider& other) {
  if (isPlayer(other) && Vehicle) Vehicle->resume();
}

}  // namespace world
