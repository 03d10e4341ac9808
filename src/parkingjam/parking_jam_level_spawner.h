// The parking jam's level catalogue: the thirty level templates by level number, and the vehicle set
// of each category.
#pragma once

#include <string>
#include <vector>

#include "parkingjam/parking_jam_selections.h"
#include "platform/engine/engine.h"

namespace parkingjam {

class ParkingJamCarsSpawner;

// One entry of the catalogue.
class ParkingJam3dLevels : public platform::Asset {
  ROADCREW_TYPE(ParkingJam3dLevels)
 public:
  std::string LevelName = "Level ";  // a label
  platform::Ref<platform::Template> Levels;

  static void reflect(platform::TypeBuilder<ParkingJam3dLevels>& t);
};

class ParkingJamLevelSpawner : public platform::Asset {
  ROADCREW_TYPE(ParkingJamLevelSpawner)
 public:
  std::vector<platform::Ref<ParkingJam3dLevels>> _ParkingJam3dLevels;  // by level number, 0..29
  platform::Ref<ParkingJamCarsSpawner> _Tractors;
  platform::Ref<ParkingJamCarsSpawner> _Ambulances_FireTruck_PoliceCars;
  platform::Ref<ParkingJamCarsSpawner> _Truck4x4_Cars_Van;
  platform::Ref<ParkingJamCarsSpawner> _Truck4x4Loaded;
  platform::Ref<ParkingJamCarsSpawner> _DumperTruck_Mixer_Garbage;

  // The set of a category; null for a value outside the enumeration.
  ParkingJamCarsSpawner* vehicleSet(SelectedVehicles category) const;

  static void reflect(platform::TypeBuilder<ParkingJamLevelSpawner>& t);
};

}  // namespace parkingjam
