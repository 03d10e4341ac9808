// The data of one parking-jam level, on its template: where the vehicles stand and what the level
// picks around them.
#pragma once

#include <vector>

#include "parkingjam/parking_jam_selections.h"
#include "platform/engine/engine.h"

namespace parkingjam {

class ParkingJamLevelDataHandler : public platform::Component {
  ROADCREW_TYPE(ParkingJamLevelDataHandler)
 public:
  // One slot per vehicle: its position, rotation and parent.
  std::vector<platform::Ref<platform::SceneObject>> VehiclePositions;
  SelectedVehicles _SelectedVehicles = SelectedVehicles::Tractors;
  SelectedEnviorment _SelectedEnviorment = SelectedEnviorment::House_Enviorment;
  SelectedPath _SelectedPath = SelectedPath::TwoByTwo_Path;

  static void reflect(platform::TypeBuilder<ParkingJamLevelDataHandler>& t);
};

}  // namespace parkingjam
