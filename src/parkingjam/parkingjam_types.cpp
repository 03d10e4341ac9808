/*
 * Makes the parking jam's enumerations and classes known to the registry passed in. The three
 * enumerations are given as explicit name and number pairs, while the classes are added by type
 * alone and describe their own fields in their static reflect methods. Nothing is kept here
 * between calls; the result lives in the registry.
 */
#include "parkingjam/parkingjam_types.h"

#include "parkingjam/block_box.h"
#include "parkingjam/border.h"
#include "parkingjam/destroy.h"
#include "parkingjam/game_manager.h"
#include "parkingjam/gate_control.h"
#include "parkingjam/menu_manager.h"
#include "parkingjam/parking_jam_cars_spawner.h"
#include "parkingjam/parking_jam_level_data_handler.h"
#include "parkingjam/parking_jam_level_spawner.h"
#include "parkingjam/player_control.h"
#include "parkingjam/tq_parking_jam_game_handler.h"
#include "platform/reflect/registry.h"

namespace parkingjam {

void registerTypes(platform::Registry& registry) {
  // The pairs repeat the enumeration by hand, so a member added or moved there must be changed
  // here as well: Truck4x4Loaded is the fourth member, counted from 0, and therefore 3.
  registry.addEnum<SelectedVehicles>("SelectedVehicles", {{"Tractors", 0},
                                                          {"Ambulances_FireTruck_PoliceCars", 1},
                                                          {"Truck4x4_Cars_Van", 2},
                                                          {"Truck4x4Loaded", 3},
                                                          {"DumperTruck_Mixer_Garbage", 4}});
  // The spelling has to stay as it is in the enumeration, "Enviorment" included, because level
  // files refer to members by name.
  registry.addEnum<SelectedEnviorment>("SelectedEnviorment", {{"House_Enviorment", 0},
                                                              {"Wheat_Enviorment", 1},
                                                              {"Cotton_Enviorment", 2},
                                                              {"Park_Enviorment", 3},
                                                              {"City_Enviorment", 4},
                                                              {"PolyGonCity_Enviorment", 5},
                                                              {"Sea_Enviorment", 6},
                                                              {"Jungle_Enviorment", 7}});
  // The numbers follow the declaration order, not the sizes in the names: ThreeByThree_Path is 2
  // and comes before ThreeByTwo_Path, which is 3.
  registry.addEnum<SelectedPath>("SelectedPath", {{"TwoByTwo_Path", 0},
                                                  {"TwoByThree_Path", 1},
                                                  {"ThreeByThree_Path", 2},
                                                  {"ThreeByTwo_Path", 3},
                                                  {"ThreeByOne_Path", 4}});
  // Data classes and scene components go through the same call. A new class of the mode needs its
  // own line here as well as a reflect method.
  registry.add<ParkingJamVehicleEntry>();
  registry.add<ParkingJamCarsSpawner>();
  registry.add<ParkingJam3dLevels>();
  registry.add<ParkingJamLevelSpawner>();
  registry.add<ParkingJamLevelDataHandler>();
  registry.add<TQ_ParkingJamGameHandler>();
  registry.add<PlayerControl>();
  registry.add<Border>();
  registry.add<Destroy>();
  registry.add<GateControl>();
  registry.add<BlockBox>();
  registry.add<MenuManager>();
  registry.add<GameManager>();
}

}  // namespace parkingjam
