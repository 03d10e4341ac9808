// Registers every game subsystem's component and asset types, so scene files can name them. It stands
// above the game: each subsystem registers its own types in its `registerTypes`, and a new subsystem
// adds one line here.
#pragma once

namespace platform {
class Registry;
}

namespace app {
void registerGameTypes(platform::Registry& registry);
}
