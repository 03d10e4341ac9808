// A navigation agent: given a destination, walks there by itself. There is no navigation mesh: the
// agent goes in a straight line, turning its yaw towards the way it walks.
#pragma once

#include "platform/physics/mover.h"

namespace platform {

class NavigationAgent : public Mover {
  ROADCREW_TYPE(NavigationAgent)

 public:
  void setDestination(Vec3 destination);
  Vec3 destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent stands.
  void resetPath() { hasDestination_ = false; }
  void stop() { stopped_ = true; }
  void resume() { stopped_ = false; }
  bool isStopped() const { return stopped_; }
  // Distance left to the destination (0 without one).
  float remainingDistance() const;
  // Within stoppingDistance of the destination.
  bool arrived() const;

  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }

  static void reflect(TypeBuilder<NavigationAgent>& t);

 protected:
  void move(float dt) override;

 private:
  float speed_ = 3.5f;
  float angularSpeed_ = 120;  // degrees per second; 0 turns at once
  float stoppingDistance_ = 0;
  bool updateRotation_ = true;
  Vec3 destination_{0, 0, 0};
  bool hasDestination_ = false;
  bool stopped_ = false;
};

}  // namespace platform
