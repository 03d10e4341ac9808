// The light settings of a gameplay scene: a longer shadow reach in the bridge mode on devices of the top
// graphics grade (short on its first level), and a softer sun in every mode.
#pragma once

#include "platform/engine/engine.h"

namespace platform {
class Light;
}

namespace services {

class MyQualitySettings : public platform::Component {
  ROADCREW_TYPE(MyQualitySettings)
 public:
  platform::Ref<platform::Light> Directional_light;  // optional: without it the sun keeps its intensity

  static void reflect(platform::TypeBuilder<MyQualitySettings>& t);

  void start() override;
};

}  // namespace services
