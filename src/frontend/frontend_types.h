// Registers the front end's component types for scene files.
#pragma once

namespace platform {
class Registry;
}

namespace frontend {
void registerTypes(platform::Registry& registry);
}
