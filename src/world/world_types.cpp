/*
 * Adds the component types from the headers included here to the given registry, with one add()
 * for each type. A new component in this folder needs both its include and its own add() line
 * before scene files can use it. LayerClipDistance is a plain struct, not a component, so it has
 * no line.
 */
#include "world/world_types.h"

#include "world/al_control.h"
#include "world/animation_complete.h"
#include "world/check_points_images.h"
#include "world/drrill_rotate.h"
#include "world/lay.h"
#include "world/layermasking.h"
#include "world/manual_camera_clipping.h"
#include "world/movement.h"
#include "world/object_rotation.h"
#include "world/set_camera12.h"
#include "world/stop_start_trafic.h"
#include "world/sub_fan_rotate.h"
#include "world/trafic_scale_manage.h"
#include "world/tyre_rotate.h"
#include "world/waypoint.h"

namespace world {

void registerTypes(platform::Registry& registry) {
  registry.add<TraficScaleManage>();
  registry.add<DrrillRotate>();
  registry.add<StopStartTrafic>();
  registry.add<Waypoint>();
  registry.add<Movement>();
  registry.add<AlControl>();
  registry.add<ManualCameraClipping>();
  registry.add<layermasking>();
  registry.add<lay>();
  registry.add<SetCamera12>();
  registry.add<ObjectRotation>();
  registry.add<SubFanRotate>();
  registry.add<TyreRotate>();
  registry.add<AnimationComplete>();
  registry.add<CheckPointsImages>();
}

}  // namespace world
