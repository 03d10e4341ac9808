#include "platform/math/math.h"

namespace platform::math {

Vec3 toEuler(Quat q) {
  q = glm::normalize(q);
  // Rotation matrix of yaw * pitch * roll; pitch comes out of the forward vector's height.
  const float x = q.x, y = q.y, z = q.z, w = q.w;
  const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float pitch, yaw, roll;
  if (std::abs(sinPitch) > 0.99999f) {
    // Gimbal lock: put all the remaining turn into yaw.
    pitch = std::copysign(kPi / 2.0f, sinPitch);
    yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    roll = 0.0f;
  } else {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

float angle(Quat a, Quat b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat blend(Quat a, Quat b, float t) {
  t = clamp01(t);
  const float s = glm::dot(a, b) < 0.0f ? -1.0f : 1.0f;
  Quat r = a * (1.0f - t) + b * (t * s);
  return glm::normalize(r);
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return identity();
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight up or down: any right vector perpendicular to forward will do.
    r = glm::cross(Vec3{0, 0, 1}, f);
    if (glm::length(r) < 1e-6f) r = Vec3{1, 0, 0};
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float total = angle(from, to);
  if (total <= 0.0f || total <= maxDegrees) return to;
  return slerp(from, to, maxDegrees / total);
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return to;
  return from + d / len * maxDelta;
}

float moveTowards(float from, float to, float maxDelta) {
  if (std::abs(to - from) <= maxDelta) return to;
  return from + std::copysign(maxDelta, to - from);
}

}  // namespace platform::math
