#include "platform/math/math.h"

namespace platform::math {

Vec3 toEuler(Quat q) {
  // r(row, col) of the matrix yaw(b) * pitch(a) * roll(c):
  //   r02 = sb ca, r22 = cb ca, r12 = -sa, and after taking the yaw back out, row 0 is (cc, -sc, 0).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto r = [&m](int row, int col) { return m[col][row]; };  // glm is column-major
  const float cosPitch = std::sqrt(r(0, 2) * r(0, 2) + r(2, 2) * r(2, 2));
  const float pitch = std::atan2(-r(1, 2), cosPitch);
  float yaw, roll;
  if (cosPitch < 1e-6f) {
    // Straight up or down, yaw and roll turn about the same axis: give all of it to yaw.
    yaw = std::atan2(-r(2, 0), r(0, 0));
    roll = 0.0f;
  } else {
    yaw = std::atan2(r(0, 2), r(2, 2));
    // Roll from the yaw-free matrix rather than from r10, r11, which lose it near the poles.
    const float sb = std::sin(yaw), cb = std::cos(yaw);
    const float cosRoll = cb * r(0, 0) - sb * r(2, 0);
    const float minusSinRoll = cb * r(0, 1) - sb * r(2, 1);
    roll = std::atan2(-minusSinRoll, cosRoll);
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

Quat lookRotation(Vec3 forward, Quat current) { return lookRotation(forward, kUp, current); }

Quat lookRotation(Vec3 forward, Vec3 up, Quat current) {
  if (glm::length(forward) < 1e-6f) return current;
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking along `up` itself: keep right on +X (or +Z when that is the look direction), so straight
    // up and straight down come out as a pure pitch.
    const Vec3 hint = std::abs(f.x) > 0.9f ? kForward : kRight;
    r = hint - glm::dot(hint, f) * f;
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  const glm::mat3 m(r, u, f);  // columns: right, up, forward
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
