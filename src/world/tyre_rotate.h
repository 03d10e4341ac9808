// A traffic vehicle's four tyres rolling at a steady rate, about X or about Z.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace world {

class TyreRotate : public platform::Component {
  ROADCREW_TYPE(TyreRotate)
 public:
  std::vector<platform::Ref<platform::SceneObject>> Tyres;  // four
  float speed = 100;  // degrees per second
  bool X = true;      // about X, else about Z

  static void reflect(platform::TypeBuilder<TyreRotate>& t) {
    t.field("Tyres", &TyreRotate::Tyres).field("speed", &TyreRotate::speed).field("X", &TyreRotate::X);
  }
  void update() override;
};

}  // namespace world
