/*
 * Sets a slab and then two girders in three rounds, using the shared drop-crane table. runChain
 * plays the table, and roundEnd closes a round: the first two go through RoundCompleted to get the
 * next load, target index and cleared latches, while the third finishes the task.
 */
#include "machines/cranes/crane_controller_drop_slab_and_garder.h"

namespace cranes {

using C = CraneControllerDropSlabAndGarder;

// A list shorter than the rounds runs on with its last station: N3 looks from 8 in round One and
// from 14 in rounds Two and Three.
const DropCraneStations C::kStations = {
    .M1 = rounds(1, 9, 16), .M2 = rounds(5, 13, 20), .N1 = rounds(3, 11, 18), .N2 = rounds(4, 12, 19),
    .N3 = rounds(8, 14), .N4 = rounds(8), .B1 = rounds(1), .B2 = rounds(2, 10, 17), .B3 = rounds(7, 14, 21),
};

C::CraneControllerDropSlabAndGarder() {
  lerpDuration = 25;
  CamPositionTime = 1;
  CamRotationTime = 1;
}

void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<DeckSliderCrane>();
  addRigParts(t);
  t.field("SlabObj", &C::SlabObj).field("GarderObjFirst", &C::GarderObjFirst).field("GarderObj2nd", &C::GarderObj2nd);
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
  LoadObject = SlabObj;
  IndexforRound = 0;
  resetRoundFlags();
  UpperDeckOpenPositionComplete = RoundComplete = false;
}

void C::runChain(Key key) {
  static const StepTable<C> table = DropCraneTable<C>::rows();
  runChainFromTable(*this, key, table);
}

// Only round Two has something to hide, the first child of the slab set in round One; round Three
// leaves the first girder as it is.
void C::slewToPickSetUp(C& c) {
  c.NextBtnIndex = 2;
  if (c.RoundTwo) hideFirstChild(c.SlabObj.get());
}

void C::roundEnd(C& c) {
  switch (c.currentRound()) {
    case Round::One:
      c.RoundCompleted();
      c.advanceBar();
      break;
    case Round::Two:
      c.moveCameraTo(15, 2);
      c.advanceBar();
      c.RoundCompleted();
      break;
    case Round::Three:
      c.moveCameraTo(22, 2);
      c.TaskComplete();
      break;
    default: break;
  }
}

// The latches are cleared here and not in roundEnd, so whoever advances the round gets them
// cleared too. For example, leaving round One sets GarderObjFirst, index 1 and clear latches
// together.
void C::RoundCompleted() {
  platform::logInfo("svsv");
  resetRoundFlags();
  switch (currentRound()) {
    case Round::One:
      setRound(Round::Two);
      LoadObject = GarderObjFirst;
      IndexforRound = 1;
      clearLatches();
      showRoundAd();
      break;
    case Round::Two:
      setRound(Round::Three);
      LoadObject = GarderObj2nd;
      IndexforRound = 2;
      clearLatches();
      break;
    case Round::Three:
      setRound(Round::Four);
      break;
    default: break;
  }
}

}  // namespace cranes
