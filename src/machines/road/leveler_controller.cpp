/*
 * Holds and frees the leveler's body by switching it between kinematic and dynamic, according to
 * the tag of the trigger it enters. awake() must fetch the body before start() frees it, and a
 * missing body turns each switch into a no-op.
 */
#include "machines/road/leveler_controller.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace road {

void LevelerController::reflect(platform::TypeBuilder<LevelerController>& t) {
  t.field("leveler", &LevelerController::leveler).required()
      .field("rigidbody", &LevelerController::rigidbody)
      .method("OnAgain", &LevelerController::OnAgain);
}

void LevelerController::awake() { rigidbody = getComponent<platform::Rigidbody>(); }

void LevelerController::start() {
  if (leveler) leveler->OnRaise();
  setKinematic(false);
}

void LevelerController::setKinematic(bool kinematic) const {
  if (rigidbody) rigidbody->setKinematic(kinematic);
}

void LevelerController::onTriggerEnter(platform::Collider& other) {
  if (other.object().compareTag("parking")) {
    // No release is scheduled here, unlike at a "Stop" mark, where OnAgain follows after 0.1
    // seconds.
    setKinematic(true);
  } else if (other.object().compareTag("Stop")) {
    setKinematic(true);
    // Each mark stops the leveler once.
    other.setEnabled(false);
    invoke("OnAgain", kStopSeconds);
  }
}

void LevelerController::OnAgain() { setKinematic(false); }

}  // namespace road
