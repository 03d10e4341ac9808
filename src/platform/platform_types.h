// Registers every engine-provided component and asset type, so scene files can name them.
#pragma once

namespace platform {
class Registry;
void registerPlatformTypes(Registry& registry);
}  // namespace platform
