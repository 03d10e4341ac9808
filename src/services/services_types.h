// Registers the device services' component types for scene files.
#pragma once

namespace platform {
class Registry;
}

namespace services {
void registerTypes(platform::Registry& registry);
}
