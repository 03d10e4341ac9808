/*
 * Fills in the dig sequence's hooks for the road mode: which step bar it works with and what a
 * bucket takes from the dig site.
 */
#include "machines/road/event_sequencer.h"

#include "core/event_channels.h"
#include "core/progress.h"
#include "machines/road/excavator_btn.h"
#include "machines/road/mud_filling_site.h"
#include "platform/ui/widgets.h"

namespace road {

void EventSequencer::reflect(platform::TypeBuilder<EventSequencer>& t) {
  reflectUpToTruckSand(t);
  reflectFromMoving(t);
}

void EventSequencer::findStepBar() { excavatorBtn = engine().findObjectOfType<ExcavatorBtn>(); }

DigStepBar* EventSequencer::stepBar() const { return excavatorBtn.get(); }

// While issecondbucket is false the first pile goes, afterwards the second. Without a site the
// call only logs a warning.
void EventSequencer::takeFromDigSite() {
  MudFillingSite* site = MudFillingSite::instance.get();
  if (!site) {
    platform::logWarning("EventSequencer: no MudFillingSite in the scene, the mud pile stays");
    return;
  }
  if (issecondbucket) site->PickSecondMud();
  else site->PickFirstMud();
}

}  // namespace road
