// Registers every game type of every subsystem, for the executable and for tests that load content.
#pragma once

namespace platform {
class Registry;
}

namespace core {
void registerGameTypes(platform::Registry& registry);
}
