/*
 * Reads the position of Des once at start; without an agent or a Des it does nothing.
 */
#include "world/al_control.h"

#include "platform/physics/navigation_agent.h"

namespace world {

void AlControl::start() {
  auto* agent = object().getComponent<platform::NavigationAgent>();
  if (agent && Des) agent->setDestination(Des->transform().position());
}

}  // namespace world
