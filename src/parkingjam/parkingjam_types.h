// Registers the parking jam's component and asset types.
#pragma once

namespace platform {
class Registry;
}

namespace parkingjam {
void registerTypes(platform::Registry& registry);
}
