// Lets the end of an animation clip trigger scene actions: a clip event calls animationEnded().
#pragma once

#include "platform/engine/engine.h"
#include "platform/reflect/response_list.h"

namespace world {

class AnimationComplete : public platform::Component {
  ROADCREW_TYPE(AnimationComplete)
 public:
  platform::ResponseList onComplete;

  static void reflect(platform::TypeBuilder<AnimationComplete>& t) {
    t.field("onComplete", &AnimationComplete::onComplete).method("animationEnded", &AnimationComplete::animationEnded);
  }
  void animationEnded() { onComplete.invoke(); }
};

}  // namespace world
