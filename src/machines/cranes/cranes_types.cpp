/*
 * Adds the crane module's concrete component types to the platform's type registry, grouped by
 * rig, followed by the step bar and the site props. A new crane, bar or prop type needs both its
 * include and its own add line here, since nothing in this code finds types by itself.
 */
#include "machines/cranes/cranes_types.h"

#include "machines/cranes/bridge_site_props.h"
#include "machines/cranes/crane_btn.h"
#include "machines/cranes/crane_controller_drop_big_pipe.h"
#include "machines/cranes/crane_controller_drop_pipes.h"
#include "machines/cranes/crane_controller_drop_road_paches.h"
#include "machines/cranes/crane_controller_drop_slab_and_garder.h"
#include "machines/cranes/crane_controller_filling_piller.h"
#include "machines/cranes/crane_controller_filling_under_water_pipes.h"
#include "machines/cranes/crane_controller_pushwith_weight.h"
#include "platform/reflect/registry.h"

namespace cranes {

// The shared bases DeckSliderCrane and TelescopicCrane are not registered: their own reflect()
// adds no fields.
void registerTypes(platform::Registry& registry) {
  // The deck-slider cranes.
  registry.add<CraneControllerDropBigPipe>();
  registry.add<CraneControllerDropRoadPaches>();
  registry.add<CraneControllerDropSlabAndGarder>();
  registry.add<CraneControllerFillingPiller>();
  // The telescopic cranes.
  registry.add<CraneControllerDropPipes>();
  registry.add<CraneControllerFillingUnderWaterPipes>();
  registry.add<CraneControllerPushwithWeight>();
  // The step bar.
  registry.add<CraneBtn>();
  // The bridge site's props.
  registry.add<ActivateArrows>();
  registry.add<ActivateRobots>();
  registry.add<WaterMovement>();
  registry.add<animatearrow>();
  registry.add<AnimateCameraRoad>();
}

}  // namespace cranes
