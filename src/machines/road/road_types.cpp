#include "machines/road/road_types.h"

#include "platform/reflect/registry.h"

namespace road {

void registerTypes(platform::Registry& registry) {
  (void)registry;
}

}  // namespace road
