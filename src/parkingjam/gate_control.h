// The lot's gate: it swings as a vehicle drives through, and the driver cheers on the way out.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Collider;
}

namespace parkingjam {

class GateControl : public platform::Component {
  ROADCREW_TYPE(GateControl)
 public:
  platform::Ref<platform::SceneObject> TransitionGameobject;  // the gate, animated by the screen transition

  static void reflect(platform::TypeBuilder<GateControl>& t);
  void onTriggerEnter(platform::Collider& other) override;
  void onTriggerExit(platform::Collider& other) override;
};

}  // namespace parkingjam
