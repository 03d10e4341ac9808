/*
 * Removes a vehicle on contact and then reports it to the game handler through VehicleCounter().
 * Without a handler the vehicle is still removed, but only a warning marks it.
 */
#include "parkingjam/destroy.h"

#include "parkingjam/player_control.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/physics/collider.h"

namespace parkingjam {

void Destroy::onCollisionEnter(platform::Collider& other) {
  platform::SceneObject* vehicle = vehicleOf(other);
  if (!vehicle) return;
  engine().destroy(vehicle);
  if (TQ_ParkingJamGameHandler* handler = TQ_ParkingJamGameHandler::Instance.get()) handler->VehicleCounter();
  else platform::logWarning("Destroy: no parking-jam handler in the scene to count the vehicle out");
}

}  // namespace parkingjam
