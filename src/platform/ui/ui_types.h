// Registers the UI, audio, camera and render types, so scene files can name them.
#pragma once

namespace platform {
class Registry;
void registerUiTypes(Registry& registry);
}  // namespace platform
