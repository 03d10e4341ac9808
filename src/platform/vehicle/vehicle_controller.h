// The vehicle controller: an arcade car on the object's Rigidbody (dynamic or kinematic), or on its
// transform when it has none.
//
// Each physics step, before the simulation, it reads its inputs: the input override when one is set
// (code that drives a vehicle), else the driving keys "Up", "Down", "Left", "Right" and "Brake" for the
// active player vehicle only. A killed engine applies no drive and holds the vehicle still: the body
// is made kinematic (it still meets triggers) until the engine starts again.
//
// The active player vehicle is the most recently enabled controller whose object is active; when that
// one is hidden it falls back to the one enabled before it.
#pragma once

#include <vector>

#include "platform/engine/module.h"
#include "platform/engine/object.h"

namespace platform {

class Rigidbody;

class VehicleController : public Component {
  ROADCREW_TYPE(VehicleController)

 public:
  static VehicleController* activePlayerVehicle();  // of the current engine
  static VehicleController* activePlayerVehicle(Engine& engine);

  void startEngine();
  void killEngine();
  bool engineOn() const { return engineOn_; }

  // Overrides the keys until clearInputs(): throttle and steer in [-1, 1] (steer > 0 turns right),
  // brake in [0, 1].
  void setInputs(float throttle, float steer, float brake);
  void clearInputs() { overridden_ = false; }
  bool inputsOverridden() const { return overridden_; }

  // Signed speed along the vehicle's forward, units per second.
  float speed() const { return speed_; }
  float maxSpeed() const { return maxSpeed_; }
  void setMaxSpeed(float speed) { maxSpeed_ = speed; }

  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void fixedUpdate() override;

  static void reflect(TypeBuilder<VehicleController>& t);

 private:
  struct Inputs {
    float throttle = 0, steer = 0, brake = 0;
  };

  Inputs readInputs() const;
  float nextSpeed(float speed, const Inputs& in, float dt) const;
  Rigidbody* body() const;

  float maxSpeed_ = 12;           // forwards, units per second
  float reverseSpeed_ = 5;        // backwards
  float acceleration_ = 6;        // towards the speed asked for
  float brakeDeceleration_ = 16;  // braking, and slowing down before changing direction
  float coastDeceleration_ = 3;   // with no throttle
  float turnRate_ = 70;           // degrees per second at full steer
  float fullSteerSpeed_ = 2;      // below this speed steering turns proportionally less
  bool startWithEngineOn_ = true;

  bool engineOn_ = true;
  bool madeKinematic_ = false;  // the engine's kill made the body kinematic, so its start undoes it
  bool overridden_ = false;
  Inputs override_;
  float speed_ = 0;
  Ref<Rigidbody> body_;
};

// Per-engine list of vehicle controllers in the order they were last enabled.
class VehicleRoster : public EngineModule {
 public:
  explicit VehicleRoster(Engine&) {}

  VehicleController* activePlayerVehicle() const;
  // Every vehicle controller not destroyed, in the order they were last enabled.
  const std::vector<VehicleController*>& vehicles() const { return order_; }
  void enabled(VehicleController& v);
  void destroyed(VehicleController& v);

 private:
  std::vector<VehicleController*> order_;
};

}  // namespace platform
