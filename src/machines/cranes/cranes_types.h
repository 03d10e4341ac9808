// Registers the bridge cranes' component types: the crane family, its step bar and the site props.
#pragma once

namespace platform {
class Registry;
}

namespace cranes {
void registerTypes(platform::Registry& registry);
}
