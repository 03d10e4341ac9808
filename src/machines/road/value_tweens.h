// Tweens of the two values the road machines animate besides transforms: the task progress and a
// button's fill circle. Each starts from the value as it stands when the tween begins.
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

}  // namespace road
