// The road mode's excavator: the dig sequence with the road mode's moves, taking the dig site's two mud
// piles one per bucket.
#pragma once

#include "machines/road/dig_sequence.h"

namespace road {

class ExcavatorBtn;

class EventSequencer : public DigSequence {
  ROADCREW_TYPE(EventSequencer)
 public:
  EventSequencer() : DigSequence(kRoadDig) {}

  platform::Ref<ExcavatorBtn> excavatorBtn;  // found when the controls are shown; may stay empty

  static void reflect(platform::TypeBuilder<EventSequencer>& t);

 protected:
  void findStepBar() override;
  DigStepBar* stepBar() const override;
  void takeFromDigSite() override;
};

}  // namespace road
