// The transport mode's excavator step bar: the shared bar, without encouragement voices.
#pragma once

#include "machines/road/dig_step_bar.h"

namespace road {

class EventSequencerTransprotMode;

class ExcavatorBtnTransportMode : public DigStepBar {
  ROADCREW_TYPE(ExcavatorBtnTransportMode)
 public:
  platform::Ref<EventSequencerTransprotMode> eventSequencer;  // found when the bar starts

  static void reflect(platform::TypeBuilder<ExcavatorBtnTransportMode>& t);

 protected:
  void findSequence() override;
  DigSequence* sequence() const override;
};

}  // namespace road
