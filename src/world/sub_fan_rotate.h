// Two fans on a vehicle turning with its speed: the body's speed divided by `RotateSpeed`, in degrees a
// frame.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Rigidbody;
}

namespace world {

class SubFanRotate : public platform::Component {
  ROADCREW_TYPE(SubFanRotate)
 public:
  platform::Ref<platform::Rigidbody> rigidbody;  // its own, taken at start
  bool UseRotate = true;
  float RotateSpeed = 1.45f;
  platform::Ref<platform::SceneObject> Fan1;
  platform::Ref<platform::SceneObject> Fan2;

  static void reflect(platform::TypeBuilder<SubFanRotate>& t) {
    t.field("UseRotate", &SubFanRotate::UseRotate)
        .field("RotateSpeed", &SubFanRotate::RotateSpeed)
        .field("Fan1", &SubFanRotate::Fan1)
        .field("Fan2", &SubFanRotate::Fan2);
  }
  void start() override;
  void update() override;
};

}  // namespace world
