#include "machines/road/roller_controller.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace road {

void RollerController::reflect(platform::TypeBuilder<RollerController>& t) {
  using R = RollerController;
  t.field("rigidbody", &R::rigidbody)
      .field("UseRotate", &R::UseRotate)
      .field("RotateSpeed", &R::RotateSpeed)
      .field("backRoller", &R::backRoller).required()
      .field("frontRoller", &R::frontRoller).required()
      .field("rollerController", &R::rollerController);
}

void RollerController::start() {
  if (rollerController) rollerController->OnRaise();
  rigidbody = getComponent<platform::Rigidbody>();
}

void RollerController::update() {
  // A zero divisor would fill the drums' rotations with infinities.
  if (!UseRotate || !rigidbody || RotateSpeed == 0) return;
  // Per frame on purpose: the drums' look was tuned to it, not to the frame time.
  const platform::Vec3 spin{glm::length(rigidbody->velocity()) / RotateSpeed, 0, 0};
  for (const auto* drum : {&backRoller, &frontRoller})
    if (*drum) (*drum)->transform().rotate(spin);
}

void RollerController::onTriggerEnter(platform::Collider& other) {
  if (other.object().compareTag("parking") && rigidbody) rigidbody->setKinematic(true);
}

}  // namespace road
