#pragma once

namespace platform {
class Registry;
// The vehicle controller and its camera, for scene files.
void registerVehicleTypes(Registry& registry);
}  // namespace platform
