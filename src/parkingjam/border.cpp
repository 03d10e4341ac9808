/*
 * Hands a colliding vehicle over from PlayerControl to its pathfinding agent, with coins and
 * sounds from the shared game handler. The agent's enabled state doubles as the record that the
 * handover has happened.
 */
#include "parkingjam/border.h"

#include "parkingjam/player_control.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/physics/collider.h"
#include "platform/physics/pathfinding_agent.h"
#include "platform/ui/audio.h"

namespace parkingjam {

namespace {
constexpr float kCoinsSeconds = 2;
}

void Border::onCollisionEnter(platform::Collider& other) {
  platform::SceneObject* vehicle = vehicleOf(other);
  if (!vehicle) return;
  auto* agent = vehicle->getComponent<platform::PathfindingAgent>();
  // Once on its way out a vehicle may brush the border again; it has been counted out already.
  if (agent && agent->enabled()) return;
  // The handler supplies only the effects, so without one the vehicle still changes over.
  TQ_ParkingJamGameHandler* handler = TQ_ParkingJamGameHandler::Instance.get();
  if (handler) handler->playOnce(handler->CoinsSound.get());
  if (auto* sound = vehicle->getComponent<platform::AudioSource>()) {
    if (handler) sound->setClip(handler->EngineSound.get());
    sound->play();
  }
  if (handler) handler->popUp(handler->Coins.get(), *vehicle, kCoinsSeconds);
  platform::logInfo("WHAT!!!!!!!!!!!");
  // Player control goes off before the agent comes on, so the two do not steer the vehicle
  // together.
  if (auto* control = vehicle->getComponent<PlayerControl>()) control->setEnabled(false);
  if (agent) agent->setEnabled(true);
}

}  // namespace parkingjam
