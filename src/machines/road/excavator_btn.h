// The road mode's excavator step bar: the shared bar, with an encouragement voice every second step.
#pragma once

#include "machines/road/dig_step_bar.h"

namespace road {

class EventSequencer;

class ExcavatorBtn : public DigStepBar {
  ROADCREW_TYPE(ExcavatorBtn)
 public:
  platform::Ref<EventSequencer> eventSequencer;  // found when the bar starts

  static void reflect(platform::TypeBuilder<ExcavatorBtn>& t);

  void EncourageSoundPlay();

 protected:
  void findSequence() override;
  DigSequence* sequence() const override;
  void afterStep() override { EncourageSoundPlay(); }
};

}  // namespace road
