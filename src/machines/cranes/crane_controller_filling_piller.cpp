/*
 * Holds a tank over a pillar and pours from it. M slews the crane, N works the rope and the tank,
 * B swings, extends and opens the way for the nozzle, and V grows the concrete column by scaling
 * it. The crane borrows the deck crane's flags for the tank's pipe, so resets inherited from that
 * base also reset the pipe. Rounds are closed by endRound on N and the pour by finishPouring on V,
 * while afterKeys ties the particles to the V input.
 */
#include "machines/cranes/crane_controller_filling_piller.h"

#include "platform/ui/render.h"

namespace cranes {

using C = CraneControllerFillingPiller;

// Chains M and N pick the tank and swing it over the pillar; in this member B works the tank's pipe
// (the deck and slider flags are its swivel, extension and nozzle) and V pours.
struct C::Table : Rows<C> {
  // Targets given with toRound differ by round, while those given with to serve both. The column
  // fills in two rows, to a first mark and then to full, which lets the camera go from station 8
  // to 9 between them. The armed rows N5 and V3 have no motion, so their hooks must raise the done
  // flag themselves.
  static StepTable<C> rows() {
    return {
        step(Key::M, "M1 slew to pick", &C::CranRotationToPicPillerComplete,
             {.cam = rounds(1, 13), .then = slewToPickSetUp},
             {rotation(&C::BigCraneRotation, toRound(&C::CraneRotationsToPick), &C::CranRotationToPicPillerComplete)
                  .ends()}),
        step(Key::M, "M2 slew to drop", &C::CranRotationToDropPillerComplete, {.next = 2, .cam = at(4)},
             {rotation(&C::BigCraneRotation, toRound(&C::CraneRotationsTodrop), &C::CranRotationToDropPillerComplete)
                  .ends()}),

        step(Key::N, "N1 lower to pick", &C::RopeScaleDowntoPicComplete, {.cam = rounds(2, 10)},
             {scale(&C::Rope, toRound(&C::RopeScaleDownToPick), &C::RopeScaleDowntoPicComplete),
              position(&C::Hock, toRound(&C::HockDownPositionToPic), &C::HockDowntoPickPillerComplete)}),
        step(Key::N, "N2 pick and raise", &C::RopeUpAfterPicComplete, {.next = 0, .cam = at(3), .then = pickLoad},
             {scale(&C::Rope, to(&C::RopeScaleUpAfterPic), &C::RopeUpAfterPicComplete).ends(),
              position(&C::Hock, to(&C::HockUpPositionAfterPic), &C::HockUpafterPicComplete)}),
        step(Key::N, "N3 lower to drop", &C::RopeDownToDropPillerComplete, {.next = 0, .cam = at(7)},
             {scale(&C::Rope, toRound(&C::RopeScaleDownToDrop), &C::RopeDownToDropPillerComplete).ends(),
              position(&C::Hock, toRound(&C::HockDownPositionToDrop), &C::HockDownToDropPillerComplete)}),
        armed(Key::N, "N5 round end", &C::RoundComplete, {.next = 0, .cam = at(8), .then = endRound}),

        step(Key::B, "B1 swing pipe", &C::UpperDeckOpenPositionComplete, {.next = 4, .cam = at(5)},
             {rotation(&C::FillingTankPipeRotationObj, to(&C::PipeRotation), &C::UpperDeckOpenPositionComplete)}),
        step(Key::B, "B2 extend pipe", &C::SliderToPicPositionComplete, {.next = 1, .cam = at(6)},
             {position(&C::FillingTankPipeExtendObj, to(&C::PipeExtentionPosition), &C::SliderToPicPositionComplete)}),
        step(Key::B, "B3 place nozzle", &C::SliderToDropPositionComplete, {.next = 3},
             {position(&C::Nozal, to(&C::NozalPosition), &C::SliderToDropPositionComplete).ends()}),

        step(Key::V, "V1 fill to first mark", &C::PipeFillingFirstPointComplete,
             {.cam = at(8), .times = 0.3f, .lerp = 300, .then = startPouring},
             {scale(&C::CurrFillingPipe, to(&C::FillPipeFirstScale), &C::PipeFillingFirstPointComplete)}),
        step(Key::V, "V2 fill to full", &C::PipeFilling2ndPointComplete, {.cam = at(9), .times = 0.5f},
             {scale(&C::CurrFillingPipe, to(&C::FilledPipeScale), &C::PipeFilling2ndPointComplete)}),
        armed(Key::V, "V3 finish", &C::PipeFillingComplete,
              {.next = 2, .cam = at(16), .times = 1, .lerp = 40, .then = finishPouring}),
    };
  }

  // In round Two the first child of the pillar from round One is hidden before the next load is
  // fetched, and the button index is 2 instead of -1.
  static void slewToPickSetUp(C& c) {
    c.NextBtnIndex = -1;
    if (c.RoundTwo) {
      c.NextBtnIndex = 2;
      hideFirstChild(c.BigEmptyPiller.get());
    }
  }
  // N5 is keyed by RoundComplete, so the flag is cleared with each pick to let that round be
  // closed in its turn.
  static void pickLoad(C& c) {
    attach(c.LoadObject.get(), c.Hock.get());
    c.RoundComplete = false;
  }
  // RoundComplete is set by hand because N5 has no motion to raise it. The else keeps round Two's
  // ending from running in the call that has just left round One.
  static void endRound(C& c) {
    platform::logInfo("OneTimeRun");
    c.RoundComplete = true;
    if (c.RoundOne) {
      c.moveCameraTo(12, 1);
      c.RoundCompleted();
      c.advanceBar();
      c.clearLatches();
    } else if (c.RoundTwo) {
      c.moveCameraTo(16, 2);
      c.TaskComplete();
      c.clearLatches();
    }
    rearmForNextRound(c);
  }
  // The pillar turns see-through first, so that the column growing inside it can be seen.
  // finishPouring puts the normal material back.
  static void startPouring(C& c) {
    setMaterial(c.pillerMeshObj.get(), c.TransparentMat.get());
    // Shown at once for the start of the pour; from then on afterKeys decides by the V input.
    show(c.Partical, true);
    c.moveCameraTo(7, 1);
  }
  static void finishPouring(C& c) {
    if (c.RoundOne) {
      c.CamIndex = 18;
      c.moveCameraTo(9, 1);
      c.TaskComplete();
    }
    // Outside the round test, so the see-through material is taken off whichever round the pour
    // ends in.
    setMaterial(c.pillerMeshObj.get(), c.NormalMat.get());
    c.advanceBar();
    c.clearLatches();
    // V3 has no motion that would raise its flag, so without this line the finish would stay
    // armed.
    c.PipeFillingComplete = true;
    c.TaskComplete();
  }
};

C::CraneControllerFillingPiller() {
  lerpDuration = 25;
  CamPositionTime = 1;
  CamRotationTime = 0.5f;
}

// The four required parts are the ones that the B and V rows move directly. The particles,
// materials and pillar objects are registered without that mark.
void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<DeckSliderCrane>();
  addRigParts(t);
  t.field("BigEmptyPiller", &C::BigEmptyPiller)
      .field("RodesForEmptyPiller", &C::RodesForEmptyPiller)
      .field("Partical", &C::Partical)
      .field("pillerMeshObj", &C::pillerMeshObj)
      .field("CurrFillingPipe", &C::CurrFillingPipe).required()
      .field("FillingTankPipeRotationObj", &C::FillingTankPipeRotationObj).required()
      .field("FillingTankPipeExtendObj", &C::FillingTankPipeExtendObj).required()
      .field("Nozal", &C::Nozal).required()
      .field("TransparentMat", &C::TransparentMat)
      .field("NormalMat", &C::NormalMat);
  addRigTargets(t);
  t.field("PipeExtentionPosition", &C::PipeExtentionPosition)
      .field("NozalPosition", &C::NozalPosition)
      .field("PipeRotation", &C::PipeRotation)
      .field("FillPipeFirstScale", &C::FillPipeFirstScale)
      .field("FilledPipeScale", &C::FilledPipeScale);
  addSharedFields(t);
  t.field("RoundOne", &C::RoundOne)
      .field("RoundTwo", &C::RoundTwo)
      .field("RoundThree", &C::RoundThree)
      .field("IsfillingParticalActive", &C::IsfillingParticalActive)
      .field("PipeFillingFirstPointComplete", &C::PipeFillingFirstPointComplete)
      .field("PipeFilling2ndPointComplete", &C::PipeFilling2ndPointComplete)
      .field("PipeFillingComplete", &C::PipeFillingComplete);
  addStepFlags(t, "Piller");
  addLatches(t);
}

// SliderToPicPositionComplete is not raised here, unlike in the big pipe's crane: B2 uses it for
// the pipe's extension, and a set flag would skip that step.
void C::initialSetUp() {
  IndexforRound = 0;
  resetRoundFlags();
  UpperDeckOpenPositionComplete = RoundComplete = false;
}

void C::runChain(Key key) {
  // Built once and shared by all cranes of this class; the rows reach a crane only through member
  // pointers and the C& given to a hook.
  static const StepTable<C> table = Table::rows();
  runChainFromTable(*this, key, table);
}

// The held key and the pressed button count alike, so letting go of one while the other is still
// down does not end the pour.
void C::afterKeys() { showWhilePouring(keyHeld(Key::V) || V_buttonPressed, IsfillingParticalActive, Partical); }

void C::RoundCompleted() { advanceTwoRounds(RodesForEmptyPiller); }

}  // namespace cranes
