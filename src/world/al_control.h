// Sends its navigation agent to a destination once; the agent walks there by itself.
#pragma once

#include "platform/engine/engine.h"

namespace world {

class AlControl : public platform::Component {
  ROADCREW_TYPE(AlControl)
 public:
  platform::Ref<platform::SceneObject> Des;

  static void reflect(platform::TypeBuilder<AlControl>& t) { t.field("Des", &AlControl::Des); }
  void start() override;
};

}  // namespace world
