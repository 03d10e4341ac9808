// The end of the exit path: a vehicle that reaches it is gone from the level.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Collider;
}

namespace parkingjam {

class Destroy : public platform::Component {
  ROADCREW_TYPE(Destroy)
 public:
  static void reflect(platform::TypeBuilder<Destroy>&) {}
  void onCollisionEnter(platform::Collider& other) override;
};

}  // namespace parkingjam
