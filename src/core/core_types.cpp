#include "core/core_types.h"

#include "platform/reflect/registry.h"

namespace core {

void registerTypes(platform::Registry& registry) { (void)registry; }

}  // namespace core
