// The two values the road machines animate besides transforms: the task progress and a button's fill
// circle. Each tween starts from the value as it stands when the tween begins.
#pragma once

#include "platform/tween/tween.h"

namespace platform {
class Image;
}
namespace core {
class Progress;
}

namespace road {

platform::Tween tweenProgress(core::Progress& progress, float to, float seconds);
platform::Tween tweenFill(platform::Image& fill, float to, float seconds);
// Empties the circle first, then fills it over `seconds`.
platform::Tween refill(platform::Image& fill, float seconds);

// One frame of a fill that takes `movementTime` seconds: `lerpValue` grows by the frame's share, and the
// task progress (when given) follows it only while it is below 1, so the bar never reads full. A zero
// time fills at once.
void advanceTimedFill(float& lerpValue, float frameTime, float movementTime, core::Progress* progress);

}  // namespace road
