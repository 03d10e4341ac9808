#include "world/sub_fan_rotate.h"

#include "platform/physics/rigidbody.h"

namespace world {

void SubFanRotate::start() { rigidbody = object().getComponent<platform::Rigidbody>(); }

// Per frame, not per second: the fans' pace follows the frame rate, as it always has.
void SubFanRotate::update() {
  if (!UseRotate || !rigidbody || RotateSpeed == 0) return;
  const platform::Vec3 turn{glm::length(rigidbody->velocity()) / RotateSpeed, 0, 0};
  if (Fan1) Fan1->transform().rotate(turn);
  if (Fan2) Fan2->transform().rotate(turn);
}

}  // namespace world
