/*
 * Passes one registry to each game subsystem in turn, so that every one adds its own types to it.
 */
#include "app/game_types.h"

#include "ads/ads_types.h"
#include "core/core_types.h"
#include "frontend/frontend_types.h"
#include "machines/cranes/cranes_types.h"
#include "machines/road/road_types.h"
#include "parkingjam/parkingjam_types.h"
#include "services/services_types.h"
#include "world/world_types.h"

namespace app {

// Call it before loading a scene that names these types.
void registerGameTypes(platform::Registry& registry) {
  core::registerTypes(registry);
  road::registerTypes(registry);
  cranes::registerTypes(registry);
  world::registerTypes(registry);
  parkingjam::registerTypes(registry);
  ads::registerTypes(registry);
  services::registerTypes(registry);
  frontend::registerTypes(registry);
}

}  // namespace app
