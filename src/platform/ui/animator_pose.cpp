/*
 * Writes the object's local pose from how far the Animator beside it has got through its clip.
 * start() finds that animator and lays down the first pose, and lateUpdate() then follows the
 * clip's normalized time.
 */
#include "platform/ui/animator_pose.h"

#include "platform/ui/animator.h"

namespace platform {

void AnimatorPose::reflect(TypeBuilder<AnimatorPose>& t) {
  t.field("fromRotation", &AnimatorPose::fromRotation)
      .field("toRotation", &AnimatorPose::toRotation)
      .field("movePosition", &AnimatorPose::movePosition)
      .field("fromPosition", &AnimatorPose::fromPosition)
      .field("toPosition", &AnimatorPose::toPosition);
}

void AnimatorPose::start() {
  animator_ = object().getComponent<Animator>();
  if (!animator_) engine().log().warning("AnimatorPose on " + object().name() + " has no Animator beside it: it holds its first pose");
  apply(0);
}

void AnimatorPose::lateUpdate() { apply(animator_ ? math::clamp01(animator_->normalizedTime()) : 0); }

// applied_ starts at -1, so the first call always writes. Angles blend number by number: going
// from 0 to 270 turns through 270 degrees, not 90 the other way.
void AnimatorPose::apply(float clipShare) {
  if (clipShare == applied_) return;
  applied_ = clipShare;
  const float s = math::smoothStep(0, 1, clipShare);
  Transform& t = transform();
  t.setLocalRotation(math::euler(fromRotation + (toRotation - fromRotation) * s));
  if (movePosition) t.setLocalPosition(fromPosition + (toPosition - fromPosition) * s);
}

}  // namespace platform
