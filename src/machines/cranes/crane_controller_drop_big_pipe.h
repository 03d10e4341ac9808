// The crane that sets the big empty pillar shell in round One and the rods into it in round Two.
#pragma once

#include "machines/cranes/deck_slider_crane.h"

namespace cranes {

class CraneControllerDropBigPipe : public DeckSliderCrane {
  ROADCREW_TYPE(CraneControllerDropBigPipe)
 public:
  ObjectRef BigEmptyPiller;       // the load of round One
  ObjectRef RodesForEmptyPiller;  // the load of round Two

  CraneControllerDropBigPipe();
  static void reflect(platform::TypeBuilder<CraneControllerDropBigPipe>& t);
  void RoundCompleted() override;

  // What the drop crane table asks of its member.
  static const DropCraneStations kStations;
  static constexpr bool kRoundEndMovesCamera = true;
  static constexpr int kB1Next = 4;
  static void slewToPickSetUp(CraneControllerDropBigPipe& c);
  static void roundEnd(CraneControllerDropBigPipe& c);

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;
  TaskCompleteStyle taskCompleteStyle() const override {
    return {1.6f, TaskCompleteStyle::ClearLatches::AfterVoice, false};
  }
};

}  // namespace cranes
