/*
 * Works out a widget's screen rectangle on demand, recursing through the nearest ancestor that has
 * a rect up to the screen itself.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/app.h"

namespace platform {

void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
  t.field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta)
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot);
}

ScreenRect RectTransform::screenRect() const {
  ScreenRect parent{{0, 0}, object().engine().module<AppModule>().screenSize()};
  for (const Transform* p = transform().parent(); p; p = p->parent()) {
    if (const auto* r = p->object().getComponent<RectTransform>()) {
      parent = r->screenRect();
      break;
    }
  }
  const Vec2 lo = parent.min + anchorMin * parent.size;
  const Vec2 hi = parent.min + anchorMax * parent.size;
  // With a parent 1000 wide at 0, both anchors and the pivot at 0.5, sizeDelta 100 and
  // anchoredPosition 20: lo and hi are 500, pivotAt 520, min 470.
  const Vec2 size = (hi - lo) + sizeDelta;
  const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  return {pivotAt - pivot * size, size};
}

}  // namespace platform
