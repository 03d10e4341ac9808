/*
 * Passes a raise on a shared channel asset on to the listeners registered with it at that moment.
 * Each raise hands ListenerList a small lambda that says what one listener has to do. The listener
 * headers are included here because those lambdas need the full classes, which the channel header
 * only forward-declares.
 */
#include "core/event_channels.h"

#include "core/game_event_listeners.h"
#include "core/input_controller_manager.h"
#include "core/road_event_listeners.h"

namespace core {

void LevelCompleted::reflect(platform::TypeBuilder<LevelCompleted>& t) {
  t.method("OnRaise", &LevelCompleted::OnRaise);
}
void LevelCompleted::OnRaise() {
  listners.raise([](GameEventListeners& l) { l.reponse.invoke(); });
}

void SubLevelCompleted::reflect(platform::TypeBuilder<SubLevelCompleted>& t) {
  t.method("OnRaise", &SubLevelCompleted::OnRaise);
}
void SubLevelCompleted::OnRaise() {
  // Goes through the listener's method, so its log line appears along with the response list.
  listners.raise([](GameEventListeners& l) { l.OnSublevelCompletion(); });
}

void InputScritableObject::reflect(platform::TypeBuilder<InputScritableObject>& t) {
  t.field("inputType", &InputScritableObject::inputType).method("OnRaise", &InputScritableObject::OnRaise);
}
void InputScritableObject::OnRaise() {
  // Copied before the walk, so a listener that changes inputType while responding does not alter
  // what the remaining listeners receive.
  const InputType type = inputType;
  listners.raise([type](InputControllerManager& l) { l.OnEventRasied(type); });
}

void RoadSensor::reflect(platform::TypeBuilder<RoadSensor>& t) { t.method("OnEvent", &RoadSensor::OnEvent); }
void RoadSensor::RegisterEventListenrs(RoadEventListeners* l) { eventListeners.add(l); }
void RoadSensor::UnRegisterEventListers(RoadEventListeners* l) { eventListeners.remove(l); }
void RoadSensor::OnEvent() {
  eventListeners.raise([](RoadEventListeners& l) { l.OnRoadTigger.invoke(); });
}

}  // namespace core
