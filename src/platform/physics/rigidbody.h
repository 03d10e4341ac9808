// Rigid bodies: a Box2D body in the ground plane, kinematic or dynamic. Colliders on the object and its
// descendants (down to the next Rigidbody) move with it.
//
// Writes to the transform are teleports seen before the next step; after each step a dynamic body (or a
// kinematic one given a velocity) writes its new ground pose back to the transform, keeping the height
// and the pitch and roll it had.
#pragma once

#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace platform {

class PhysicsModule;
namespace physics_detail {
class World;
}

class Rigidbody : public Component {
  ROADCREW_TYPE(Rigidbody)

 public:
  bool isKinematic() const { return isKinematic_; }
  // Becoming kinematic zeroes the velocity; a kinematic body is moved by its transform and pushes
  // dynamic bodies without being pushed.
  void setKinematic(bool kinematic);

  float mass() const { return mass_; }
  void setMass(float mass);
  // Linear and angular damping, per second.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  // The body keeps its yaw: contacts and torques do not turn it (angular velocity still does).
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  // World velocity in the ground plane; y reads 0 and is ignored when set.
  Vec3 velocity() const;
  void setVelocity(Vec3 velocity);
  // Yaw rate, degrees per second about +Y (positive turns forward towards right).
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // Applied during the next step.
  void addForce(Vec3 force);

  // The body's pose is its transform's: writing it updates the transform at once.
  Vec3 position() const;
  void setPosition(Vec3 position);
  Quat rotation() const;
  void setRotation(Quat rotation);

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Rigidbody>& t);

 private:
  friend class physics_detail::World;

  void settingsChanged();

  bool isKinematic_ = false;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  // Kept while the body is out of the world (disabled or not yet enabled).
  Vec3 velocity_{0, 0, 0};
  float angularVelocity_ = 0;
  PhysicsModule* module_ = nullptr;
  int slot_ = -1;
};

}  // namespace platform
