// Per-layer cull distances: a camera draws each of its 32 render layers up to its own distance, 0 meaning
// its far clip plane. The components that set them hand the camera on their object a table of 32.
#pragma once

#include <array>

#include "platform/engine/engine.h"

namespace world {

inline constexpr int kRenderLayers = 32;
using LayerDistances = std::array<float, kRenderLayers>;

// A missing camera is skipped.
void giveCullDistances(platform::SceneObject& object, const LayerDistances& distances);

}  // namespace world
