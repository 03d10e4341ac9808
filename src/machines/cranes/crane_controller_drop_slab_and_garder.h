// The crane that sets the upper slab and then the two girders on it, one a round.
#pragma once

#include "machines/cranes/deck_slider_crane.h"

namespace cranes {

class CraneControllerDropSlabAndGarder : public DeckSliderCrane {
  ROADCREW_TYPE(CraneControllerDropSlabAndGarder)
 public:
  ObjectRef SlabObj, GarderObjFirst, GarderObj2nd;  // the loads of rounds One to Three

  CraneControllerDropSlabAndGarder();
  static void reflect(platform::TypeBuilder<CraneControllerDropSlabAndGarder>& t);
  void RoundCompleted() override;

  static const DropCraneStations kStations;
  static constexpr bool kRoundEndMovesCamera = false;
  static constexpr int kB1Next = kKeep;
  static void slewToPickSetUp(CraneControllerDropSlabAndGarder& c);
  static void roundEnd(CraneControllerDropSlabAndGarder& c);

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;
  TaskCompleteStyle taskCompleteStyle() const override {
    return {1.2f, TaskCompleteStyle::ClearLatches::AfterSuccess, false};
  }
};

}  // namespace cranes
