// Registers the gameplay core's component and asset types for scene files.
#pragma once

namespace platform {
class Registry;
}

namespace core {
void registerTypes(platform::Registry& registry);
}
