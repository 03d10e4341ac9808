// Registers the world ambience's component types for scene files.
#pragma once

namespace platform {
class Registry;
}

namespace world {
void registerTypes(platform::Registry& registry);
}
