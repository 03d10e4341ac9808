/*
 * Works out the camera's spot from the active player vehicle's position and its forward flattened
 * to the ground, so a vehicle pitched on a ramp does not swing the camera up or down. With no
 * active vehicle the camera stays where it was.
 */
#include "platform/vehicle/vehicle_camera.h"

#include <cmath>

#include "platform/vehicle/vehicle_controller.h"

namespace platform {

void VehicleCamera::lateUpdate() {
  const VehicleController* vehicle = VehicleController::activePlayerVehicle(engine());
  if (!vehicle) return;
  const Transform& target = vehicle->transform();
  const Vec3 f = target.forward();
  Vec3 behind{f.x, 0, f.z};
  behind = glm::length(behind) > 1e-6f ? glm::normalize(behind) : math::kForward;
  const Vec3 wanted = target.position() - behind * distance_ + Vec3{0, height_, 0};
  Vec3 at = wanted;
  if (followSharpness_ > 0) {
    // The exponential makes the easing independent of the frame rate: at sharpness 5, one step of
    // 0.1 s covers about 39% of the gap, and so do two steps of 0.05 s.
    const float k = 1.0f - std::exp(-followSharpness_ * engine().time().deltaTime);
    at = math::lerp(transform().position(), wanted, k);
  }
  transform().setPosition(at);
  transform().lookAt(target.position() + Vec3{0, lookHeight_, 0});
}

void VehicleCamera::reflect(TypeBuilder<VehicleCamera>& t) {
  t.field("distance", &VehicleCamera::distance_)
      .field("height", &VehicleCamera::height_)
      .field("lookHeight", &VehicleCamera::lookHeight_)
      .field("followSharpness", &VehicleCamera::followSharpness_)
      .method("setDistance", &VehicleCamera::setDistance)
      .method("setHeight", &VehicleCamera::setHeight);
}

}  // namespace platform
