// The drill machine's bit: while drilling, its upper and lower parts counter-rotate about their own
// vertical axes.
#pragma once

#include "platform/engine/engine.h"

namespace world {

class DrrillRotate : public platform::Component {
  ROADCREW_TYPE(DrrillRotate)
 public:
  platform::Ref<platform::SceneObject> UperDrillPart;
  platform::Ref<platform::SceneObject> LowerPart;
  float Speed = 400;  // degrees per second
  bool Drilling = false;

  static void reflect(platform::TypeBuilder<DrrillRotate>& t) {
    t.field("UperDrillPart", &DrrillRotate::UperDrillPart)
        .field("LowerPart", &DrrillRotate::LowerPart)
        .field("Speed", &DrrillRotate::Speed)
        .field("Drilling", &DrrillRotate::Drilling);
  }
  void update() override;
};

}  // namespace world
