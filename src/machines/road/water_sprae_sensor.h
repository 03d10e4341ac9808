// The water tank's spray: a trigger under the truck that wets the earth tiles it passes and completes
// the task after its limit.
#pragma once

#include "platform/engine/engine.h"

namespace road {

class WaterSpraeSensor : public platform::Component {
  ROADCREW_TYPE(WaterSpraeSensor)
 public:
  int tilesCounter = 0;
  int tilesLimit = 67;
  bool oneTimeCheck = true;
  platform::ResponseList OnMudLevelComplete;

  static void reflect(platform::TypeBuilder<WaterSpraeSensor>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace road
