/*
 * Animates startingPosition toward anchoredPosition and copies it to the RectTransform through
 * place. awake has to run first, because it takes the laid-out position as the target. OpenWindow
 * then shifts the animated position out by one screen size, and update blends it back along the
 * same axis.
 */
#include "core/ui_slide_in.h"

#include "platform/engine/app.h"
#include "platform/ui/rect_transform.h"

namespace core {

void UI_SlideIn::reflect(platform::TypeBuilder<UI_SlideIn>& t) {
  t.field("slideType", &UI_SlideIn::slideType)
      .field("smooth", &UI_SlideIn::smooth)
      .field("ifWait", &UI_SlideIn::ifWait)
      .field("Time", &UI_SlideIn::Time)
      .method("OpenWindow", &UI_SlideIn::OpenWindow)
      .method("CloseWindow", &UI_SlideIn::CloseWindow);
}

void UI_SlideIn::awake() {
  rectObject = getComponent<platform::RectTransform>();
  if (!rectObject) {
    platform::logWarning("UI_SlideIn on " + object().name() + " needs a RectTransform on the same object");
    return;
  }
  // Both begin equal, so nothing moves until OpenWindow shifts one of them.
  startingPosition = anchoredPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::onEnable() {
  start = false;
  if (ifWait) {
    startRoutine(waitThenOpen());
  } else {
    OpenWindow();
  }
  start = true;
}

platform::Routine UI_SlideIn::waitThenOpen() {
  // Real time lets the wait run out even while scaled time is stopped.
  co_await platform::waitRealtime(Time);
  OpenWindow();
}

void UI_SlideIn::OpenWindow() {
  const platform::Vec2 screen = platform::app().screenSize();
  switch (slideType) {
    // A panel resting at y = 100 on a screen 1920 high starts at -1820.
    case SlideType::FromBottom: startingPosition.y -= screen.y; break;
    case SlideType::FromTop: startingPosition.y += screen.y; break;
    case SlideType::FromLeft: startingPosition.x -= screen.x; break;
    case SlideType::FromRight: startingPosition.x += screen.x; break;
  }
  // Applied at once, so the panel doesn't stay at its resting place until the next update.
  place();
}

void UI_SlideIn::update() {
  if (!start) return;
  using platform::math::smoothStep;
  switch (slideType) {
    case SlideType::FromLeft:
    case SlideType::FromRight:
      startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
      break;
    case SlideType::FromBottom:
    case SlideType::FromTop:
      startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
      break;
  }
  place();
}

// Changes the target and not the panel itself: a screen 1000 high gives y = 1250.
void UI_SlideIn::CloseWindow() { anchoredPosition.y = 1.25f * platform::app().screenSize().y; }

void UI_SlideIn::place() {
  if (rectObject) rectObject->anchoredPosition = startingPosition;
}

}  // namespace core
