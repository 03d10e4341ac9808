// What the road machines' step bars do to a step button: a scene object with a touch button (its press
// binding holds the key) and an attention animator that pulses it, plus a fill circle beside it.
//
// Every call takes the object or image that may be missing and does nothing then, so a panel built
// without a pulse or a fill circle still works its keys.
#pragma once

namespace platform {
class Image;
class SceneObject;
}  // namespace platform

namespace road {

// Pulse: the button's attention animator on or off.
void setPulse(platform::SceneObject* button, bool on);
// Unlock (or lock) the button's press binding.
void setUnlocked(platform::SceneObject* button, bool unlocked);
// Let go of every touch on the button, so its key is no longer held.
void releaseTouches(platform::SceneObject* button);
// An empty fill circle, shown or hidden.
void resetFill(platform::Image* fill, bool shown);
// Shown or hidden, fill left as it is.
void showFill(platform::Image* fill, bool shown);

}  // namespace road
