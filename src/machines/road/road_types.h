// Registers the road machines' component types.
#pragma once

namespace platform {
class Registry;
}

namespace road {
void registerTypes(platform::Registry& registry);
}
