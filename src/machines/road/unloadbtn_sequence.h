// The two-step bar of the water tank's spray pipes and the paver's asphalt pipe: a pipe-up button that
// is pressable at once, then a set-and-unload button that opens only when the machine says the pipe is up.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace road {

class UnloadbtnSequence : public platform::Component {
  ROADCREW_TYPE(UnloadbtnSequence)
 public:
  platform::Ref<platform::SceneObject> pipeUpButton;
  platform::Ref<platform::SceneObject> SetAndUnload;
  platform::Ref<platform::SceneObject> progressbar;   // optional: this panel's task progress bar
  platform::Ref<platform::Image> fillcircles1;        // optional
  platform::Ref<platform::Image> fillcircles2;        // optional: only the paver fills it

  static void reflect(platform::TypeBuilder<UnloadbtnSequence>& t);
  void start() override;

  void PipeUpComplete();
  void offBar();
};

}  // namespace road
