// The transport mode's excavator: the dig sequence with the transport mode's moves (dig_moves.h); each
// bucket shrinks the dirt heap at the dig site instead of taking a mud pile.
#pragma once

#include "machines/road/dig_sequence.h"

namespace road {

class ExcavatorBtnTransportMode;

class EventSequencerTransprotMode : public DigSequence {
  ROADCREW_TYPE(EventSequencerTransprotMode)
 public:
  EventSequencerTransprotMode() : DigSequence(kTransportDig) {}

  platform::Ref<ExcavatorBtnTransportMode> excavatorBtn;  // found when the controls are shown; may stay empty
  ObjectRef KachraDehri;  // required: the dirt heap at the dig site

  // The heap's local height after the first and the second bucket, and how long it takes to get there.
  static constexpr float kHeapAfterFirstBucket = 8;
  static constexpr float kHeapAfterSecondBucket = 0.1f;
  static constexpr float kHeapSeconds = 2;

  static void reflect(platform::TypeBuilder<EventSequencerTransprotMode>& t);

 protected:
  void findStepBar() override;
  DigStepBar* stepBar() const override;
  void takeFromDigSite() override;
};

}  // namespace road
