/*
 * Plays the gate's transition when a vehicle enters the trigger and pops up a randomly chosen
 * emoji over it when it leaves. The emojis belong to the shared game handler, so only the exit
 * depends on it.
 */
#include "parkingjam/gate_control.h"

#include "parkingjam/player_control.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/physics/collider.h"
#include "platform/ui/screen_transition.h"

namespace parkingjam {

namespace {
constexpr float kHappyEmojiSeconds = 2;
}

void GateControl::reflect(platform::TypeBuilder<GateControl>& t) {
  t.field("TransitionGameobject", &GateControl::TransitionGameobject).required();
}

void GateControl::onTriggerEnter(platform::Collider& other) {
  if (!vehicleOf(other)) return;
  platform::playScreenTransition(TransitionGameobject.get(), platform::ScreenTransition::Direction::In);
}

void GateControl::onTriggerExit(platform::Collider& other) {
  platform::SceneObject* vehicle = vehicleOf(other);
  TQ_ParkingJamGameHandler* handler = TQ_ParkingJamGameHandler::Instance.get();
  // An empty list must stop here, since there would be no valid index to draw.
  if (!vehicle || !handler || handler->HappyEmojis.empty()) return;
  const int count = static_cast<int>(handler->HappyEmojis.size());
  // The pick is used directly as an index: with three emojis it must be 0, 1 or 2, so count itself
  // is never a valid result.
  const int pick = engine().random().range(0, count);
  handler->popUp(handler->HappyEmojis[static_cast<size_t>(pick)].get(), *vehicle, kHappyEmojiSeconds);
}

}  // namespace parkingjam
