// Wheels that roll with what carries them: each frame, after everything that moves things has run
// (physics, movers, tweens, animators), the object's travel along its own forward since the last frame
// turns every wheel about its local X by travel / radius. Forwards rolls the tops of the wheels forwards,
// backwards the other way; standing still, turning on the spot or sliding sideways leaves them.
//
// The steered wheels, if any, also turn about the object's up to the angle of the path their axle
// drives: the object's origin runs along its heading (a vehicle controller's body and a path mover turn
// it about there), so an axle `wheelbase` ahead of it points atan(wheelbase x the turn per unit
// travelled) off the heading; within `maxSteer`. Standing, they keep the angle they had.
//
// The motion is measured in the parent's space, so a machine riding a carrier (parented to a trailer's
// deck) keeps its wheels still while the carrier moves, and being re-parented, shown again after being
// hidden or first seen is no motion. However the object moves (its vehicle controller, a path mover, a
// tween of a scripted step), the wheels follow.
//
// A wheel is a pivot at the axle whose local X is the axle and whose rotation at rest is none; the tyre
// hangs under it.
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace platform {

class RollingWheels : public Component {
  ROADCREW_TYPE(RollingWheels)

 public:
  std::vector<Ref<SceneObject>> wheels;   // the pivots
  float radius = 0.5f;                    // of the tyres, in the object's units
  std::vector<Ref<SceneObject>> steered;  // those of `wheels` that steer
  float wheelbase = 0;                    // the steered axle ahead of the origin; 0: none steer
  float maxSteer = 35;                    // degrees either way

  // The steered wheels' angle, degrees: positive to the right.
  float steer() const { return steer_; }

  void onEnable() override;
  void lateUpdate() override;

  static void reflect(TypeBuilder<RollingWheels>& t);

 private:
  void roll(float distance);
  void steerTo(float degrees);

  bool seated_ = false;  // lastPosition_, lastHeading_ and lastParent_ say where it stood last frame
  Vec3 lastPosition_{0, 0, 0};
  Vec3 lastHeading_{0, 0, 1};
  Ref<SceneObject> lastParent_;
  float steer_ = 0;
};

}  // namespace platform
