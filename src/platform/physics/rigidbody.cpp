/*
 * Keeps a body's settings and velocities in step with the physics world. Settings are stored in
 * the component and then pushed through settingsChanged(), while velocities go to the world when
 * module_ is set and to the component's own fields when it is null. onEnable() looks up the module
 * and then registers the body. Pose calls bypass the world and go straight to the transform.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Rigidbody::setKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  // The stored velocities are cleared before the settings are pushed; turning kinematic off leaves
  // them as they are.
  if (kinematic) {
    velocity_ = {0, 0, 0};
    angularVelocity_ = 0;
  }
  settingsChanged();
}

void Rigidbody::setMass(float mass) {
  mass_ = mass;
  settingsChanged();
}

void Rigidbody::setDrag(float drag) {
  drag_ = drag;
  settingsChanged();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  settingsChanged();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  settingsChanged();
}

void Rigidbody::settingsChanged() {
  if (module_) module_->world().applyBodySettings(*this);
}

Vec3 Rigidbody::velocity() const {
  return module_ ? module_->world().velocity(*this) : Vec3{velocity_.x, 0, velocity_.z};
}

void Rigidbody::setVelocity(Vec3 velocity) {
  if (module_) {
    module_->world().setVelocity(*this, velocity);
  } else {
    // Height is dropped here, so setting (3, 5, 4) stores (3, 0, 4).
    velocity_ = {velocity.x, 0, velocity.z};
  }
}

float Rigidbody::angularVelocity() const {
  return module_ ? module_->world().angularVelocity(*this) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  if (module_) {
    module_->world().setAngularVelocity(*this, degreesPerSecond);
  } else {
    angularVelocity_ = degreesPerSecond;
  }
}

void Rigidbody::addForce(Vec3 force) {
  // Without a module the force is dropped, not kept for later, unlike a velocity set at that time.
  if (module_) module_->world().addForce(*this, force);
}

Vec3 Rigidbody::position() const { return transform().position(); }
void Rigidbody::setPosition(Vec3 position) { transform().setPosition(position); }
Quat Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::setRotation(Quat rotation) { transform().setRotation(rotation); }

void Rigidbody::onEnable() {
  module_ = &engine().module<PhysicsModule>();
  module_->world().addBody(*this);
}

void Rigidbody::onDisable() {
  if (module_) module_->world().removeBody(*this);
}

void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
  // These names bind to the members themselves, so a write by name does not run a setter or
  // settingsChanged() and pushes nothing to the world. setKinematic is the one operation callable
  // by name.
  t.field("isKinematic", &Rigidbody::isKinematic_)
      .field("mass", &Rigidbody::mass_)
      .field("drag", &Rigidbody::drag_)
      .field("angularDrag", &Rigidbody::angularDrag_)
      .field("freezeRotation", &Rigidbody::freezeRotation_)
      .method("setKinematic", &Rigidbody::setKinematic);
}

}  // namespace platform
