// A pose that follows the animator beside it: clips carry only a length and events, so what a clip
// moves is written here, as the object's local rotation (Euler degrees) and, when asked, its local
// position, each eased from its `from` to its `to` value over the clip. A frozen or never-started
// animator holds the `from` pose; a finished one holds the `to` pose.
#pragma once

#include "platform/engine/engine.h"

namespace platform {

class Animator;

class AnimatorPose : public Component {
  ROADCREW_TYPE(AnimatorPose)
 public:
  Vec3 fromRotation{0, 0, 0};
  Vec3 toRotation{0, 0, 0};
  bool movePosition = false;
  Vec3 fromPosition{0, 0, 0};
  Vec3 toPosition{0, 0, 0};

  static void reflect(TypeBuilder<AnimatorPose>& t);
  void start() override;
  void lateUpdate() override;

 private:
  void apply(float clipShare);

  Ref<Animator> animator_;
  float applied_ = -1;  // the clip share last written; the pose is written only when it moves
};

}  // namespace platform
