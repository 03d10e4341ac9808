// What each quality level turns on (docs/rendering.md has the table for people). The level comes from
// the render settings; the shadow distance is a setting of its own and applies at every level that
// draws shadows.
#pragma once

#include <algorithm>

#include "app/client/scene_shaders.h"

namespace app {

struct RenderQuality {
  LitFeatures lit;
  int shadowMapSize = 0;        // texels a side of each cascade's map; 0 draws no shadows
  bool shadowFiltered = false;  // each lookup blends the four nearest texels: soft edges
  int msaaSamples = 0;          // 0: edges are not smoothed
};

inline RenderQuality renderQuality(int level) {
  switch (std::clamp(level, 0, 3)) {
    case 0:  // Low: sun and ambient light only, flat patterns, no shadows
      return {{false, 0, 0, 1}, 0, false, 0};
    case 1:  // Medium: grain and highlights, hard sun shadows from one map, two extra lights
      return {{true, 1, 2, 1}, 1024, false, 0};
    case 2:  // High: soft shadows, finer near the camera, four extra lights
      return {{true, 1, 4, 2}, 1024, true, 0};
    default:  // Ultra: softer shadows from finer maps, eight extra lights, smoothed edges
      return {{true, 4, 8, 2}, 2048, true, 4};
  }
}

}  // namespace app
