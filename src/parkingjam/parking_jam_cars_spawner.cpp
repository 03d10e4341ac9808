/*
 * Registers the fields of two data-only assets, where a set refers to entries and each entry
 * refers to one vehicle template.
 */
#include "parkingjam/parking_jam_cars_spawner.h"

namespace parkingjam {

void ParkingJamVehicleEntry::reflect(platform::TypeBuilder<ParkingJamVehicleEntry>& t) {
  t.field("Vehicle", &ParkingJamVehicleEntry::Vehicle).required();
}

void ParkingJamCarsSpawner::reflect(platform::TypeBuilder<ParkingJamCarsSpawner>& t) {
  t.field("_SelecetedVehicle", &ParkingJamCarsSpawner::_SelecetedVehicle).required();
}

}  // namespace parkingjam
