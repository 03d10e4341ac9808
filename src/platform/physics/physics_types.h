#pragma once

namespace platform {
class Registry;
// Rigid bodies, colliders and movers, for scene files.
void registerPhysicsTypes(Registry& registry);
}  // namespace platform
