/*
 * Passes collider changes on to the physics world and finds the body a collider belongs to.
 * Enabling stores the module and adds the collider to its world, disabling removes it, and the
 * setters report through geometryChanged.
 */
#include "platform/physics/collider.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

void Collider::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  geometryChanged();
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  geometryChanged();
}

void Collider::geometryChanged() {
  // Before the first onEnable module_ is null, so a setter just stores its value for addCollider
  // to find later.
  if (module_) module_->world().colliderChanged(*this);
}

// The nearest body wins, starting with the collider's own object. The walk is repeated on each
// call, so reparenting needs no update here.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      // A body that is not live or is being destroyed is passed over, and the search goes on
      // upwards.
      if (rb && rb->isLive() && !rb->isDestroying()) return rb;
    }
  }
  return nullptr;
}

void Collider::onEnable() {
  module_ = &engine().module<PhysicsModule>();
  module_->world().addCollider(*this);
}

void Collider::onDisable() {
  if (module_) module_->world().removeCollider(*this);
}

void Collider::reflect(TypeBuilder<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger_).field("center", &Collider::center_);
}

void BoxCollider::setSize(Vec3 size) {
  size_ = size;
  geometryChanged();
}

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) { t.base<Collider>().field("size", &BoxCollider::size_); }

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  geometryChanged();
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
  t.base<Collider>().field("radius", &SphereCollider::radius_);
}

}  // namespace platform
