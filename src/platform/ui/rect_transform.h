// The placement of a UI widget in the screen's reference units (app.h).
//
// There is no deferred layout pass: a written position reads back as written, and the screen rectangle
// is worked out from the chain of parent rects whenever it is asked for.
#pragma once

#include "platform/engine/engine.h"

namespace platform {

struct ScreenRect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
  ROADCREW_TYPE(RectTransform)
 public:
  // Offset of the pivot from the anchor reference point.
  Vec2 anchoredPosition{0, 0};
  // Size beyond what the anchors span: the whole size when both anchors coincide.
  Vec2 sizeDelta{100, 100};
  // Corners of the anchor box, as fractions of the parent rect.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of this rect that sits at the anchored position, as a fraction of its size.
  Vec2 pivot{0.5f, 0.5f};

  static void reflect(TypeBuilder<RectTransform>& t);

  void setAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  void setSizeDelta(Vec2 s) { sizeDelta = s; }

  // Where the widget lies on screen: inside the nearest ancestor's rect, or the screen for the topmost.
  ScreenRect screenRect() const;
  bool containsScreenPoint(Vec2 p) const { return screenRect().contains(p); }
};

}  // namespace platform
