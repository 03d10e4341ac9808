// Where the game's reference screen lies in the window.
//
// The picture keeps the reference aspect (16:9 landscape, 9:16 portrait) whatever the window's shape:
// it is the largest such rectangle that fits, centred, with bars beside or above it. So the HUD keeps its
// layout, and a screen point the game works out (a ray through the screen, a marker over a vehicle)
// lands where the window shows it.
#pragma once

#include "platform/math/math.h"

namespace app {

struct ScreenMapping {
  platform::Vec2 reference{1920, 1080};  // the UI's units, origin bottom left, y up
  platform::Vec2 origin{0, 0};           // the picture's top-left corner, in window points (y down)
  float scale = 1;                       // window points per reference unit
  platform::Vec2 window{0, 0};           // the window's size in points

  platform::Vec2 size() const { return reference * scale; }
  platform::Vec2 toWindow(platform::Vec2 ref) const {
    return {origin.x + ref.x * scale, origin.y + (reference.y - ref.y) * scale};
  }
  platform::Vec2 toReference(platform::Vec2 window) const {
    return {(window.x - origin.x) / scale, reference.y - (window.y - origin.y) / scale};
  }
  bool inPicture(platform::Vec2 window) const {
    const platform::Vec2 r = toReference(window);
    return r.x >= 0 && r.y >= 0 && r.x <= reference.x && r.y <= reference.y;
  }
};

inline ScreenMapping fitReference(platform::Vec2 reference, platform::Vec2 window) {
  ScreenMapping m;
  m.reference = reference;
  m.window = window;
  if (reference.x <= 0 || reference.y <= 0 || window.x <= 0 || window.y <= 0) return m;
  m.scale = std::min(window.x / reference.x, window.y / reference.y);
  m.origin = (window - reference * m.scale) * 0.5f;
  return m;
}

}  // namespace app
