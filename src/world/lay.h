// Fixed cull distances for layers 8 and up (the site's props); every other layer to the far clip plane.
#pragma once

#include "platform/ui/camera.h"
#include "world/layer_cull_distances.h"

namespace world {

class lay : public platform::Component {
  ROADCREW_TYPE(lay)
 public:
  LayerDistances layermask{};
  platform::Ref<platform::Camera> cam;

  static void reflect(platform::TypeBuilder<lay>&) {}
  void start() override;
};

}  // namespace world
