// Colliders: the shapes physics sees. A collider moves with the nearest enabled Rigidbody on its object or
// an ancestor; without one it is static. Its footprint lies in the ground plane (x, z) turned by the
// object's yaw, and it spans a height range from its world bounds in y.
#pragma once

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace platform {

class PhysicsModule;
class Rigidbody;
namespace physics_detail {
class World;
}

class Collider : public Component {
  ROADCREW_TYPE(Collider)

 public:
  enum class Shape { Box, Sphere };

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // In the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);

  virtual Shape shape() const = 0;
  // The body this collider moves with, or null when it is static.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;

  static void reflect(TypeBuilder<Collider>& t);

 protected:
  // Size or shape fields changed: physics rebuilds the shape before the next query or step.
  void geometryChanged();

 private:
  friend class physics_detail::World;

  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
  PhysicsModule* module_ = nullptr;
  int slot_ = -1;          // index in the physics world's collider list while registered
  uint32_t physicsId_ = 0;  // the registration's id; 0 while not registered
};

class BoxCollider : public Collider {
  ROADCREW_TYPE(BoxCollider)

 public:
  // Local size, scaled by the object's scale.
  Vec3 size() const { return size_; }
  void setSize(Vec3 size);
  Shape shape() const override { return Shape::Box; }

  static void reflect(TypeBuilder<BoxCollider>& t);

 private:
  Vec3 size_{1, 1, 1};
};

// A sphere meets others as a disc in the ground plane over the height range of the sphere.
class SphereCollider : public Collider {
  ROADCREW_TYPE(SphereCollider)

 public:
  // Local radius, scaled by the largest axis of the object's scale.
  float radius() const { return radius_; }
  void setRadius(float radius);
  Shape shape() const override { return Shape::Sphere; }

  static void reflect(TypeBuilder<SphereCollider>& t);

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
