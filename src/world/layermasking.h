// Fixed cull distances for layers 8 and up (the town's far props); every other layer to the far clip plane.
#pragma once

#include "platform/ui/camera.h"
#include "world/layer_cull_distances.h"

namespace world {

class layermasking : public platform::Component {
  ROADCREW_TYPE(layermasking)
 public:
  LayerDistances layermask{};
  platform::Ref<platform::Camera> cam;

  static void reflect(platform::TypeBuilder<layermasking>&) {}
  void start() override;
};

}  // namespace world
