/*
 * Keeps the component registered with its road sensor only while enabled, so the response list
 * runs for events raised in that time.
 */
#include "core/road_event_listeners.h"

namespace core {

void RoadEventListeners::reflect(platform::TypeBuilder<RoadEventListeners>& t) {
  t.field("roadSensor", &RoadEventListeners::roadSensor).required()
      .field("OnRoadTigger", &RoadEventListeners::OnRoadTigger)
      .method("RaiseEvent", &RoadEventListeners::RaiseEvent);
}

void RoadEventListeners::onEnable() {
  if (roadSensor) roadSensor->RegisterEventListenrs(this);
}

void RoadEventListeners::onDisable() {
  // Must withdraw the same `this` that onEnable registered.
  if (roadSensor) roadSensor->UnRegisterEventListers(this);
}

}  // namespace core
