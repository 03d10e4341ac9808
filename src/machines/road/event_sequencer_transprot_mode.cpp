/*
 * Fills in the dig sequence's hooks for the transport mode: it finds that mode's step bar and
 * lowers a heap as buckets are taken.
 */
#include "machines/road/event_sequencer_transprot_mode.h"

#include "core/event_channels.h"
#include "core/progress.h"
#include "machines/road/excavator_btn_transport_mode.h"
#include "platform/tween/tween.h"
#include "platform/ui/widgets.h"

namespace road {

void EventSequencerTransprotMode::reflect(platform::TypeBuilder<EventSequencerTransprotMode>& t) {
  reflectUpToTruckSand(t);
  t.field("KachraDehri", &EventSequencerTransprotMode::KachraDehri).required();
  reflectFromMoving(t);
}

void EventSequencerTransprotMode::findStepBar() { excavatorBtn = engine().findObjectOfType<ExcavatorBtnTransportMode>(); }

DigStepBar* EventSequencerTransprotMode::stepBar() const { return excavatorBtn.get(); }

// The targets are absolute heights, not steps: the first bucket brings the Y scale to 8, the
// second to 0.1, each over 2 seconds.
void EventSequencerTransprotMode::takeFromDigSite() {
  if (!KachraDehri) return;
  const float height = issecondbucket ? kHeapAfterSecondBucket : kHeapAfterFirstBucket;
  platform::tween::scaleAxis(*KachraDehri, platform::Axis::Y, height, kHeapSeconds).owner(this);
}

}  // namespace road
