// Vectors, quaternions and the engine's angle conventions, on glm.
//
// Conventions the game code relies on:
//   - left-handed: forward is local +Z, up +Y, right +X;
//   - Euler angles in degrees, applied Z, then X, then Y: euler(x, y, z) = yaw(y) * pitch(x) * roll(z);
//   - Euler angles read back in [0, 360).
// glm's quaternion algebra is handedness-free, so a rotation of +90 about Y takes forward (0,0,1) to
// right (1,0,0), which is what the left-handed reading wants.
#pragma once

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // glm stores (w, x, y, z); construct with Quat(w, x, y, z)

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }

inline Quat angleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

// yaw(y) * pitch(x) * roll(z), multiplied out. It runs for every per-frame turn, so an angle of 0 (the
// usual case for all but one axis) costs no sine.
inline Quat euler(Vec3 degrees) {
  auto half = [](float deg, float& s, float& c) {
    if (deg == 0.0f) {
      s = 0.0f, c = 1.0f;
      return;
    }
    const float h = deg * (kDeg2Rad * 0.5f);
    s = std::sin(h), c = std::cos(h);
  };
  float sx, cx, sy, cy, sz, cz;
  half(degrees.y, sy, cy);
  if (degrees.x == 0.0f && degrees.z == 0.0f) return Quat(cy, 0, sy, 0);
  half(degrees.x, sx, cx);
  half(degrees.z, sz, cz);
  return Quat(cy * cx * cz + sy * sx * sz,   // w
              cy * sx * cz + sy * cx * sz,   // x
              sy * cx * cz - cy * sx * sz,   // y
              cy * cx * sz - sy * sx * cz);  // z
}
inline Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }

inline float wrap360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r == 0.0f ? 0.0f : r;  // never -0
}

// Inverse of euler(): each angle in [0, 360).
Vec3 toEuler(Quat q);

// Angle between two rotations in degrees, from the absolute dot product clamped to 1; 0 when the dot
// is above 0.999999.
float angle(Quat a, Quat b);

// normalize((1 - t) * a + t * s * b), s = -1 when dot(a, b) < 0, t clamped to [0, 1].
Quat blend(Quat a, Quat b, float t);

// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quat slerp(Quat a, Quat b, float t);

// Rotation whose forward is `forward` with up as near `up` (+Y) as it can be. A zero forward has no
// direction to look along and gives back `current`, so writing the answer leaves a rotation as it is.
Quat lookRotation(Vec3 forward, Quat current = identity());
Quat lookRotation(Vec3 forward, Vec3 up, Quat current = identity());

// Rotates `from` towards `to` by at most maxDegrees; lands exactly on `to`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// Moves `from` towards `to` by at most maxDelta; lands exactly on `to`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta);
float moveTowards(float from, float to, float maxDelta);

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * clamp01(t); }

// b*s + a*(1 - s), s = 3t^2 - 2t^3, t clamped to [0, 1].
inline float smoothStep(float a, float b, float t) {
  t = clamp01(t);
  const float s = t * t * (3.0f - 2.0f * t);
  return b * s + a * (1.0f - s);
}

inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }

}  // namespace math
}  // namespace platform
