#include "machines/road/road_types.h"

#include "machines/road/animation_handler.h"
#include "machines/road/asphalt_unloader.h"
#include "machines/road/disableanimfillingbtn.h"
#include "machines/road/unloadbtn_sequence.h"
#include "machines/road/water_sprae_sensor.h"
#include "machines/road/water_tank_controller.h"
#include "machines/road/water_tank_filling.h"
#include "platform/reflect/registry.h"

namespace road {

void registerTypes(platform::Registry& registry) {
  // Water tank and asphalt paver unload, with the step bars and spray sensor they drive.
  registry.add<disableanimfillingbtn>();
  registry.add<UnloadbtnSequence>();
  registry.add<WaterSpraeSensor>();
  registry.add<WaterTankFilling>();
  registry.add<WaterTankController>();
  registry.add<AnimationHandler>();
  registry.add<AsphaltUnloader>();
}

}  // namespace road
