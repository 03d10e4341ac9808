// A camera's cull distance per render layer, as a table of 32 set in the scene.
#pragma once

#include <string>
#include <vector>

#include "world/layer_cull_distances.h"

namespace world {

struct LayerClipDistance {
  std::string layerName;
  float clipDistance = 0;
};

class ManualCameraClipping : public platform::Component {
  ROADCREW_TYPE(ManualCameraClipping)
 public:
  float defaultClipDistance = 0;
  float oldDefaultClipDistance = 0;
  float furthestClipDistance = 0;
  std::vector<LayerClipDistance> layerClipDistances = std::vector<LayerClipDistance>(kRenderLayers);
  // The distances in layer order, for scene files (the layer names are for people reading the table).
  std::vector<float> clipDistances;

  static void reflect(platform::TypeBuilder<ManualCameraClipping>& t);
  void awake() override;
  void start() override;
  // Every layer back at the default distance.
  void ResetDefaults();
};

}  // namespace world
