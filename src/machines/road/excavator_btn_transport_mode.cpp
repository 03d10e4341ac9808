/*
 * Connects the shared step bar to the transport mode's sequence and adds no members of its own.
 */
#include "machines/road/excavator_btn_transport_mode.h"

#include "machines/road/event_sequencer_transprot_mode.h"
#include "platform/ui/widgets.h"

namespace road {

void ExcavatorBtnTransportMode::reflect(platform::TypeBuilder<ExcavatorBtnTransportMode>& t) { reflectShared(t); }

void ExcavatorBtnTransportMode::findSequence() {
  // A failed search leaves the reference as it was.
  if (auto* found = engine().findObjectOfType<EventSequencerTransprotMode>()) eventSequencer = found;
}

DigSequence* ExcavatorBtnTransportMode::sequence() const { return eventSequencer.get(); }

}  // namespace road
