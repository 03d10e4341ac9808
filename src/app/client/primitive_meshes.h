// The shapes a mesh renderer names, as triangle lists in the object's local space.
//
// Every primitive fits the unit cube centred on the object's origin, so a transform's scale is the
// shape's size: box 1x1x1, cylinder and sphere of diameter 1 (the cylinder's axis is +Y), plane 1x1
// facing +Y, ring a flat band of outer diameter 1 lying in the ground plane, arrow a flat arrow in the
// ground plane pointing +Z (forward).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/render.h"

namespace app {

struct MeshVertex {
  platform::Vec3 position;
  platform::Vec3 normal;
  platform::Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

MeshData buildPrimitive(platform::Primitive primitive);

}  // namespace app
