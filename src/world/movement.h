// Walks its object along a waypoint list, in order or at random, turning gently towards the next point:
// the turn's limit grows with the game's running time, so turns are soft in a scene's first seconds.
#pragma once

#include "platform/engine/engine.h"

namespace world {

class Waypoint;

class Movement : public platform::Component {
  ROADCREW_TYPE(Movement)
 public:
  float speed = 0;  // units per second
  platform::Ref<Waypoint> wayPoint;
  bool sequence = false;
  bool random = false;
  float changePointDistance = 0.2f;
  float smoothRotationSpeed = 0.5f;
  int currentPoint = 0;
  float distanceWaypoint = 0;
  int randomPointIndex = 0;

  static void reflect(platform::TypeBuilder<Movement>& t);
  void fixedUpdate() override;
};

}  // namespace world
