/*
 * Lifts vehicles by writing their transforms and never touches a body's velocity. Each fixedUpdate
 * turns a running vehicle's position into the ramp's frame, asks heightAt for the height there and
 * hands it to lift. onRamp_ carries the last step's result over, so that coming on fires the event
 * once and leaving puts the vehicle down once.
 */
#include "platform/vehicle/ramp.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/vehicle_controller.h"

namespace platform {

namespace {
Vec3 flat(Vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : math::kForward;
}
}  // namespace

void Ramp::reflect(TypeBuilder<Ramp>& t) {
  t.field("width", &Ramp::width)
      .field("slopeLength", &Ramp::slopeLength)
      .field("deckLength", &Ramp::deckLength)
      .field("rise", &Ramp::rise)
      .field("onVehicleOn", &Ramp::onVehicleOn);
}

float Ramp::heightAt(Vec3 local) const {
  if (std::abs(local.x) > width / 2 || local.z < 0 || local.z > slopeLength + deckLength) return -1;
  // Testing slopeLength for zero here keeps the division below valid and makes such a ramp all
  // deck. With the default sizes, z = 3 gives 1.2 * 3 / 6 = 0.6.
  if (local.z >= slopeLength || slopeLength <= 0) return rise;
  return rise * local.z / slopeLength;
}

void Ramp::lift(VehicleController& vehicle, float height, float slopeAlongVehicle) const {
  Transform& t = vehicle.transform();
  // Yaw is taken from the flattened forward, so the pitch set by an earlier step does not feed
  // back into it; any roll is dropped.
  const Vec3 forward = flat(t.forward());
  const float yaw = std::atan2(forward.x, forward.z) * math::kRad2Deg;
  // Nose up is a negative pitch.
  const float pitch = -std::atan(slopeAlongVehicle) * math::kRad2Deg;
  Vec3 p = t.position();
  p.y = transform().position().y + height;
  // Height and pitch stay out of the ground-plane physics: this moves no body in it.
  t.setPositionAndRotation(p, math::euler(pitch, yaw, 0));
}

void Ramp::fixedUpdate() {
  const Transform& self = transform();
  const Vec3 up = flat(self.forward());
  const float slope = slopeLength > 0 ? rise / slopeLength : 0;
  std::erase_if(onRamp_, [](const Ref<VehicleController>& v) { return !v; });
  for (VehicleController* vehicle : engine().module<VehicleRoster>().vehicles()) {
    // A vehicle whose engine stops on the ramp is skipped but stays in onRamp_, so starting it
    // there again does not run onVehicleOn.
    if (!vehicle || vehicle->isDestroying() || !vehicle->engineOn() || !vehicle->isActiveAndEnabled()) continue;
    const Vec3 local = self.inverseTransformPoint(vehicle->transform().position());
    const float height = heightAt(local);
    auto was = std::find_if(onRamp_.begin(), onRamp_.end(), [&](const Ref<VehicleController>& v) { return v.get() == vehicle; });
    if (height >= 0) {
      // The dot product scales the slope by how directly the vehicle faces it: at a slope of 0.2,
      // facing up gives a pitch of about -11.3 degrees, facing down +11.3 and standing across it
      // 0.
      const float along = local.z < slopeLength ? slope * glm::dot(flat(vehicle->transform().forward()), up) : 0;
      lift(*vehicle, height, along);
      if (was == onRamp_.end()) {
        onRamp_.emplace_back(vehicle);
        onVehicleOn.invoke();
      }
    } else if (was != onRamp_.end()) {
      // Off the end or over the side: back on the ground the ramp stands on.
      lift(*vehicle, 0, 0);
      onRamp_.erase(was);
    }
  }
}

}  // namespace platform
