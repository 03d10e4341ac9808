// What a parking-jam level picks: its vehicle category, its surroundings and its exit-path layout.
// Values count from 0 in this order; level files name the members.
#pragma once

namespace parkingjam {

enum class SelectedVehicles : int {
  Tractors,
  Ambulances_FireTruck_PoliceCars,
  Truck4x4_Cars_Van,
  Truck4x4Loaded,
  DumperTruck_Mixer_Garbage,
};

enum class SelectedEnviorment : int {
  House_Enviorment,
  Wheat_Enviorment,
  Cotton_Enviorment,
  Park_Enviorment,
  City_Enviorment,
  PolyGonCity_Enviorment,
  Sea_Enviorment,
  Jungle_Enviorment,
};

enum class SelectedPath : int {
  TwoByTwo_Path,
  TwoByThree_Path,
  ThreeByThree_Path,
  ThreeByTwo_Path,
  ThreeByOne_Path,
};

}  // namespace parkingjam
