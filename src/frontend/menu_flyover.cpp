/*
 * Advances one angle by the frame time and rebuilds the camera's whole pose from it, so the
 * distance from the center does not drift.
 */
#include "frontend/menu_flyover.h"

#include <cmath>

namespace frontend {

void MenuFlyover::reflect(platform::TypeBuilder<MenuFlyover>& t) {
  t.field("center", &MenuFlyover::center)
      .field("radius", &MenuFlyover::radius)
      .field("height", &MenuFlyover::height)
      .field("lookHeight", &MenuFlyover::lookHeight)
      .field("degreesPerSecond", &MenuFlyover::degreesPerSecond)
      .field("startAngle", &MenuFlyover::startAngle);
}

// Each enabling restarts the round at startAngle and places the camera at once, without waiting
// for an update.
void MenuFlyover::onEnable() {
  angle_ = startAngle;
  place();
}

void MenuFlyover::update() {
  // Scaled frame time: the menus run at time scale 1, and a game paused for an ad holds the round.
  angle_ = std::fmod(angle_ + degreesPerSecond * engine().time().deltaTime, 360.0f);
  place();
}

// With radius 40 and height 20, angle 0 gives (0, 20, -40) from the center and 90 gives (-40, 20,
// 0).
platform::Vec3 MenuFlyover::positionAt(float degrees) const {
  const float a = glm::radians(degrees);
  return center + platform::Vec3{-std::sin(a) * radius, height, -std::cos(a) * radius};
}

void MenuFlyover::place() {
  const platform::Vec3 at = positionAt(angle_);
  const platform::Vec3 target = center + platform::Vec3{0, lookHeight, 0};
  transform().setPositionAndRotation(at, platform::math::lookRotation(target - at));
}

}  // namespace frontend
