#include "platform/platform_types.h"

#include "platform/input/input.h"
#include "platform/physics/physics_types.h"
#include "platform/reflect/registry.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"

namespace platform {

void registerPlatformTypes(Registry& registry) {
  // Each module adds its own types here.
  registerInputTypes(registry);
  registerUiTypes(registry);
  registerPhysicsTypes(registry);
  registerVehicleTypes(registry);
}

}  // namespace platform
