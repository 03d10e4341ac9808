// How the dumper and the loading trucks reach their panel's step-button component (the unload button,
// the fill buttons). They need one operation of it and at most one of its fields, so they go through the
// registry by the component's type name instead of holding its class.
#pragma once

#include <string_view>

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace road::step_buttons {

// The first component of the named type in the scene (as find-by-type sees it), or null when the type
// is not registered or no active object holds one.
platform::Component* findInScene(platform::Engine& engine, std::string_view typeName);

// Calls the component's operation of that name; nothing when the component is null or has none.
void call(platform::Component* button, std::string_view operation);

// The image the component's field of that name refers to; null when the component is null, the field is
// not an image reference or it is unset.
platform::Image* image(platform::Component* button, std::string_view field);

}  // namespace road::step_buttons
