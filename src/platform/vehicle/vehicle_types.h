#pragma once

namespace platform {
class Registry;
// The vehicle controller, its camera, ramps, carriers and rolling wheels, for scene files.
void registerVehicleTypes(Registry& registry);
}  // namespace platform
