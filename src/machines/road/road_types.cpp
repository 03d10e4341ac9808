#include "machines/road/road_types.h"

#include "machines/road/disable_anim_filling_btn.h"
#include "machines/road/dumper_btn_tween.h"
#include "machines/road/event_sequencer.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/mud_filling_site.h"
#include "machines/road/unload_btn_sequence.h"
#include "platform/reflect/registry.h"

namespace road {

void registerTypes(platform::Registry& registry) {
  // The excavator's dig sequence and the road machines' step buttons.
  registry.add<EventSequencer>();
  registry.add<ExcavatorBtn>();
  registry.add<MudFillingSite>();
  registry.add<Dumperbtntween>();
  registry.add<disableanimfillingbtn>();
  registry.add<UnloadbtnSequence>();
}

}  // namespace road
