// Sits on a spray pipe beside its animator. The pipe's clip ends with an OnAnimationCompleted event,
// which this passes to the tank as OnAnimationEnded(name): "mid" from the first-stage pipes, "main"
// from the second-stage ones.
#pragma once

#include <string>

#include "platform/engine/engine.h"

namespace road {

class WaterTankController;

class AnimationHandler : public platform::Component {
  ROADCREW_TYPE(AnimationHandler)
 public:
  std::string name;
  platform::Ref<WaterTankController> tankController;

  static void reflect(platform::TypeBuilder<AnimationHandler>& t);

  void OnAnimationCompleted();
};

}  // namespace road
