/*
 * Plays the pipe lift as a table of key steps: M moves out the base and legs, N slews, B works the
 * rope and its loads, C luffs, and V drives the telescope and closes the round. A key goes through
 * runChain to the table, whose rows move parts, raise done flags and call small hooks that attach,
 * release or aim the camera. RoundCompleted then points the crane at the next pipe and its
 * targets, and clears the flags of the steps that have to be played again. The starting flags
 * depend on the mode that initialSetUp finds.
 */
#include "machines/cranes/crane_controller_drop_pipes.h"

#include <string>

#include "machines/cranes/crane_btn.h"

namespace cranes {

using C = CraneControllerDropPipes;

namespace {
bool inRound(const C& c, Round r) { return c.currentRound() == r; }
}  // namespace

// A row ties a key to a done flag, its button and camera options, an optional hook and the motions
// that raise the flag. A set flag keeps the step from playing again, so a new row needs its flag
// cleared in clearStepFlags and, if it repeats for each pipe, in nextPipe within RoundCompleted as
// well.
struct C::Table : Rows<C> {
  static StepTable<C> rows() {
    // Where a rope and a hook move together, the row is keyed by the rope's flag and the hook
    // reports to another. A station followed by in() has exceptions by round: B6 looks from 7, but
    // from 17 in round Three and 18 in round Four. B7 has no flag, so its round test is what
    // limits it to round Five.
    StepTable<C> t = {
        step(Key::M, "M1 base out", &C::BaseoutComplete, {.cam = at(1), .times = 1},
             {position(&C::Base, to(&C::BasePosition), &C::BaseoutComplete)}),
        step(Key::M, "M2 legs out", &C::RodeOutComplete, {.next = -1, .cam = at(2), .times = 1.5f},
             {position(&C::Rodes, to(&C::RodesPosition), &C::RodeOutComplete).ends()}),

        step(Key::N, "N1 slew to magnet", &C::CraneRotationToMagnetComplete,
             {.next = -1, .cam = at(3), .then = clearTelescope},
             {rotation(&C::CraneRotationPivot, to(&C::RotationToPicMagnet), &C::CraneRotationToMagnetComplete).ends()}),
        step(Key::N, "N2 slew to pipe", &C::CraneRotationTo1stPipeComplete,
             {.moveCamera = false, .next = -1, .then = slewToPipeSetUp},
             {rotation(&C::CraneRotationPivot, to(&C::RotationToPicFirstPipe), &C::CraneRotationTo1stPipeComplete)
                  .ends()}),
        step(Key::N, "N3 slew to drop", &C::RotationToDropPipePosition, {.next = 3, .cam = at(6).in(Round::Two, 16)},
             {rotation(&C::CraneRotationPivot, to(&C::CraneRorationToDropPipePosition), &C::RotationToDropPipePosition)
                  .ends()}),

        step(Key::B, "B1 lower to magnet", &C::RopeDownMagnetComplete, {},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownMagnet), &C::RopeDownMagnetComplete),
              position(&C::RopeHock, to(&C::HockDownPositionMagnet), &C::HockDownMagnetComplete)}),
        step(Key::B, "B2 pick magnet, raise", &C::RopeUpMagnetComplete, {.next = 1, .cam = at(4), .then = pickMagnet},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpMagnet), &C::RopeUpMagnetComplete).ends(),
              position(&C::RopeHock, to(&C::HockUpPositionMagnet), &C::HockDownMagnetComplete)}),
        bare(Key::B, "B3 lower to pipe", &C::RopeDownPipeComplete,
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownPipe), &C::RopeDownPipeComplete),
              position(&C::RopeHock, to(&C::HockDownPositionPipe), &C::HockDownPipeComplete)}),
        step(Key::B, "B4 pick pipe, raise", &C::RopeUpPipeComplete,
             {.next = 1, .cam = at(5), .times = 1.5f, .then = pickPipe},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpPipe), &C::RopeUpPipeComplete).ends(),
              position(&C::RopeHock, to(&C::HockUpPositionPipe), &C::HockDownPipeComplete)}),
        step(Key::B, "B5 lower to drop", &C::RopeDownToDropPipeComplete, {.moveCamera = false, .then = lowerToDropSetUp},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownDropPipe), &C::RopeDownToDropPipeComplete),
              position(&C::RopeHock, to(&C::HockDownDropPipePosition), &C::HockDownToDropPipeComplete)}),
        step(Key::B, "B6 release, raise", &C::RopeUpAfterDropComplete,
             {.next = 4, .cam = at(7).in(Round::Three, 17).in(Round::Four, 18), .then = releasePipe},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpAfterDropPipe), &C::RopeUpAfterDropComplete)
                  .ends()
                  .success(lastPipeSetsTheTask),
              position(&C::RopeHock, to(&C::HockUpAfterDropPipePosition), &C::HockDownToDropPipeComplete)}),
        only([](const C& c) { return inRound(c, Round::Five); },
             armed(Key::B, "B7 round Five", nullptr, {.moveCamera = false, .then = weightRoundSetUp})),

        step(Key::C, "C1 luff up", &C::UpDownObjToFirstRotationComplete,
             {.next = 2, .cam = at(8).in(Round::Three, 12).in(Round::Four, 12)},
             {rotation(&C::UpDownRotationObject, to(&C::UpDownObjectFirstRotationValue),
                       &C::UpDownObjToFirstRotationComplete).ends(),
              rotation(&C::RopewithHockForRotation, to(&C::RopeWithHockFirstRotationValue),
                       &C::RopwWithHockToFirstRotationComplete)}),
        step(Key::C, "C2 luff down", &C::UpDownObjToOrignalRotationComplete, {.next = 3, .cam = at(7)},
             {rotation(&C::UpDownRotationObject, to(&C::UpDownObjectClosedRotationValue),
                       &C::UpDownObjToOrignalRotationComplete).ends(),
              rotation(&C::RopewithHockForRotation, to(&C::RopeWithHockClosedRotationValue),
                       &C::RopwWithHockToOrignalRotationComplete)}),
    };
    // The telescope's motions come from the shared TelescopeRows; only the options are chosen
    // here. The second set carries endRound, so a round is closed from the V chain and not when B6
    // lets go of the pipe.
    for (StepRow<C>& row : TelescopeRows<C>::rows(
             Key::V, {.next = -1, .cam = at(7).in(Round::Two, 17), .times = 1.5f},
             {.next = 1, .times = 1.5f, .then = endRound}))
      t.push_back(std::move(row));
    return t;
  }

  // nextPipe does not name these four flags, so the telescope is armed again here, when N1 or N2
  // begins its slew. Without this the later rounds would find its steps already done.
  static void clearTelescope(C& c) {
    c.FirstRodeToOrignalPositionComplete = c.secendRodeToOrignalPositionOneComplete = false;
    c.FirstRodeExtandComplete = c.secendRodeExtandToPositionOneComplete = false;
  }
  // N2 switches off the row's own camera move, so this hook decides: round Two goes to station 10
  // with times of 1.5, and the other rounds leave the camera where it is.
  static void slewToPipeSetUp(C& c) {
    clearTelescope(c);
    if (!c.RoundTwo) return;
    c.ChangeCamPosition = true;
    c.setCameraTimes(1.5f);
    c.CamIndex = 10;
  }
  // The load is taken from LoadObject rather than a fixed member, so the same row picks up
  // WaightObj once round Five has put it there.
  static void pickMagnet(C& c) { attach(c.LoadObject.get(), c.RopeHock.get()); }
  static void pickPipe(C& c) { attach(c.CurrPipe.get(), c.RopeHock.get()); }
  // CurrPipe must still be the pipe that was just lowered. That holds because it is repointed only
  // in RoundCompleted, which the table reaches later through V.
  static void releasePipe(C& c) { release(c.CurrPipe.get()); }
  // B5 leaves its camera to this hook: station 11 in rounds One and Two, 12 in Three and Four, and
  // no move in round Five.
  static void lowerToDropSetUp(C& c) {
    if (c.RoundOne || c.RoundTwo || c.RoundThree || c.RoundFour) {
      c.ChangeCamPosition = true;
      c.setCameraTimes(1.5f);
      c.CamIndex = c.RoundOne || c.RoundTwo ? 11 : 12;
    }
  }
  // Passed to success() on B6's rope motion. With PutPipes set it is false in round Three and true
  // in round Four, so the success belongs to the raise after the fourth drop, ahead of the round
  // change on V.
  static bool lastPipeSetsTheTask(const C& c) { return (c.PutPipes || c.PutRodesinPipe) && c.RoundFour; }
  // The two flags choose the phase. Round Five starts with both clear, so the first call hangs
  // CurrPipe on the hook and sets the index to 4. Once PressDownPipeComplete is set, the call
  // releases the pipe and sets 5; with both flags set it does nothing.
  static void weightRoundSetUp(C& c) {
    if (!c.PressDownPipeComplete) {
      attach(c.CurrPipe.get(), c.RopeHock.get());
      c.NextBtnIndex = 4;
    } else if (!c.RopeUpAfterPressPipeCoplete) {
      release(c.CurrPipe.get());
      c.NextBtnIndex = 5;
    }
  }
  // The flags are logged before RoundCompleted because that call changes them; afterwards the log
  // would show the next round.
  static void endRound(C& c) {
    auto word = [](bool b) { return std::string(b ? "True" : "False"); };
    platform::logInfo("Round 1 " + word(c.RoundOne));
    platform::logInfo("Round 2 " + word(c.RoundTwo));
    platform::logInfo("Round 3 " + word(c.RoundThree));
    platform::logInfo("Round 4 " + word(c.RoundFour));
    c.RoundCompleted();
  }
};

C::CraneControllerDropPipes() {
  lerpDuration = 15;
  CamPositionTime = 2;
  CamRotationTime = 1;
}

// The compiler does not tie a string to its member, so renaming a member leaves the registered
// name as it was. Base and Rodes are required, since M1 and M2 move them.
void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<TelescopicCrane>();
  t.field("Base", &C::Base).required().field("Rodes", &C::Rodes).required();
  addRig(t);
  t.field("BasePosition", &C::BasePosition).field("RodesPosition", &C::RodesPosition);
  addSharedFields(t);
  t.field("Magnet", &C::Magnet).field("WaightObj", &C::WaightObj);
  addSharedFlags(t);
  t.field("BaseoutComplete", &C::BaseoutComplete)
      .field("RodeOutComplete", &C::RodeOutComplete)
      .field("CraneRotationToMagnetComplete", &C::CraneRotationToMagnetComplete)
      .field("RopeDownMagnetComplete", &C::RopeDownMagnetComplete)
      .method("FirstLevelPutPipes", &C::FirstLevelPutPipes)
      .method("PushpipeswithWeight", &C::PushpipeswithWeight)
      .method("PutRodesinsidePipe", &C::PutRodesinsidePipe);
  addLatches(t);
}

// The full reset, used when a mode starts. It also clears the base, leg and magnet flags, which
// nextPipe leaves alone because those steps are played once and not again for each pipe.
void C::clearStepFlags() {
  BaseoutComplete = RodeOutComplete = CraneRotationToMagnetComplete = RopeDownMagnetComplete = false;
  CraneRotationTo1stPipeComplete = CraneRotationTo2ndPipeComplete = CraneRotationTo3rdPipeComplete =
      CraneRotationTo4thPipeComplete = false;
  RotationToDropPipePosition = HockDownMagnetComplete = RopeUpMagnetComplete = false;
  RopeDownPipeComplete = HockDownPipeComplete = RopeUpPipeComplete = false;
  FirstRodeToOrignalPositionComplete = secendRodeToOrignalPositionOneComplete = FirstRodeExtandComplete =
      secendRodeExtandToPositionOneComplete = false;
  clearRollerFlags();
  UpDownObjToOrignalRotationComplete = UpDownObjToFirstRotationComplete = UpDownObjTo2ndRotationComplete = false;
  clearRopeWithHockFlags();
  RopeDownToDropPipeComplete = HockDownToDropPipeComplete = RopeUpAfterDropComplete = false;
  PressDownPipeComplete = RotationToNextPipeComplete = RopeUpAfterPressPipeCoplete = false;
}

void C::FirstLevelPutPipes() {
  setRound(Round::One);
  clearStepFlags();
  OnetimeRunCheck = true;
}

void C::PushpipeswithWeight() { FirstLevelPutPipes(); }

// The order matters: FirstLevelPutPipes clears the base and leg flags, so they can be raised only
// after it. M1 and M2 then count as done and the work begins with the slew to the magnet.
void C::PutRodesinsidePipe() {
  FirstLevelPutPipes();
  BaseoutComplete = RodeOutComplete = true;
}

// PutPipes wins if both modes are set. With neither set, the round and the flags stay as they were
// loaded.
void C::initialSetUp() {
  if (PutPipes) FirstLevelPutPipes();
  else if (PutRodesinPipe) PutRodesinsidePipe();
}

// The base call goes first so that nothing it does to the button index can undo the rods mode's
// start below.
void C::EnableControlls() {
  CraneController::EnableControlls();
  if (!PutRodesinPipe) return;
  // Base and legs are already out: the bar starts at N.
  NextBtnIndex = 1;
  if (CraneBtn) CraneBtn->ExecutionCompleted(1);
}

void C::runChain(Key key) {
  // The table is built on the first call and shared by all cranes of this class, so its rows must
  // hold no state of one crane; member pointers and hooks taking C& keep to that.
  static const StepTable<C> table = Table::rows();
  runChainFromTable(*this, key, table);
}

// Steps the rounds from One to Five. The switch reads the round once, so the setRound inside a
// case cannot run on into the next case.
void C::RoundCompleted() {
  platform::logInfo("svsv");
  // Arms one more pipe. The base, leg and magnet flags are left set, so the next round starts at
  // N2 with the slew to the pipe. The index k counts from zero: going from round One to Two takes
  // Pipe2, station 10 and entry 1 of the target lists.
  auto nextPipe = [this](Round next, const ObjectRef& pipe, int station, size_t k) {
    setRound(next);
    CurrPipe = pipe;
    CraneRotationTo1stPipeComplete = RotationToDropPipePosition = false;
    RopeDownPipeComplete = HockDownPipeComplete = RopeUpPipeComplete = false;
    clearRollerFlags();
    UpDownObjToOrignalRotationComplete = UpDownObjToFirstRotationComplete = false;
    clearRopeWithHockFlags();
    RopeDownToDropPipeComplete = HockDownToDropPipeComplete = RopeUpAfterDropComplete = false;
    CamIndex = station;
    copyPipeTargets(k);
    // A null from source means there is no entry for this round, and the angle of the round before
    // stays in use.
    if (const Vec3* v = source(UpdownObjRotationValue, k)) UpDownObjectFirstRotationValue = *v;
    if (const Vec3* v = source(RopeWithHockRotationValue, k)) RopeWithHockFirstRotationValue = *v;
  };
  switch (currentRound()) {
    case Round::One: nextPipe(Round::Two, Pipe2, 10, 1); break;
    case Round::Two:
      nextPipe(Round::Three, Pipe3, 13, 2);
      showRoundAd();
      break;
    case Round::Three: nextPipe(Round::Four, Pipe4, 14, 3); break;
    case Round::Four:
      // Round Five returns to Pipe1 with another load on the hook. Clearing the magnet flags lets
      // N1, B1 and B2 fetch that load, while the raised first-pipe flag makes N2 count as done.
      setRound(Round::Five);
      LoadObject = WaightObj;
      CurrPipe = Pipe1;
      CraneRotationToMagnetComplete = false;
      CraneRotationTo1stPipeComplete = true;
      PressDownPipeComplete = RotationToNextPipeComplete = RopeUpAfterPressPipeCoplete = false;
      RopeUpMagnetComplete = RotationToDropPipePosition = RopeDownMagnetComplete = false;
      UpDownObjToFirstRotationComplete = UpDownObjToOrignalRotationComplete = false;
      clearRollerFlags();
      clearRopeWithHockFlags();
      // The flags of B3, B4 and B6 are not cleared in this case, so B has only B1, B2 and B5 to
      // play again before it reaches B7.
      RopeDownToDropPipeComplete = HockDownToDropPipeComplete = false;
      // N1 slews to RotationToPicMagnet, so entry 1 is copied over it to send the same row to the
      // new load.
      if (const Vec3* v = source(RotationTopicObjs, 1)) RotationToPicMagnet = *v;
      break;
    default: break;
  }
}

}  // namespace cranes
