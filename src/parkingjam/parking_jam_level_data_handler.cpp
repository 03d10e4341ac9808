/*
 * Describes the level data to the reflection layer; only the vehicle slots are marked required, as
 * the three selections have defaults in the class.
 */
#include "parkingjam/parking_jam_level_data_handler.h"

namespace parkingjam {

void ParkingJamLevelDataHandler::reflect(platform::TypeBuilder<ParkingJamLevelDataHandler>& t) {
  using D = ParkingJamLevelDataHandler;
  t.field("VehiclePositions", &D::VehiclePositions).required()
      .field("_SelectedVehicles", &D::_SelectedVehicles)
      .field("_SelectedEnviorment", &D::_SelectedEnviorment)
      .field("_SelectedPath", &D::_SelectedPath);
}

}  // namespace parkingjam
