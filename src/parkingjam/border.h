// The lot's edge: a vehicle that drives into it has left the jam, and its pathfinding agent takes it
// out along the level's path.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Collider;
}

namespace parkingjam {

class Border : public platform::Component {
  ROADCREW_TYPE(Border)
 public:
  static void reflect(platform::TypeBuilder<Border>&) {}
  void onCollisionEnter(platform::Collider& other) override;
};

}  // namespace parkingjam
