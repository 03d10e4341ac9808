/*
 * Adds the vehicle components to the registry, one call per type; VehicleRoster is not among them
 * because it is an engine module and not a component.
 */
#include "platform/vehicle/vehicle_types.h"

#include "platform/reflect/registry.h"
#include "platform/vehicle/carrier.h"
#include "platform/vehicle/ramp.h"
#include "platform/vehicle/rolling_wheels.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform {

void registerVehicleTypes(Registry& registry) {
  registry.add<VehicleController>();
  registry.add<VehicleCamera>();
  registry.add<Ramp>();
  registry.add<Carrier>();
  registry.add<RollingWheels>();
}

}  // namespace platform
