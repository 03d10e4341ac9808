/*
 * Carries per-layer distances from scene data to the camera in two steps: awake() copies the flat
 * list into the named table, then start() hands the table's distances over.
 */
#include "world/manual_camera_clipping.h"

namespace world {

void ManualCameraClipping::reflect(platform::TypeBuilder<ManualCameraClipping>& t) {
  t.field("defaultClipDistance", &ManualCameraClipping::defaultClipDistance)
      .field("oldDefaultClipDistance", &ManualCameraClipping::oldDefaultClipDistance)
      .field("furthestClipDistance", &ManualCameraClipping::furthestClipDistance)
      .field("clipDistances", &ManualCameraClipping::clipDistances)
      .method("ResetDefaults", &ManualCameraClipping::ResetDefaults);
}

void ManualCameraClipping::awake() {
  // A short list leaves the remaining layers as they were, and entries past the table's end are
  // ignored.
  for (size_t i = 0; i < clipDistances.size() && i < layerClipDistances.size(); ++i)
    layerClipDistances[i].clipDistance = clipDistances[i];
}

void ManualCameraClipping::start() {
  LayerDistances distances{};
  for (size_t i = 0; i < distances.size() && i < layerClipDistances.size(); ++i)
    distances[i] = layerClipDistances[i].clipDistance;
  giveCullDistances(object(), distances);
}

// Changes the table only: called after start(), it leaves the camera's distances as they are.
void ManualCameraClipping::ResetDefaults() {
  for (LayerClipDistance& entry : layerClipDistances) entry.clipDistance = defaultClipDistance;
}

}  // namespace world
