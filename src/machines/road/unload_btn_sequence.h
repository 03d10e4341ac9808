// A two-step bar: the pipe-up button is pressable from the start, the set-and-unload button only once
// the machine reports the pipe up. It moves forward once and never back.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace road {

class UnloadbtnSequence : public platform::Component {
  ROADCREW_TYPE(UnloadbtnSequence)
 public:
  platform::Ref<platform::SceneObject> pipeUpButton;  // required: the first step
  platform::Ref<platform::SceneObject> SetAndUnload;  // required: the second step
  platform::Ref<platform::SceneObject> progressbar;   // optional: the task progress bar on this panel
  platform::Ref<platform::Image> fillcircles1;        // optional
  platform::Ref<platform::Image> fillcircles2;        // optional

  static void reflect(platform::TypeBuilder<UnloadbtnSequence>& t);
  void start() override;

  void PipeUpComplete();
  void offBar();
};

}  // namespace road
