/*
 * Drives a vehicle as an arcade car: each fixed step picks the inputs, moves a signed speed
 * towards the one asked for, then sets velocity and turn rate on the body, or moves the transform
 * directly when there is no body. With a body the speed is read back from it every step, so speed_
 * carries over only without one. The roster's enabling order decides which vehicle the keys drive.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace platform {

namespace {
// Flattened so that pitch on a slope neither slows nor lifts the vehicle; pointing straight up or
// down falls back to a fixed heading instead of dividing by almost zero.
Vec3 groundForward(const Transform& t) {
  const Vec3 f = t.forward();
  const Vec3 flat{f.x, 0, f.z};
  const float len = glm::length(flat);
  return len > 1e-6f ? flat / len : math::kForward;
}
}  // namespace

VehicleController* VehicleController::activePlayerVehicle() {
  Engine* e = Engine::current();
  return e ? activePlayerVehicle(*e) : nullptr;
}

VehicleController* VehicleController::activePlayerVehicle(Engine& engine) {
  return engine.module<VehicleRoster>().activePlayerVehicle();
}

void VehicleController::startEngine() {
  engineOn_ = true;
  // Undoes only what a kill did: a body that was kinematic beforehand stays kinematic.
  if (Rigidbody* rb = body(); rb && madeKinematic_) rb->setKinematic(false);
  madeKinematic_ = false;
}

void VehicleController::killEngine() {
  engineOn_ = false;
  speed_ = 0;
  Rigidbody* rb = body();
  if (!rb) return;
  // A second kill finds the body already kinematic and leaves madeKinematic_ set, so the next
  // start still frees it.
  if (!rb->isKinematic()) {
    rb->setKinematic(true);
    madeKinematic_ = true;
  } else {
    rb->setVelocity({0, 0, 0});
    rb->setAngularVelocity(0);
  }
}

void VehicleController::setInputs(float throttle, float steer, float brake) {
  overridden_ = true;
  override_ = {std::clamp(throttle, -1.0f, 1.0f), std::clamp(steer, -1.0f, 1.0f), std::clamp(brake, 0.0f, 1.0f)};
}

Rigidbody* VehicleController::body() const {
  if (Rigidbody* rb = body_.get(); rb && !rb->isDestroying()) return rb;
  return nullptr;
}

void VehicleController::awake() {
  // Must come before the kill, which reaches the body through body_.
  body_ = getComponent<Rigidbody>();
  if (!startWithEngineOn_) killEngine();
}

void VehicleController::onEnable() { engine().module<VehicleRoster>().enabled(*this); }

void VehicleController::onDestroy() { engine().module<VehicleRoster>().destroyed(*this); }

VehicleController::Inputs VehicleController::readInputs() const {
  if (overridden_) return override_;
  // Without an override, any other vehicle gets zero inputs and coasts to a stop.
  if (activePlayerVehicle(engine()) != this) return {};
  const InputModule& keys = engine().module<InputModule>();
  auto held = [&](const char* key) { return keys.isHeld(key) ? 1.0f : 0.0f; };
  return {held("Up") - held("Down"), held("Right") - held("Left"), held("Brake")};
}

float VehicleController::nextSpeed(float speed, const Inputs& in, float dt) const {
  if (in.brake > 0) return math::moveTowards(speed, 0.0f, brakeDeceleration_ * in.brake * dt);
  if (in.throttle == 0) return math::moveTowards(speed, 0.0f, coastDeceleration_ * dt);
  const float target = in.throttle * (in.throttle > 0 ? maxSpeed_ : reverseSpeed_);
  // With the defaults, full reverse at speed 6 gives target -5: the product is negative, so speed
  // drops at 16 per second, not 6. From standstill the product is 0 and plain acceleration
  // applies.
  const bool turningAround = speed * target < 0;
  return math::moveTowards(speed, target, (turningAround ? brakeDeceleration_ : acceleration_) * dt);
}

void VehicleController::fixedUpdate() {
  const float dt = engine().time().deltaTime;
  Transform& t = transform();
  Rigidbody* rb = body();
  const Vec3 forward = groundForward(t);
  // The body's own speed, so a wall or a push slows the car down.
  if (rb) speed_ = glm::dot(rb->velocity(), forward);
  if (!engineOn_) {
    speed_ = 0;
    if (rb) {
      rb->setVelocity({0, 0, 0});
      rb->setAngularVelocity(0);
    }
    return;
  }
  const Inputs in = readInputs();
  speed_ = nextSpeed(speed_, in, dt);
  // With the defaults, speed 1 gives grip 0.5, so full steer turns 35 degrees per second, and a
  // standing vehicle doesn't turn. A fullSteerSpeed_ of zero means full grip at any speed and
  // avoids the division.
  const float grip = fullSteerSpeed_ > 0 ? std::clamp(std::abs(speed_) / fullSteerSpeed_, 0.0f, 1.0f) : 1.0f;
  // Steering follows the wheels: reversing with the wheel to the right turns the nose left.
  const float yawRate = in.steer * turnRate_ * grip * (speed_ < 0 ? -1.0f : 1.0f);
  if (rb) {
    rb->setVelocity(forward * speed_);
    rb->setAngularVelocity(yawRate);
  } else if (speed_ != 0 || yawRate != 0) {
    t.setPosition(t.position() + forward * (speed_ * dt));
    t.setRotation(math::angleAxis(yawRate * dt, math::kUp) * t.rotation());
  }
}

void VehicleController::reflect(TypeBuilder<VehicleController>& t) {
  // A driven machine shrunk to nothing or turned inside out can't be played.
  t.needsPositiveScale()
      .field("maxSpeed", &VehicleController::maxSpeed_)
      .field("reverseSpeed", &VehicleController::reverseSpeed_)
      .field("acceleration", &VehicleController::acceleration_)
      .field("brakeDeceleration", &VehicleController::brakeDeceleration_)
      .field("coastDeceleration", &VehicleController::coastDeceleration_)
      .field("turnRate", &VehicleController::turnRate_)
      .field("fullSteerSpeed", &VehicleController::fullSteerSpeed_)
      .field("startWithEngineOn", &VehicleController::startWithEngineOn_)
      .method("startEngine", &VehicleController::startEngine)
      .method("killEngine", &VehicleController::killEngine);
}

VehicleController* VehicleRoster::activePlayerVehicle() const {
  // Newest first; hidden vehicles stay listed and are skipped.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    VehicleController* v = *it;
    if (v->object().activeInHierarchy() && !v->isDestroying()) return v;
  }
  return nullptr;
}

void VehicleRoster::enabled(VehicleController& v) {
  // Erased first, so enabling again moves the vehicle to the end instead of listing it twice.
  std::erase(order_, &v);
  order_.push_back(&v);
}

void VehicleRoster::destroyed(VehicleController& v) { std::erase(order_, &v); }

}  // namespace platform
