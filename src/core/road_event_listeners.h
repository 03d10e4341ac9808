// Listens to a road-sensor channel and runs its response list.
#pragma once

#include "core/event_channels.h"

namespace core {

class RoadEventListeners : public platform::Component {
  ROADCREW_TYPE(RoadEventListeners)
 public:
  platform::Ref<RoadSensor> roadSensor;  // required
  platform::ResponseList OnRoadTigger;

  static void reflect(platform::TypeBuilder<RoadEventListeners>& t);
  void onEnable() override;
  void onDisable() override;
  void RaiseEvent() { OnRoadTigger.invoke(); }
};

}  // namespace core
