// Spins its object about its local axes at a set rate while switched on.
#pragma once

#include "platform/engine/engine.h"
#include "platform/math/math.h"

namespace world {

class ObjectRotation : public platform::Component {
  ROADCREW_TYPE(ObjectRotation)
 public:
  platform::Vec3 _Rotation{0, 0, 0};  // degrees per second about X, Y, Z
  bool StartRotation = false;

  static void reflect(platform::TypeBuilder<ObjectRotation>& t) {
    t.field("_Rotation", &ObjectRotation::_Rotation).field("StartRotation", &ObjectRotation::StartRotation);
  }
  void update() override {
    if (StartRotation) transform().rotate(_Rotation * engine().time().deltaTime);
  }
};

}  // namespace world
