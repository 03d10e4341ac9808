#include "machines/road/animation_handler.h"

#include "machines/road/water_tank_controller.h"

namespace road {

void AnimationHandler::reflect(platform::TypeBuilder<AnimationHandler>& t) {
  t.field("name", &AnimationHandler::name)
      .field("tankController", &AnimationHandler::tankController).required()
      .method("OnAnimationCompleted", &AnimationHandler::OnAnimationCompleted);
}

void AnimationHandler::OnAnimationCompleted() {
  // A message rather than a call: every component on the tank's object that listens gets it.
  if (WaterTankController* tank = tankController.get())
    engine().sendMessage(tank->object(), "OnAnimationEnded", name);
}

}  // namespace road
