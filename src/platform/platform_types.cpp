#include "platform/platform_types.h"

#include "platform/reflect/registry.h"

namespace platform {

void registerPlatformTypes(Registry& registry) {
  // Each module adds its own types here.
  (void)registry;
}

}  // namespace platform
