// Physics: rigid bodies, colliders, contacts and ray casts, on Box2D in the ground plane.
//
// World (x, z) is Box2D (x, y) and a yaw ψ is the Box2D angle −ψ; height and the other two angles stay
// on the transform. Every collider spans a height range (its world bounds in y), and two colliders meet
// only where their footprints and their height ranges overlap, so a load on a trailer or a crane on a
// ship's deck does not touch what it stands on.
//
// One physics step (after the fixedUpdate pass):
//   movers → transform writes pushed to Box2D as teleports → simulate → moving bodies written back to
//   their transforms → contacts.
//
// Contacts are found here, per collider pair, from the broad phase and shape tests, for every pair in
// which at least one side moves with a body (Box2D itself reports nothing between two non-dynamic
// bodies, and a parked, kinematic vehicle must still meet triggers). Colliders of one body never meet.
//   - a pair with a trigger: onTriggerEnter when the overlap starts, onTriggerExit when it ends;
//   - two solid colliders: onCollisionEnter once, until they separate.
// Events go out one at a time, exits first, then enters, each group in the order the colliders were
// enabled. Each goes to every runnable component of both colliders' objects, and of their bodies'
// objects when a collider sits below its body, with the other collider as argument. Before every call
// both colliders are checked again (enabled, active, not being destroyed; for an exit only the side
// that receives it) and the call is dropped when that fails. A collider disabled, hidden or destroyed
// ends its pairs: the other side gets its exit at the next contact phase (none when the collider is
// gone by then); one enabled while overlapping gets its enter at the next step.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/module.h"
#include "platform/math/math.h"

namespace platform {

class Collider;
class Rigidbody;
class Mover;
namespace physics_detail {
class World;
}

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;   // the collider's own object, not its body's
  Rigidbody* rigidbody = nullptr;  // the body the collider moves with; null for a static one
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

class PhysicsModule : public EngineModule {
 public:
  explicit PhysicsModule(Engine& engine);
  ~PhysicsModule() override;

  // The first solid collider the ray meets within maxDistance, a collider spanning its height range
  // like a prism (a sphere like an upright cylinder). Triggers and colliders that hold the origin are
  // passed through. Transform writes made before the call are seen.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity());

  void physicsStep(float dt) override;

  physics_detail::World& world() { return *world_; }

 private:
  std::unique_ptr<physics_detail::World> world_;
};

// The current engine's physics.
PhysicsModule& physics();
std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                  float maxDistance = std::numeric_limits<float>::infinity());

}  // namespace platform
