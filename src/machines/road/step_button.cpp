/*
 * Looks up the needed component on the button at each call and stores nothing, so a missing object
 * or component simply ends the call.
 */
#include "machines/road/step_button.h"

#include "platform/engine/engine.h"
#include "platform/input/touch_button.h"
#include "platform/ui/animator.h"
#include "platform/ui/widgets.h"

namespace road {

void setPulse(platform::SceneObject* button, bool on) {
  if (!button) return;
  if (auto* pulse = button->getComponent<platform::Animator>()) pulse->setEnabled(on);
}

void setUnlocked(platform::SceneObject* button, bool unlocked) {
  if (!button) return;
  if (auto* touch = button->getComponent<platform::TouchButton>()) touch->setPressBindingEnabled(unlocked);
}

void releaseTouches(platform::SceneObject* button) {
  if (!button) return;
  if (auto* touch = button->getComponent<platform::TouchButton>()) touch->endTouches();
}

void resetFill(platform::Image* fill, bool shown) {
  if (!fill) return;
  // Emptied before it is shown, so the circle never appears with an earlier fill.
  fill->setFillAmount(0);
  showFill(fill, shown);
}

void showFill(platform::Image* fill, bool shown) {
  // Switches the image's whole scene object, so anything beneath it hides and shows too.
  if (fill) fill->object().setActive(shown);
}

}  // namespace road
