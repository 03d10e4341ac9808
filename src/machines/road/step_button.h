// What a step button is to the machines: a touch button whose press binding can be locked, and an
// animator that pulses it for attention.
#pragma once

#include "platform/engine/engine.h"

namespace road {

void setStepButtonPulse(platform::SceneObject* button, bool on);
void setStepButtonUnlocked(platform::SceneObject* button, bool unlocked);

}  // namespace road
