// The roller's task behaviour: it shows its controls when it starts, spins its drums with its speed and
// stops dead at its parking point.
#pragma once

#include "core/event_channels.h"

namespace platform {
class Rigidbody;
}

namespace road {

class RollerController : public platform::Component {
  ROADCREW_TYPE(RollerController)
 public:
  platform::Ref<platform::Rigidbody> rigidbody;  // the own body, taken before the first frame
  bool UseRotate = true;
  float RotateSpeed = 1.45f;  // the drums turn speed / RotateSpeed degrees a frame
  platform::Ref<platform::SceneObject> backRoller;   // required
  platform::Ref<platform::SceneObject> frontRoller;  // required
  platform::Ref<core::InputScritableObject> rollerController;  // optional: announces the roller controls

  static void reflect(platform::TypeBuilder<RollerController>& t);
  void start() override;
  void update() override;
  void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace road
