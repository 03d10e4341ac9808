#include "machines/road/step_button.h"

#include "platform/input/touch_button.h"
#include "platform/ui/animator.h"

namespace road {

void setStepButtonPulse(platform::SceneObject* button, bool on) {
  if (!button) return;
  if (auto* pulse = button->getComponent<platform::Animator>()) pulse->setEnabled(on);
}

void setStepButtonUnlocked(platform::SceneObject* button, bool unlocked) {
  if (!button) return;
  if (auto* touch = button->getComponent<platform::TouchButton>()) touch->setPressBindingEnabled(unlocked);
}

}  // namespace road
