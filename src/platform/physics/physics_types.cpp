/*
 * Adds the concrete physics components to the registry, including the waypoint node that
 * pathfinding reads. The abstract bases Collider and Mover are not added themselves; a new
 * component type needs its own line in this list.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/collider.h"
#include "platform/physics/navigation_agent.h"
#include "platform/physics/path_follow_agent.h"
#include "platform/physics/path_mover.h"
#include "platform/physics/pathfinding_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/registry.h"

namespace platform {

void registerPhysicsTypes(Registry& registry) {
  registry.add<Rigidbody>();
  registry.add<BoxCollider>();
  registry.add<SphereCollider>();
  registry.add<PathMover>();
  registry.add<NavigationAgent>();
  registry.add<PathFollowAgent>();
  registry.add<WaypointNode>();
  registry.add<PathfindingAgent>();
}

}  // namespace platform
