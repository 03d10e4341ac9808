// What each quality level turns on (docs/rendering.md has the table for people). The level comes from
// the render settings; the shadow distance is a setting of its own and applies at every level that
// draws shadows.
#pragma once

#include <algorithm>

#include "app/client/scene_shaders.h"

namespace app {

struct RenderQuality {
  LitFeatures lit;
  int shadowMapSize = 0;        // texels a side of the (near) cascade's map; 0 draws no shadows
  int farShadowMapSize = 0;     // texels a side of the far cascade's map, with two
  bool shadowFiltered = false;  // each lookup blends the four nearest texels: soft edges
  bool smoothEdges = false;     // a pass over the finished picture blends along edges
};

inline RenderQuality renderQuality(int level) {
  switch (std::clamp(level, 0, 3)) {
    case 0:  // Low: sun and ambient light only, flat patterns, no shadows
      return {{false, 0, 0, 1}, 0, 0, false, false};
    case 1:  // Medium: grain and highlights, hard sun shadows from one map, two extra lights
      return {{true, 1, 2, 1}, 1024, 0, false, false};
    case 2:  // High: soft shadows, finer near the camera, four extra lights
      return {{true, 1, 4, 2}, 1024, 1024, true, false};
    default:  // Ultra: softer shadows, twice as fine near the camera, eight extra lights, smoothed edges.
      // The far cascade keeps High's map: its texels cover the distance, where four times as many would
      // cost the sun's pass more than any other part of the frame and show least.
      return {{true, 4, 8, 2}, 2048, 1024, true, true};
  }
}

}  // namespace app
