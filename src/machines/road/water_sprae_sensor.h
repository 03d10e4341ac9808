// The water tank's spray: wets the earth tiles it passes and completes the task on the tile after the
// last one.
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

  static constexpr float kWetMetallic = 0.5f;

  static void reflect(platform::TypeBuilder<WaterSpraeSensor>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace road
