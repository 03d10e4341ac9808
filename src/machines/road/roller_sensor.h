// A roller drum that darkens every stone tile it passes; it counts nothing and completes nothing.
#pragma once

#include "platform/engine/engine.h"

namespace road {

class RollerSensor : public platform::Component {
  ROADCREW_TYPE(RollerSensor)
 public:
  float valueDrakness = 0;  // the pressed tile's metallic value

  static void reflect(platform::TypeBuilder<RollerSensor>& t);
  void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace road
