/*
 * Enters the core's enums, shared assets and components into the registry the caller passes in,
 * all in one pass of registerTypes. The includes supply the class definitions that the add
 * templates are instantiated with, so a new type needs both its header and its own line here. The
 * function keeps no state of its own.
 */
#include "core/core_types.h"

#include "core/auto_type.h"
#include "core/check_point.h"
#include "core/event_channels.h"
#include "core/game_event_listeners.h"
#include "core/game_hud_controller.h"
#include "core/general_selection.h"
#include "core/input_controller_manager.h"
#include "core/level.h"
#include "core/panel_delay.h"
#include "core/parking_point.h"
#include "core/progress.h"
#include "core/strip_look_progress.h"
#include "core/task_counter_progress.h"
#include "core/road_event_listeners.h"
#include "core/self_hiding_bar.h"
#include "core/ui_fadeing.h"
#include "core/ui_slide_in.h"
#include "core/vehicle_handler.h"

namespace core {

void registerTypes(platform::Registry& registry) {
  // Each pair ties a name to an explicit number, 0 to 10 without gaps, so moving a line changes no
  // number. The names keep their mixed spelling, capital in Roller but not in leveler, as they are
  // data and not labels to tidy.
  registry.addEnum<InputType>("InputType", {{"car", 0},
                                            {"excavator", 1},
                                            {"dumperLoad", 2},
                                            {"dumperUnload", 3},
                                            {"disable", 4},
                                            {"leveler", 5},
                                            {"Roller", 6},
                                            {"AsphaltMixturesUnload", 7},
                                            {"WaterSpray", 8},
                                            {"FillWaterTank", 9},
                                            {"Crane", 10}});
  // Numbered the same way, from 0 to 3.
  registry.addEnum<SlideType>("SlideType", {{"FromBottom", 0}, {"FromTop", 1}, {"FromLeft", 2}, {"FromRight", 3}});
  // Channels and the progress value are shared assets.
  registry.add<LevelCompleted>();
  registry.add<SubLevelCompleted>();
  registry.add<InputScritableObject>();
  registry.add<RoadSensor>();
  registry.add<Progress>();
  // Components.
  registry.add<GameEventListeners>();
  registry.add<RoadEventListeners>();
  registry.add<InputControllerManager>();
  registry.add<GameHudController>();
  registry.add<Level>();
  registry.add<ParkingPoint>();
  // The three panel delay classes are separate types, so each needs its own entry.
  registry.add<panelDelay>();
  registry.add<panelDelay2>();
  registry.add<panelDelayUNSCALE>();
  registry.add<UI_SlideIn>();
  registry.add<UIFadeing>();
  registry.add<ProgressBarHandler>();
  registry.add<TaskCounterProgress>();
  registry.add<StripLookProgress>();
  registry.add<GeneralSelection>();
  registry.add<CheckPoint>();
  registry.add<VehicleHandler>();
  registry.add<AutoType>();
}

}  // namespace core
