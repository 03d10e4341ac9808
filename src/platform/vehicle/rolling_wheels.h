// Wheels that roll with what carries them: each frame, after everything that moves things has run
// (physics, movers, tweens, animators), the object's travel along its own forward since the last frame
// turns every wheel about its local X by travel / radius. Forwards rolls the tops of the wheels forwards,
// backwards the other way; standing still, turning on the spot or sliding sideways leaves them.
//
// The travel is measured in the parent's space, so a machine riding a carrier (parented to a trailer's
// deck) keeps its wheels still while the carrier moves, and being re-parented, shown again after being
// hidden or first seen is no travel. However the object moves (its vehicle controller, a path mover, a
// tween of a scripted step), the wheels follow.
//
// A wheel is a pivot at the axle whose local X is the axle; the tyre hangs under it.
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace platform {

class RollingWheels : public Component {
  ROADCREW_TYPE(RollingWheels)

 public:
  std::vector<Ref<SceneObject>> wheels;  // the pivots
  float radius = 0.5f;                   // of the tyres, in the object's units

  void onEnable() override;
  void lateUpdate() override;

  static void reflect(TypeBuilder<RollingWheels>& t);

 private:
  bool seated_ = false;  // lastPosition_ and lastParent_ say where it stood last frame
  Vec3 lastPosition_{0, 0, 0};
  Ref<SceneObject> lastParent_;
};

}  // namespace platform
