/*
 * Makes the road machines' component types known to the engine's registry, one add per concrete
 * class. Every class added needs its full definition here, hence the long include list.
 */
#include "machines/road/road_types.h"

#include "machines/road/animation_handler.h"
#include "machines/road/asphalt_unloader.h"
#include "machines/road/carpated_road_machine_handler.h"
#include "machines/road/dirt_road_handler.h"
#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/dumper_btn_tween.h"
#include "machines/road/dumper_controller.h"
#include "machines/road/dumper_controller_transport_mode.h"
#include "machines/road/dumper_unload.h"
#include "machines/road/event_sequencer.h"
#include "machines/road/event_sequencer_transprot_mode.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/excavator_btn_transport_mode.h"
#include "machines/road/leveler_controller.h"
#include "machines/road/mixer_vehicle.h"
#include "machines/road/mud_filling_site.h"
#include "machines/road/new_roller_sensor.h"
#include "machines/road/roller_controller.h"
#include "machines/road/roller_sensor.h"
#include "machines/road/ride_shots.h"
#include "machines/road/roller_sensor_transport.h"
#include "machines/road/stone_vehicle.h"
#include "machines/road/tracktor_front_sensor.h"
#include "machines/road/unload_btn_sequence.h"
#include "machines/road/water_sprae_sensor.h"
#include "machines/road/water_tank_controller.h"
#include "machines/road/water_tank_filling.h"
#include "platform/reflect/registry.h"

namespace road {

// A new road component needs both its header above and an add here. Shared bases such as
// DumperLoadOut and LoadingTruck are not added, since only the classes derived from them are
// created.
void registerTypes(platform::Registry& registry) {
  // Leveler, roller and the road-tile sensors.
  registry.add<LevelerController>();
  registry.add<RollerController>();
  registry.add<TracktorFrontSensor>();
  registry.add<CarpatedRoadMachineHandler>();
  registry.add<WaterSpraeSensor>();
  registry.add<NewRollerSensor>();
  registry.add<RollerSensor>();
  registry.add<RollerSensorTransport>();
  registry.add<RideShots>();
  registry.add<DirtRoadHandler>();
  // The excavator's dig sequence and the road machines' step buttons.
  registry.add<EventSequencer>();
  // The sequence and its step bar refer to each other by concrete type, so each mode needs its own
  // pair.
  registry.add<ExcavatorBtn>();
  // Their transport-mode twins.
  registry.add<EventSequencerTransprotMode>();
  registry.add<ExcavatorBtnTransportMode>();
  registry.add<MudFillingSite>();
  // DumperLoadOut looks this button up by type in start() and carries on without a ring if none is
  // found.
  registry.add<Dumperbtntween>();
  registry.add<disableanimfillingbtn>();
  registry.add<UnloadbtnSequence>();
  // Water tank and asphalt paver unload.
  registry.add<WaterTankFilling>();
  registry.add<WaterTankController>();
  registry.add<AnimationHandler>();
  registry.add<AsphaltUnloader>();
  // The dumper's unload spot and load-out; the stone and mixer trucks at the loading point.
  registry.add<DumperUnload>();
  registry.add<DumperController>();
  // Adds no behaviour to DumperLoadOut beyond a different rules row passed to the constructor; the
  // separate type is what selects that row.
  registry.add<DumperControllerTransportMode>();
  registry.add<StoneVehicle>();
  // Supplies the loading step, the completion and the blend factor that LoadingTruck leaves
  // abstract.
  registry.add<MixerVehicle>();
}

}  // namespace road
