#include "machines/road/road_types.h"

#include "machines/road/dumper_controller.h"
#include "machines/road/dumper_unload.h"
#include "machines/road/mixer_vehicle.h"
#include "machines/road/stone_vehicle.h"
#include "platform/reflect/registry.h"

namespace road {

void registerTypes(platform::Registry& registry) {
  // The dumper's unload spot and load-out; the stone and mixer trucks at the loading point.
  registry.add<DumperUnload>();
  registry.add<DumperController>();
  registry.add<StoneVehicle>();
  registry.add<MixerVehicle>();
}

}  // namespace road
