// Position, rotation and scale of a scene object, local to its parent, with the world pose cached.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace platform {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }

  // --- local pose -----------------------------------------------------------
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  // Inline with quaternions by reference: these run for every moving object every frame, and a quaternion
  // passed by value across a call is split in halves and reassembled through memory.
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(const Quat& q) {
    // Products of unit quaternions stay unit to float precision; renormalize (a square root and a
    // divide) only once drift or a caller's unnormalized value shows.
    const float len2 = glm::dot(q, q);
    localRotation_ = std::abs(len2 - 1.0f) < 1e-5f ? q : glm::normalize(q);
    touch();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
  }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(math::euler(degrees)); }
  // New local rotation = local * euler(delta).
  void rotate(Vec3 deltaDegrees) { setLocalRotation(localRotation_ * math::euler(deltaDegrees)); }

  // --- world pose -----------------------------------------------------------
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setPosition(Vec3 p);
  void setRotation(const Quat& q);
  void setEulerAngles(Vec3 degrees) { setRotation(math::euler(degrees)); }
  void setPositionAndRotation(Vec3 p, const Quat& q);
  void lookAt(Vec3 worldTarget);

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 right() const { return rotation() * math::kRight; }

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  // --- hierarchy --------------------------------------------------------------
  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform& child(size_t i) const { return *children_[i]; }
  const std::vector<Transform*>& children() const { return children_; }
  size_t siblingIndex() const;
  Transform& root();
  // A child by name, or a path of names separated by '/'.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;

  // Set by any write to this transform or an ancestor's; the physics sync reads and clears it.
  bool hasChanged() const { return changed_; }
  void clearChanged() { changed_ = false; }

 private:
  friend class SceneObject;
  friend class Engine;

  void markDirty();
  // A transform already dirty and flagged has dirty, flagged children too: nothing to walk.
  void touch() {
    if (!(worldDirty_ && changed_)) markDirty();
  }
  void updateWorld() const;
  void detachFromParent();

  // What a per-frame write touches comes first, so a turn, or a tween's move of a root, reads and writes
  // the object's first cache line alone (see SceneObject).
  Transform* parent_ = nullptr;
  mutable bool worldDirty_ = false;
  bool changed_ = true;
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localPosition_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  SceneObject& owner_;
  std::vector<Transform*> children_;

  mutable Vec3 worldPosition_{0, 0, 0};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace platform
