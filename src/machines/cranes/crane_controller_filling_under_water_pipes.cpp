/*
 * Fills pipes one after another from a tank that the crane sets down first. M and N fetch and
 * place the tank, V luffs, B works the tank's pipe and nozzle, and C grows the concrete column of
 * the current pipe. finishPipe closes a pipe and calls RoundCompleted, which moves on to the next
 * pipe, column and pipe targets without arming the fetching of the tank again. The rounds do not
 * run in number order: they start at Three and go on through One, Two and Four to Five. afterKeys
 * ties the particles to the C input.
 */
#include "machines/cranes/crane_controller_filling_under_water_pipes.h"

namespace cranes {

using C = CraneControllerFillingUnderWaterPipes;

namespace {
// This test and the next split B2's extension into two versions of the same motion, of which one
// applies in a given round. Outside round Three the motion carries ends(); in round Three it runs
// without it.
bool roundThree(const C& c) { return c.RoundThree; }
bool notRoundThree(const C& c) { return !c.RoundThree; }
// Passed to success() on N4's raise, and true only in round Four of the weight or drill mode. In
// plain filling it stays false, and the task is ended by finishPipe instead.
bool taskEndsHere(const C& c) { return (c.pushPipesWithWeight || c.DrillInsidePipe) && c.RoundFour; }
}  // namespace

// M and N set the tank on the barge, V luffs, B works the tank's pipe, C pours; X only readies a camera
// move.
struct C::Table : Rows<C> {
  // The first station is the default and in() lists the exceptions: B1 looks from 18 in rounds One
  // and Four, from 16 in Two and from 9 in Three. The rope rows are keyed by the rope's flag, with
  // the hook reporting to another. C3 has no motion, so finishPipe raises its flag; the X row has
  // no flag at all.
  static StepTable<C> rows() {
    return {
        step(Key::M, "M1 slew to tank", &C::CraneRotationToPicObjectComplete,
             {.next = -1, .cam = at(1), .then = clearTelescope},
             {rotation(&C::CraneRotationPivot, to(&C::RotationToPicMagnet), &C::CraneRotationToPicObjectComplete)
                  .ends()}),
        step(Key::M, "M2 slew to drop", &C::RotationToDropPipePosition, {.next = 3, .cam = at(4)},
             {rotation(&C::CraneRotationPivot, to(&C::CraneRorationToDropPipePosition), &C::RotationToDropPipePosition)
                  .ends()}),

        step(Key::N, "N1 lower to tank", &C::RopeDownToPicObjectComplete, {.cam = at(2)},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownMagnet), &C::RopeDownToPicObjectComplete),
              position(&C::RopeHock, to(&C::HockDownPositionFillingTank), &C::HockDownMagnetComplete)}),
        step(Key::N, "N2 pick tank, raise", &C::RopeUpMagnetComplete, {.next = 0, .cam = at(3), .then = pickTank},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpMagnet), &C::RopeUpMagnetComplete).ends(),
              position(&C::RopeHock, to(&C::HockUpPositionFillingTank), &C::HockDownMagnetComplete)}),
        step(Key::N, "N3 lower to drop", &C::RopeDownToDropPipeComplete, {.moveCamera = false},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownDropPipe), &C::RopeDownToDropPipeComplete),
              position(&C::RopeHock, to(&C::HockDownDropPipePosition), &C::HockDownToDropPipeComplete)}),
        step(Key::N, "N4 release, raise", &C::RopeUpAfterPressPipeCoplete,
             {.next = 3, .cam = at(5), .lerp = 20, .then = releaseTank},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpAfterDropPipe), &C::RopeUpAfterPressPipeCoplete)
                  .ends()
                  .success(taskEndsHere),
              position(&C::RopeHock, to(&C::HockUpAfterDropPipePosition), &C::HockDownToDropPipeComplete)}),

        step(Key::B, "B1 swing tank pipe", &C::FillingTankPipeRotationComplete,
             {.cam = at(9).in(Round::One, 18).in(Round::Four, 18).in(Round::Two, 16), .times = 0.3f},
             {rotation(&C::ExternalPipeForRotation, to(&C::FillingTankPipeCurrRotation),
                       &C::FillingTankPipeRotationComplete)}),
        step(Key::B, "B2 extend tank pipe", &C::FillingTankPipeExtendToCurrPosition,
             {.moveCamera = false, .next = 4, .then = extendSetUp},
             {position(&C::InternalPipeToExtend, to(&C::FillingTankPipeCurrExtendPosition),
                       &C::FillingTankPipeExtendToCurrPosition).ends().when(notRoundThree),
              position(&C::InternalPipeToExtend, to(&C::FillingTankPipeCurrExtendPosition),
                       &C::FillingTankPipeExtendToCurrPosition).when(roundThree)}),
        step(Key::B, "B3 open nozzle", &C::NozalOpenPositionComplete, {.next = 4, .cam = at(8), .times = 0.5f},
             {position(&C::Nozal, to(&C::NozalOpenPosition), &C::NozalOpenPositionComplete).ends()}),

        step(Key::V, "V1 luff up", &C::UpDownObjToFirstRotationComplete, {.next = 1, .cam = at(7)},
             {rotation(&C::UpDownRotationObject, to(&C::UpDownObjectFirstRotationValue),
                       &C::UpDownObjToFirstRotationComplete).ends(),
              rotation(&C::RopewithHockForRotation, to(&C::RopeWithHockFirstRotationValue),
                       &C::RopwWithHockToFirstRotationComplete)}),
        step(Key::V, "V2 luff down", &C::UpDownObjToOrignalRotationComplete, {.next = 2, .cam = at(6)},
             {rotation(&C::UpDownRotationObject, to(&C::UpDownObjectClosedRotationValue),
                       &C::UpDownObjToOrignalRotationComplete).ends(),
              rotation(&C::RopewithHockForRotation, to(&C::RopeWithHockClosedRotationValue),
                       &C::RopwWithHockToOrignalRotationComplete)}),

        step(Key::C, "C1 fill to first mark", &C::PipeFillingFirstPointComplete,
             {.cam = at(15), .times = 0.5f, .lerp = 200, .then = startPouring},
             {scale(&C::CurrFillingPipe, to(&C::FillPipeFirstScale), &C::PipeFillingFirstPointComplete)}),
        step(Key::C, "C2 fill to full", &C::PipeFilling2ndPointComplete,
             {.cam = at(12).in(Round::One, 13).in(Round::Four, 13), .times = 0.7f},
             {scale(&C::CurrFillingPipe, to(&C::FilledPipeScale), &C::PipeFilling2ndPointComplete)}),
        armed(Key::C, "C3 finish pipe", &C::PipeFillingComplete,
              {.next = 2, .cam = at(16).in(Round::One, 18), .times = 0.5f, .lerp = 18, .then = finishPipe}),

        armed(Key::X, "X camera", nullptr, {.cam = at(16), .times = 0.7f}),
    };
  }

  static void clearTelescope(C& c) {
    c.FirstRodeToOrignalPositionComplete = c.secendRodeToOrignalPositionOneComplete = false;
    c.secendRodeExtandToPositionOneComplete = false;
  }
  // Takes whatever LoadObject holds, so in the weight mode, where PushDownPipeWithWeight has put
  // WeightObj there, the same row picks up the weight.
  static void pickTank(C& c) { attach(c.LoadObject.get(), c.RopeHock.get()); }
  // Must name the same object that pickTank attached, so LoadObject may not change between N2 and
  // N4.
  static void releaseTank(C& c) { release(c.LoadObject.get()); }
  // B2 switches off its own camera move, and this hook asks for station 10 in round Three alone;
  // in the other rounds the camera stays where it is.
  static void extendSetUp(C& c) {
    if (!c.RoundThree) return;
    c.ChangeCamPosition = true;
    c.CamIndex = 10;
  }
  // CurrPipe turns see-through while CurrFillingPipe grows, so the two must belong to the same
  // pipe; nextPipe sets them together for that reason.
  static void startPouring(C& c) {
    setMaterial(c.CurrPipe.get(), c.PipeMatTransparent.get());
    show(c.Partical, true);
    // Picks the camera by pair of rounds: One and Four set the index to 19 and move to 14, Two and
    // Three set 15 and move to 11. Round Five does neither.
    if (c.RoundOne || c.RoundFour) {
      c.CamIndex = 19;
      c.moveCameraTo(14, 2);
    } else if (c.RoundTwo || c.RoundThree) {
      c.CamIndex = 15;
      c.moveCameraTo(11, 2);
    }
  }
  // The order carries this hook. Whatever concerns the pipe just filled has to happen before
  // RoundCompleted, which changes the round, the current pipe and the fill flags.
  static void finishPipe(C& c) {
    // Tested before RoundCompleted, which turns round Four into Five; after that call this test
    // would never hold for the last pipe.
    if (c.RoundFour) {
      c.moveCameraTo(17, 1);
      c.TaskComplete();
    }
    // Must come before RoundCompleted, because CurrPipe then points to the next pipe and the
    // filled one would stay see-through.
    setMaterial(c.CurrPipe.get(), c.PipeMatOrignal.get());
    c.advanceBar();
    c.clearLatches();
    // Raised before RoundCompleted on purpose of order: nextPipe clears it again for the next
    // pipe. Set afterwards, it would mark that pipe's C3 as done before any pouring. After round
    // Four nothing clears it, and C3 stays done.
    c.PipeFillingComplete = true;
    c.RoundCompleted();
    c.OnetimeChangeIndex = true;  // the next pipe's swing sets itself up, as a motion's arrival would allow
  }
};

C::CraneControllerFillingUnderWaterPipes() {
  lerpDuration = 25;
  CamPositionTime = 1;
  CamRotationTime = 0.5f;
}

// The required parts are the ones the B and C rows move: the tank pipe's two sections, the nozzle
// and the column. As elsewhere, the strings are separate from the member names and do not follow a
// rename.
void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<TelescopicCrane>();
  addRig(t);
  t.field("ExternalPipeForRotation", &C::ExternalPipeForRotation).required()
      .field("InternalPipeToExtend", &C::InternalPipeToExtend).required()
      .field("Nozal", &C::Nozal).required()
      .field("Partical", &C::Partical)
      .field("UnderWaterGround", &C::UnderWaterGround)
      .field("HockUpPositionFillingTank", &C::HockUpPositionFillingTank)
      .field("HockDownPositionFillingTank", &C::HockDownPositionFillingTank)
      .field("RotationToPipe", &C::RotationToPipe)
      .field("FillingTanKPipeExtendPosition", &C::FillingTanKPipeExtendPosition)
      .field("FillingTanKPipeRotation", &C::FillingTanKPipeRotation)
      .field("FillingTankPipeCurrExtendPosition", &C::FillingTankPipeCurrExtendPosition)
      .field("NozalOpenPosition", &C::NozalOpenPosition)
      .field("FillingTankPipeCurrRotation", &C::FillingTankPipeCurrRotation)
      .field("FilledPipeScale", &C::FilledPipeScale)
      .field("FillPipeFirstScale", &C::FillPipeFirstScale);
  addSharedFields(t);
  t.field("Magnet", &C::Magnet)
      .field("WeightObj", &C::WeightObj)
      .field("DrillMachine", &C::DrillMachine)
      .field("CurrFillingPipe", &C::CurrFillingPipe).required()
      .field("FilledPipe1", &C::FilledPipe1)
      .field("FilledPipe2", &C::FilledPipe2)
      .field("FilledPipe3", &C::FilledPipe3)
      .field("FilledPipe4", &C::FilledPipe4);
  addSharedFlags(t);
  t.field("CraneRotationToPicObjectComplete", &C::CraneRotationToPicObjectComplete)
      .field("RopeDownToPicObjectComplete", &C::RopeDownToPicObjectComplete)
      .field("NozalOpenPositionComplete", &C::NozalOpenPositionComplete)
      .field("CranRotationComplete", &C::CranRotationComplete)
      .field("PipeFillingComplete", &C::PipeFillingComplete)
      .field("PipeFillingFirstPointComplete", &C::PipeFillingFirstPointComplete)
      .field("PipeFilling2ndPointComplete", &C::PipeFilling2ndPointComplete)
      .field("IsfillingParticalActive", &C::IsfillingParticalActive)
      .field("FillingTankPipeRotationComplete", &C::FillingTankPipeRotationComplete)
      .field("FillingTankPipeExtendToCurrPosition", &C::FillingTankPipeExtendToCurrPosition)
      .method("PushDownPipeWithWeight", &C::PushDownPipeWithWeight)
      .method("FillingPipes", &C::FillingPipes);
  addLatches(t);
}

// Puts the crane at the start of the sequence, which is round Three and not One. The tank, nozzle,
// luffing and drop flags are cleared so that their steps can play. Only the round and flags are
// set here, while the load and targets keep their values, and initialSetUp relies on that.
void C::FillingPipes() {
  setRound(Round::Three);
  CraneRotationToPicObjectComplete = RotationToDropPipePosition = RopeDownToPicObjectComplete = false;
  NozalOpenPositionComplete = CraneRotationTo2ndPipeComplete = CraneRotationTo3rdPipeComplete =
      CraneRotationTo4thPipeComplete = CranRotationComplete = false;
  HockDownMagnetComplete = RopeUpMagnetComplete = HockDownPipeComplete = false;
  FirstRodeToOrignalPositionComplete = secendRodeToOrignalPositionOneComplete = false;
  FillingTankPipeRotationComplete = FillingTankPipeExtendToCurrPosition = false;
  secendRodeExtandToPositionOneComplete = false;
  clearRollerFlags();
  UpDownObjToOrignalRotationComplete = UpDownObjToFirstRotationComplete = UpDownObjTo2ndRotationComplete = false;
  clearRopeWithHockFlags();
  RopeDownToDropPipeComplete = HockDownToDropPipeComplete = RopeUpAfterDropComplete = false;
  PressDownPipeComplete = RotationToNextPipeComplete = RopeUpAfterPressPipeCoplete = false;
  CraneRotationTo1stPipeComplete = RopeDownPipeComplete = RopeUpPipeComplete = true;
  OnetimeRunCheck = true;
}

// Resets through FillingPipes and then replaces the load and five targets with the first entries
// of their lists. A list that gives no entry 0 leaves its target as it was.
void C::PushDownPipeWithWeight() {
  FillingPipes();
  LoadObject = WeightObj;
  if (const Vec3* v = source(RotationToPipe, 0)) RotationToPicMagnet = *v;
  if (const Vec3* v = source(UpdownObjRotationValue, 0)) UpDownObjectFirstRotationValue = *v;
  if (const Vec3* v = source(RopeWithHockRotationValue, 0)) RopeWithHockFirstRotationValue = *v;
  if (const Vec3* v = source(HockDownToDropPipePosition, 0)) HockDownDropPipePosition = *v;
  if (const Vec3* v = source(RopeScaleDropPipeValue, 0)) RopeScaleDownDropPipe = *v;
}

// FillingPipes runs in both modes. After PushDownPipeWithWeight it repeats the reset, but the
// weight and its targets survive because it assigns neither.
void C::initialSetUp() {
  if (pushPipesWithWeight) PushDownPipeWithWeight();
  FillingPipes();
}

void C::runChain(Key key) {
  // Built on the first call and shared by all cranes of this class, so a row may not keep anything
  // that belongs to one crane.
  static const StepTable<C> table = Table::rows();
  runChainFromTable(*this, key, table);
}

// Key and button are joined before the call, so the pour counts as going on while either of them
// is down.
void C::afterKeys() { showWhilePouring(keyHeld(Key::C) || C_buttonPressed, IsfillingParticalActive, Partical); }

// Steps through Three, One, Two, Four and Five, in that order. A change to the order must also
// look at the tests by round in the table, startPouring and finishPipe, which rely on which pipe
// each round fills.
void C::RoundCompleted() {
  platform::logInfo("svsv");
  // Arms the swing, extension, luffing, drop and fill steps for another pipe. The flags of M1, N1,
  // N2 and B3 are not touched, so the tank is not fetched again and the nozzle is not opened a
  // second time.
  auto nextPipe = [this](Round next, const ObjectRef& pipe, const ObjectRef& column, size_t k) {
    setRound(next);
    CurrPipe = pipe;
    CurrFillingPipe = column;
    CraneRotationTo1stPipeComplete = RopeDownPipeComplete = RopeUpPipeComplete = true;
    HockDownPipeComplete = false;
    RotationToDropPipePosition = RopeUpAfterPressPipeCoplete = CranRotationComplete = false;
    RollerToOrignalPositionComlete = RollerTo2ndRodePositionOneComlete = false;
    FillingTankPipeRotationComplete = FillingTankPipeExtendToCurrPosition = false;
    UpDownObjToOrignalRotationComplete = UpDownObjToFirstRotationComplete = false;
    PipeFillingComplete = PipeFillingFirstPointComplete = PipeFilling2ndPointComplete = false;
    clearRopeWithHockFlags();
    RopeDownToDropPipeComplete = HockDownToDropPipeComplete = RopeUpAfterDropComplete = false;
    PressDownPipeComplete = false;
    // Where source finds no entry k, the swing and the extension keep the values of the pipe
    // before.
    if (const Vec3* v = source(FillingTanKPipeRotation, k)) FillingTankPipeCurrRotation = *v;
    if (const Vec3* v = source(FillingTanKPipeExtendPosition, k)) FillingTankPipeCurrExtendPosition = *v;
  };
  switch (currentRound()) {
    // The index is the pipe's number less one, since the lists count from zero: Pipe4 takes entry
    // 3, Pipe2 entry 1 and Pipe3 entry 2. Pipe, column and index have to be changed together, or
    // the nozzle would go to one pipe while another fills.
    case Round::Three: nextPipe(Round::One, Pipe4, FilledPipe4, 3); break;
    case Round::One:
      nextPipe(Round::Two, Pipe2, FilledPipe2, 1);
      showRoundAd();
      break;
    case Round::Two:
      nextPipe(Round::Four, Pipe3, FilledPipe3, 2);
      CraneRotationTo2ndPipeComplete = true;
      break;
    case Round::Four:
      // Round Five goes back to Pipe1 with WeightObj as the load. It does not use nextPipe, so the
      // column and the tank pipe's targets stay those of round Four.
      setRound(Round::Five);
      CurrPipe = Pipe1;
      LoadObject = WeightObj;
      // These flags are raised so that M1, N1 and N2 count as done; the round goes on from the
      // slew to the drop.
      CraneRotationToPicObjectComplete = CraneRotationTo1stPipeComplete = RopeDownToPicObjectComplete =
          RopeUpMagnetComplete = true;
      RotationToDropPipePosition = PressDownPipeComplete = RotationToNextPipeComplete = false;
      RopeUpAfterPressPipeCoplete = UpDownObjToFirstRotationComplete = false;
      RollerToOrignalPositionComlete = FillingTankPipeRotationComplete = FillingTankPipeExtendToCurrPosition = false;
      RollerTo2ndRodePositionOneComlete = UpDownObjToOrignalRotationComplete = false;
      clearRopeWithHockFlags();
      // The three fill flags are not cleared in this case, so C is not armed for another pour.
      RopeDownToDropPipeComplete = HockDownToDropPipeComplete = false;
      break;
    default: break;
  }
}

}  // namespace cranes
