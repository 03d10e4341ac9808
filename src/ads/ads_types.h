// Registers the ad layer's component types for scene files.
#pragma once

namespace platform {
class Registry;
}

namespace ads {
void registerTypes(platform::Registry& registry);
}
