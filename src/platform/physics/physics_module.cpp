/*
 * Passes the engine's step and ray casts on to the physics world, which the module owns for its
 * whole life. The free functions do the same for the current engine, so one must exist when they
 * are called.
 */
#include "platform/physics/physics_module.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

PhysicsModule::PhysicsModule(Engine& engine) : world_(std::make_unique<physics_detail::World>(engine)) {}

// Defined here because destroying the unique_ptr needs the full World type, which the header only
// declares.
PhysicsModule::~PhysicsModule() = default;

std::optional<RaycastHit> PhysicsModule::raycast(Vec3 origin, Vec3 direction, float maxDistance) {
  return world_->raycast(origin, direction, maxDistance);
}

void PhysicsModule::physicsStep(float dt) { world_->step(dt); }

PhysicsModule& physics() { return Engine::current()->module<PhysicsModule>(); }

std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) {
  return physics().raycast(origin, direction, maxDistance);
}

}  // namespace platform
