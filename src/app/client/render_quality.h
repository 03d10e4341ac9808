// What each quality level turns on (docs/rendering.md has the table for people). The level comes from
// the render settings; the shadow distance is a setting of its own and applies at every level that
// draws shadows.
#pragma once

#include <algorithm>

#include "app/client/scene_shaders.h"

namespace app {

struct RenderQuality {
  LitFeatures lit;
  int shadowMapSize = 0;        // texels a side; 0 draws no shadows
  bool shadowFiltered = false;  // each lookup blends the four nearest texels: soft edges
  int msaaSamples = 0;          // 0: edges are not smoothed
};

inline RenderQuality renderQuality(int level) {
  switch (std::clamp(level, 0, 3)) {
    case 0:  // Low: sun and ambient light only, flat patterns, no shadows
      return {{false, 0, 0}, 0, false, 0};
    case 1:  // Medium: grain and highlights, hard sun shadows, two extra lights
      return {{true, 1, 2}, 1024, false, 0};
    case 2:  // High: soft shadows, four extra lights, smoothed edges
      return {{true, 1, 4}, 2048, true, 0};
    default:  // Ultra: wider soft shadows from a finer map, eight extra lights
      return {{true, 9, 8}, 4096, true, 4};
  }
}

}  // namespace app
