/*
 * Plays a two-round lift from the drop-crane table shared with its sister cranes. This class adds
 * the camera stations and two hooks: slewToPickSetUp prepares the slew to the load, and roundEnd
 * either moves on to round Two or finishes the task. runChain hands the key and the table to the
 * shared runner, which reads and sets the done flags that initialSetUp prepares.
 */
#include "machines/cranes/crane_controller_drop_big_pipe.h"

namespace cranes {

using C = CraneControllerDropBigPipe;

// Camera stations by step; round One skips B2 (the slider picks where the scene put it).
const DropCraneStations C::kStations = {
    .M1 = rounds(1, 13), .M2 = at(4), .N1 = rounds(2, 10), .N2 = at(3), .N3 = at(7),
    .N4 = at(7), .B1 = at(4), .B2 = rounds(kKeep, 9), .B3 = at(5),
};

C::CraneControllerDropBigPipe() {
  lerpDuration = 25;
  CamPositionTime = 2;
  CamRotationTime = 1;
}

void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<DeckSliderCrane>();
  addRigParts(t);
  t.field("BigEmptyPiller", &C::BigEmptyPiller).field("RodesForEmptyPiller", &C::RodesForEmptyPiller);
  addRigTargets(t);
  addSharedFields(t);
  t.field("RoundOne", &C::RoundOne).field("RoundTwo", &C::RoundTwo).field("RoundThree", &C::RoundThree);
  addStepFlags(t, "Piller");
  addLatches(t);
}

// The slider flag is raised after resetRoundFlags, so nothing the reset does can undo it; a set
// flag makes the slider step count as done.
void C::initialSetUp() {
  IndexforRound = 0;
  resetRoundFlags();
  UpperDeckOpenPositionComplete = RoundComplete = false;
  SliderToPicPositionComplete = true;
}

void C::runChain(Key key) {
  static const StepTable<C> table = DropCraneTable<C>::rows();
  runChainFromTable(*this, key, table);
}

void C::slewToPickSetUp(C& c) {
  c.NextBtnIndex = -1;
  if (c.RoundTwo) {
    c.NextBtnIndex = 2;
    hideFirstChild(c.BigEmptyPiller.get());
  }
}

// The else matters: RoundCompleted moves the round on, and a separate second test could then
// finish the task within the same call.
void C::roundEnd(C& c) {
  if (c.RoundOne) {
    c.moveCameraTo(12, 1);
    c.RoundCompleted();
    c.advanceBar();
  } else if (c.RoundTwo) {
    c.moveCameraTo(16, 2);
    c.TaskComplete();
  }
}

void C::RoundCompleted() { advanceTwoRounds(RodesForEmptyPiller); }

}  // namespace cranes
