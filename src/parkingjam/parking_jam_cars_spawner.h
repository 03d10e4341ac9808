// A vehicle set of the parking jam: the vehicle templates one category of levels draws from.
#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace parkingjam {

// One entry of a vehicle set.
class ParkingJamVehicleEntry : public platform::Asset {
  ROADCREW_TYPE(ParkingJamVehicleEntry)
 public:
  platform::Ref<platform::Template> Vehicle;

  static void reflect(platform::TypeBuilder<ParkingJamVehicleEntry>& t);
};

class ParkingJamCarsSpawner : public platform::Asset {
  ROADCREW_TYPE(ParkingJamCarsSpawner)
 public:
  std::vector<platform::Ref<ParkingJamVehicleEntry>> _SelecetedVehicle;

  static void reflect(platform::TypeBuilder<ParkingJamCarsSpawner>& t);
};

}  // namespace parkingjam
