#include "machines/road/road_types.h"

#include "machines/road/animation_handler.h"
#include "machines/road/asphalt_unloader.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/unload_btn_sequence.h"
#include "machines/road/water_sprae_sensor.h"
#include "machines/road/water_tank_controller.h"
#include "machines/road/water_tank_filling.h"
#include "platform/reflect/registry.h"

namespace road {

void registerTypes(platform::Registry& registry) {
  // The step buttons and the spray sensor the water tank and the asphalt unload drive.
  registry.add<disableanimfillingbtn>();
  registry.add<UnloadbtnSequence>();
  registry.add<WaterSpraeSensor>();
  // Water tank and asphalt paver unload.
  registry.add<WaterTankFilling>();
  registry.add<WaterTankController>();
  registry.add<AnimationHandler>();
  registry.add<AsphaltUnloader>();
}

}  // namespace road
