/*
 * Copies the whole table into the camera, so later edits to the caller's array need another call.
 */
#include "world/layer_cull_distances.h"

#include "platform/ui/camera.h"

namespace world {

void giveCullDistances(platform::SceneObject& object, const LayerDistances& distances) {
  if (auto* camera = object.getComponent<platform::Camera>())
    camera->layerCullDistances.assign(distances.begin(), distances.end());
}

}  // namespace world
