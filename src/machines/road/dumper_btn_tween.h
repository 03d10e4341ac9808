// The dumper's unload button: locked and still for a moment each time its panel is shown, then pulsing
// and pressable until the dumper stops the pulse.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Image;
}

namespace road {

class Dumperbtntween : public platform::Component {
  ROADCREW_TYPE(Dumperbtntween)
 public:
  static constexpr float kUnlockDelay = 3;

  platform::Ref<platform::SceneObject> Dumperbtn;  // optional: the unload button
  platform::Ref<platform::Image> fillImage;        // required: the ring the dumper fills while it unloads

  static void reflect(platform::TypeBuilder<Dumperbtntween>& t);
  void onEnable() override;

  void StartTween();
  void stoptween();
};

}  // namespace road
