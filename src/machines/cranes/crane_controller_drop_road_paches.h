// The crane that lays the four road patches of the deck, one a round; every arrival snaps exactly onto
// its target.
#pragma once

#include "machines/cranes/deck_slider_crane.h"

namespace cranes {

class CraneControllerDropRoadPaches : public DeckSliderCrane {
  ROADCREW_TYPE(CraneControllerDropRoadPaches)
 public:
  ObjectRef RoadPach1, RoadPach2, RoadPach3, RoadPach4;  // the loads of rounds One to Four

  CraneControllerDropRoadPaches();
  static void reflect(platform::TypeBuilder<CraneControllerDropRoadPaches>& t);
  void RoundCompleted() override;

  static const DropCraneStations kStations;
  static constexpr bool kRoundEndMovesCamera = false;
  static constexpr int kB1Next = kKeep;
  static void slewToPickSetUp(CraneControllerDropRoadPaches& c);
  static void roundEnd(CraneControllerDropRoadPaches& c);

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;
  bool snapsOnArrival() const override { return true; }
  TaskCompleteStyle taskCompleteStyle() const override {
    return {1.2f, TaskCompleteStyle::ClearLatches::AfterSuccess, false};
  }
};

}  // namespace cranes
