/*
 * Describes the level catalogue to the reflection layer and turns a vehicle category into its
 * vehicle set. The game handler asks for that set while it builds a level and fills the slots from
 * it.
 */
#include "parkingjam/parking_jam_level_spawner.h"

#include "parkingjam/parking_jam_cars_spawner.h"

namespace parkingjam {

void ParkingJam3dLevels::reflect(platform::TypeBuilder<ParkingJam3dLevels>& t) {
  t.field("LevelName", &ParkingJam3dLevels::LevelName).field("Levels", &ParkingJam3dLevels::Levels).required();
}

ParkingJamCarsSpawner* ParkingJamLevelSpawner::vehicleSet(SelectedVehicles category) const {
  switch (category) {
    case SelectedVehicles::Tractors: return _Tractors.get();
    case SelectedVehicles::Ambulances_FireTruck_PoliceCars: return _Ambulances_FireTruck_PoliceCars.get();
    case SelectedVehicles::Truck4x4_Cars_Van: return _Truck4x4_Cars_Van.get();
    case SelectedVehicles::Truck4x4Loaded: return _Truck4x4Loaded.get();
    case SelectedVehicles::DumperTruck_Mixer_Garbage: return _DumperTruck_Mixer_Garbage.get();
  }
  // Reached only by a number outside 0..4 cast to the enumeration. Callers have to check for null
  // in any case, since a set that was never assigned gives it too.
  return nullptr;
}

void ParkingJamLevelSpawner::reflect(platform::TypeBuilder<ParkingJamLevelSpawner>& t) {
  using S = ParkingJamLevelSpawner;
  // Only the level list is required. A category without a set makes vehicleSet return null, and
  // the level is then built with its slots empty.
  t.field("_ParkingJam3dLevels", &S::_ParkingJam3dLevels).required()
      .field("_Tractors", &S::_Tractors)
      .field("_Ambulances_FireTruck_PoliceCars", &S::_Ambulances_FireTruck_PoliceCars)
      .field("_Truck4x4_Cars_Van", &S::_Truck4x4_Cars_Van)
      .field("_Truck4x4Loaded", &S::_Truck4x4Loaded)
      .field("_DumperTruck_Mixer_Garbage", &S::_DumperTruck_Mixer_Garbage);
}

}  // namespace parkingjam
