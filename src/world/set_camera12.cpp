/*
 * Waits setAfter seconds from onEnable(), then sets both camera values in one call. The name
 * passed to invoke() matches the one registered in reflect(), so change both together.
 */
#include "world/set_camera12.h"

#include "platform/vehicle/vehicle_camera.h"

namespace world {

void SetCamera12::reflect(platform::TypeBuilder<SetCamera12>& t) {
  t.field("setAfter", &SetCamera12::setAfter)
      .field("CamDistance", &SetCamera12::CamDistance)
      .field("CamHight", &SetCamera12::CamHight)
      .method("SetCameratractor", &SetCamera12::SetCameratractor);
}

void SetCamera12::SetCameratractor() {
  if (auto* camera = object().getComponent<platform::VehicleCamera>()) {
    camera->setDistance(CamDistance);
    camera->setHeight(CamHight);
  }
}

}  // namespace world
