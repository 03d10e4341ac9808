#include "platform/vehicle/rolling_wheels.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The forward on the parent's ground, unit length; zero when the object points straight up or down.
Vec3 groundHeading(const Transform& t) {
  const Vec3 f = t.localRotation() * math::kForward;
  const Vec3 flat{f.x, 0, f.z};
  const float len = glm::length(flat);
  return len > 1e-6f ? flat / len : Vec3{0, 0, 0};
}

// Radians from heading a to heading b about the up, positive to the right.
float turnBetween(Vec3 a, Vec3 b) { return std::atan2(a.z * b.x - a.x * b.z, a.x * b.x + a.z * b.z); }
}  // namespace

void RollingWheels::reflect(TypeBuilder<RollingWheels>& t) {
  t.field("wheels", &RollingWheels::wheels)
      .field("radius", &RollingWheels::radius)
      .field("steered", &RollingWheels::steered)
      .field("wheelbase", &RollingWheels::wheelbase)
      .field("maxSteer", &RollingWheels::maxSteer);
}

// Wherever it was while hidden is no distance rolled.
void RollingWheels::onEnable() { seated_ = false; }

void RollingWheels::lateUpdate() {
  const Transform& t = transform();
  SceneObject* parent = object().parentObject();
  const Vec3 position = t.localPosition();
  const Vec3 heading = groundHeading(t);
  const bool moved = seated_ && lastParent_.get() == parent;
  const Vec3 travel = position - lastPosition_;
  const Vec3 lastHeading = lastHeading_;
  seated_ = true;
  lastPosition_ = position;
  lastHeading_ = heading;
  lastParent_ = parent;
  if (!moved) return;
  const float distance = glm::dot(travel, t.localRotation() * math::kForward);
  if (distance == 0) return;
  roll(distance);
  // Too short a step says nothing of the curve (a body settling, float noise).
  if (wheelbase > 0 && std::abs(distance) > 1e-4f && heading != Vec3{0, 0, 0} && lastHeading != Vec3{0, 0, 0}) {
    const float curve = turnBetween(lastHeading, heading) / distance;
    steerTo(std::clamp(std::atan(wheelbase * curve) * math::kRad2Deg, -maxSteer, maxSteer));
  }
}

void RollingWheels::roll(float distance) {
  // A zero or negative radius would fill the wheels' rotations with infinities.
  if (radius <= 0) return;
  const Vec3 turn{distance / radius * math::kRad2Deg, 0, 0};
  for (const auto& wheel : wheels)
    if (wheel) wheel->transform().rotate(turn);
}

// About the parent's up, before the roll: the axle swings round and the wheel rolls on about it.
void RollingWheels::steerTo(float degrees) {
  const Quat swing = math::angleAxis(degrees - steer_, math::kUp);
  steer_ = degrees;
  for (const auto& wheel : steered)
    if (wheel) wheel->transform().setLocalRotation(swing * wheel->transform().localRotation());
}

}  // namespace platform
