#include "platform/vehicle/rolling_wheels.h"

namespace platform {

void RollingWheels::reflect(TypeBuilder<RollingWheels>& t) {
  t.field("wheels", &RollingWheels::wheels).field("radius", &RollingWheels::radius);
}

// Wherever it was while hidden is no distance rolled.
void RollingWheels::onEnable() { seated_ = false; }

void RollingWheels::lateUpdate() {
  const Transform& t = transform();
  SceneObject* parent = object().parentObject();
  const Vec3 position = t.localPosition();
  const bool sameParent = lastParent_.get() == parent;
  const Vec3 moved = position - lastPosition_;
  const bool rolled = seated_ && sameParent;
  seated_ = true;
  lastPosition_ = position;
  lastParent_ = parent;
  // A zero or negative radius would fill the wheels' rotations with infinities.
  if (!rolled || radius <= 0) return;
  const float distance = glm::dot(moved, t.localRotation() * math::kForward);
  if (distance == 0) return;
  const Vec3 turn{distance / radius * math::kRad2Deg, 0, 0};
  for (const auto& wheel : wheels)
    if (wheel) wheel->transform().rotate(turn);
}

}  // namespace platform
