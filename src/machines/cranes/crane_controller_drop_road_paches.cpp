/*
 * Lays four patches in four rounds with the shared drop-crane table. The table moves the rig and
 * calls back into slewToPickSetUp before a pick and roundEnd after a drop. roundEnd calls
 * RoundCompleted, which swaps in the next load and target index, until round Four finishes the
 * task instead. LoadObject, IndexforRound and the round flags must change together, as the table
 * works from all of them.
 */
#include "machines/cranes/crane_controller_drop_road_paches.h"

namespace cranes {

using C = CraneControllerDropRoadPaches;

// Camera stations by step and round; N3 keeps round Three's station in round Four, N4 round One's later.
const DropCraneStations C::kStations = {
    .M1 = rounds(1, 9, 16, 23), .M2 = rounds(5, 13, 20, 27), .N1 = rounds(3, 11, 18, 25),
    .N2 = rounds(4, 12, 19, 26), .N3 = rounds(8, 14, 21), .N4 = rounds(8), .B1 = rounds(1),
    .B2 = rounds(2, 10, 17, 24), .B3 = rounds(7, 14, 21, 28),
};

C::CraneControllerDropRoadPaches() {
  lerpDuration = 25;
  CamPositionTime = 2;
  CamRotationTime = 2;
}

void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<DeckSliderCrane>();
  addRigParts(t);
  t.field("RoadPach1", &C::RoadPach1)
      .field("RoadPach2", &C::RoadPach2)
      .field("RoadPach3", &C::RoadPach3)
      .field("RoadPach4", &C::RoadPach4);
  addRigTargets(t);
  addSharedFields(t);
  t.field("RoundOne", &C::RoundOne)
      .field("RoundTwo", &C::RoundTwo)
      .field("RoundThree", &C::RoundThree)
      .field("RoundFour", &C::RoundFour);
  addStepFlags(t, "Obj");
  addLatches(t);
}

void C::initialSetUp() {
  LoadObject = RoadPach1;
  IndexforRound = 0;
  resetRoundFlags();
  UpperDeckOpenPositionComplete = RoundComplete = false;
}

void C::runChain(Key key) {
  static const StepTable<C> table = DropCraneTable<C>::rows();
  runChainFromTable(*this, key, table);
}

// Each round hides the first child of the patch laid in the round before, so round Two works on
// RoadPach1. RoadPach4 has no later slew, and roundEnd hides its child instead.
void C::slewToPickSetUp(C& c) {
  c.NextBtnIndex = 2;
  if (c.RoundTwo) hideFirstChild(c.RoadPach1.get());
  if (c.RoundThree) hideFirstChild(c.RoadPach2.get());
  if (c.RoundFour) hideFirstChild(c.RoadPach3.get());
}

// The round is read once, before RoundCompleted changes it, so a call closes one round only.
// Ending round Two moves the camera to 15 and leaves round Three with RoadPach3 and index 2.
void C::roundEnd(C& c) {
  switch (c.currentRound()) {
    case Round::One:
      c.RoundCompleted();
      c.advanceBar();
      c.clearLatches();
      break;
    case Round::Two:
      c.moveCameraTo(15, 2);
      c.advanceBar();
      c.RoundCompleted();
      c.clearLatches();
      break;
    case Round::Three:
      c.moveCameraTo(22, 2);
      c.advanceBar();
      c.clearLatches();
      c.RoundCompleted();
      break;
    case Round::Four:
      c.moveCameraTo(29, 2);
      hideFirstChild(c.RoadPach4.get());
      c.TaskComplete();
      break;
    default: break;
  }
}

void C::RoundCompleted() {
  platform::logInfo("svsv");
  // The switch below still needs the round that has just ended, so this reset must leave the
  // current round alone.
  resetRoundFlags();
  switch (currentRound()) {
    case Round::One:
      setRound(Round::Two);
      LoadObject = RoadPach2;
      IndexforRound = 1;
      break;
    case Round::Two:
      setRound(Round::Three);
      LoadObject = RoadPach3;
      IndexforRound = 2;
      showRoundAd();
      break;
    case Round::Three:
      setRound(Round::Four);
      LoadObject = RoadPach4;
      IndexforRound = 3;
      break;
    default: break;
  }
}

}  // namespace cranes
