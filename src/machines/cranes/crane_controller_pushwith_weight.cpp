/*
 * Runs the pressing or drilling job as a table of steps, one chain of steps per key, with each
 * step tied to a completion flag on the crane. initialSetUp picks the mode and loads the first
 * pipe's targets, and runChain then hands each key to the table. Set-up functions in the rows
 * attach loads, switch the drill and adjust the camera before the motions. Lowering onto a pipe
 * arms RoundComplete; the next re-aim uses it up by calling RoundCompleted, which swaps in the
 * next pipe's targets and reopens the working steps. The steps, the set-ups and RoundCompleted
 * share these flags and targets, so a change to one usually needs a check of the others.
 */
#include "machines/cranes/crane_controller_pushwith_weight.h"

#include "platform/tween/tween.h"
#include "world/drrill_rotate.h"

namespace cranes {

using C = CraneControllerPushwithWeight;

namespace {
bool weightMode(const C& c) { return c.pushPipesWithWeight; }
bool drillMode(const C& c) { return c.DrillInsidePipe; }
// Round Four is the last of the playing order, so the raise in N7 reports success only there. In
// the earlier rounds the same raise just leads on to the next pipe.
bool taskEndsHere(const C& c) { return (c.pushPipesWithWeight || c.DrillInsidePipe) && c.RoundFour; }

// Gives null for an index outside the list, so a round without its own hole or particles is
// skipped by the callers. The pointer refers into the vector and must not be kept across a change
// to the list.
const C::ObjectRef* perRound(const std::vector<C::ObjectRef>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
}  // namespace

// M takes the tool and aims at the first pipe, N works a pipe (lower, press or drill, raise), B runs the
// telescope out, V luffs up, C re-aims at the next pipe and starts the next round.
struct C::Table : Rows<C> {
  // Flags and targets go in as member pointers, not values, so a row reads the crane's fields when
  // it runs. That is what lets RoundCompleted change the targets between rounds while the table
  // stays the same.
  static StepTable<C> rows() {
    // N4 and N5 use HockDownAtPressing and CurrRopePressingScale differently by mode. With the
    // weight, N4 drives the hook and rope to them; with the drill, N4 first goes to
    // DrillingPosition and DrillingScale, and N5 then drives the drill and its rod to them. In C2
    // the motion marked ends() is the slew in weight mode but the luff in drill mode, because
    // advanceRound starts the drill-mode slew outside the table.
    StepTable<C> t = {
        step(Key::M, "M1 slew to tool", &C::CraneRotationToPicObjectComplete,
             {.next = -1, .cam = at(1), .then = clearTelescope},
             {rotation(&C::CraneRotationPivot, to(&C::RotationToPicMagnet), &C::CraneRotationToPicObjectComplete)
                  .ends()}),
        step(Key::M, "M2 slew to pipe", &C::CraneRotationTo1stPipeComplete,
             {.moveCamera = false, .next = -1, .then = slewToPipeSetUp},
             {rotation(&C::CraneRotationPivot, to(&C::RotationToPicFirstPipe), &C::CraneRotationTo1stPipeComplete)
                  .ends()}),
        step(Key::M, "M3 slew to work position", &C::RotationToDropPipePosition, {.next = 2, .cam = at(4)},
             {rotation(&C::CraneRotationPivot, to(&C::CraneRorationToDropPipePosition), &C::RotationToDropPipePosition)
                  .ends()}),

        step(Key::N, "N1 lower to tool", &C::RopeDownToPicObjectComplete, {.cam = at(2)},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownMagnet), &C::RopeDownToPicObjectComplete),
              position(&C::RopeHock, to(&C::HockDownPositionMagnet), &C::HockDownMagnetComplete)}),
        step(Key::N, "N2 pick tool, raise", &C::RopeUpMagnetComplete, {.next = 0, .cam = at(3), .then = pickTool},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpMagnet), &C::RopeUpMagnetComplete).ends(),
              position(&C::RopeHock, to(&C::HockUpPositionMagnet), &C::HockDownMagnetComplete)}),
        step(Key::N, "N3 lower onto pipe", &C::RopeDownToDropPipeComplete, {.then = lowerOntoPipeSetUp},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleDownDropPipe), &C::RopeDownToDropPipeComplete),
              position(&C::RopeHock, to(&C::HockDownDropPipePosition), &C::HockDownToDropPipeComplete)}),
        step(Key::N, "N4 press or drill down", &C::PressDownPipeComplete, {.then = pressSetUp},
             {scale(&C::CraneRopePivot, to(&C::CurrRopePressingScale), &C::PressDownPipeComplete).when(weightMode),
              position(&C::RopeHock, to(&C::HockDownAtPressing), &C::PressDownPipeComplete).when(weightMode),
              position(&C::InternalDrill, to(&C::DrillingPosition), &C::PressDownPipeComplete).when(drillMode),
              scale(&C::DrillRode, to(&C::DrillingScale), &C::PressDownPipeComplete).when(drillMode)}),
        step(Key::N, "N5 drill", &C::DrillingComplete, {.then = drillSetUp},
             {position(&C::InternalDrill, to(&C::HockDownAtPressing), &C::DrillingComplete),
              scale(&C::DrillRode, to(&C::CurrRopePressingScale), &C::DrillingComplete)}),
        step(Key::N, "N6 drill up", &C::DrillUpComplete, {.cam = at(9), .times = 0.5f, .then = drillUpSetUp},
             {position(&C::InternalDrill, to(&C::DrillClosePosition), &C::DrillUpComplete),
              scale(&C::DrillRode, to(&C::RodeOrignalScale), &C::DrillUpComplete)}),
        step(Key::N, "N7 release, raise", &C::RopeUpAfterPressPipeCoplete,
             {.next = 4, .cam = at(9), .times = 1.5f, .lerp = 20, .then = releaseSetUp},
             {scale(&C::CraneRopePivot, to(&C::RopeScaleUpAfterDropPipe), &C::RopeUpAfterPressPipeCoplete)
                  .ends()
                  .success(taskEndsHere),
              position(&C::RopeHock, to(&C::HockUpAfterDropPipePosition), &C::HockDownToDropPipeComplete)}),

        step(Key::V, "V1 luff up", &C::UpDownObjToFirstRotationComplete, {.next = 1, .cam = at(7)},
             {rotation(&C::UpDownRotationObject, to(&C::UpDownObjectFirstRotationValue),
                       &C::UpDownObjToFirstRotationComplete).ends(),
              rotation(&C::RopewithHockForRotation, to(&C::RopeWithHockFirstRotationValue),
                       &C::RopwWithHockToFirstRotationComplete)}),

        step(Key::C, "C1 re-aim (first)", &C::CraneRotationTo4thPipeComplete,
             {.next = 1, .cam = at(10), .then = reAimFirst},
             {rotation(&C::UpDownRotationObject, to(&C::UpDownObject2ndRotationValue),
                       &C::CraneRotationTo4thPipeComplete).ends(),
              rotation(&C::RopewithHockForRotation, to(&C::RopeWithHock2ndRodeRotationValue), &C::CranRotationComplete),
              rotation(&C::CraneRotationPivot, to(&C::CraneRorationToDropPipePosition), &C::CranRotationComplete)
                  .when(weightMode)}),
        step(Key::C, "C2 re-aim (second)", &C::CraneRotationTo2ndPipeComplete,
             {.next = 1, .cam = at(10), .then = reAimSecond},
             {rotation(&C::RopewithHockForRotation, to(&C::RopeWithHockFirstRotationValue), &C::CranRotationComplete),
              rotation(&C::CraneRotationPivot, to(&C::CraneRorationToDropPipePosition),
                       &C::CraneRotationTo2ndPipeComplete).ends().when(weightMode),
              rotation(&C::UpDownRotationObject, to(&C::UpDownObjectFirstRotationValue),
                       &C::CraneRotationTo2ndPipeComplete).when(weightMode),
              rotation(&C::UpDownRotationObject, to(&C::UpDownObjectFirstRotationValue),
                       &C::CraneRotationTo2ndPipeComplete).ends().when(drillMode)}),
        step(Key::C, "C3 re-aim (third)", &C::CraneRotationTo3rdPipeComplete,
             {.next = 1, .cam = at(10), .then = reAimThird},
             {rotation(&C::RopewithHockForRotation, to(&C::RopeWithHock2ndRodeRotationValue), &C::CranRotationComplete),
              rotation(&C::CraneRotationPivot, to(&C::CraneRorationToDropPipePosition), &C::CranRotationComplete)
                  .when(weightMode),
              rotation(&C::UpDownRotationObject, to(&C::UpDownObject2ndRotationValue),
                       &C::CraneRotationTo3rdPipeComplete).ends().when(eitherMode)}),
    };
    // The telescope steps come from the shared TelescopeRows and are added to the crane's own
    // rows. The first settings use camera 5, or 17 in Round Two.
    for (StepRow<C>& row : TelescopeRows<C>::rows(Key::B, {.next = -1, .cam = at(5).in(Round::Two, 17), .times = 2},
                                                  {.next = 1, .times = 2}))
      t.push_back(std::move(row));
    return t;
  }

  // C3 luffs the same way in both modes, so one row with this test does the work that C2 splits
  // into two.
  static bool eitherMode(const C& c) { return c.pushPipesWithWeight || c.DrillInsidePipe; }
  // Reopens the telescope steps by clearing both the run-out and the return flags of the two
  // sections. It also arms RoundComplete, which clearStepFlags left false at the start of the
  // task.
  static void clearTelescope(C& c) {
    c.FirstRodeToOrignalPositionComplete = c.secendRodeToOrignalPositionOneComplete = false;
    c.FirstRodeExtandComplete = c.secendRodeExtandToPositionOneComplete = false;
    c.RoundComplete = true;
  }
  // The M2 row leaves the camera alone, so the one view change it needs, in Round Two, is
  // requested here by hand.
  static void slewToPipeSetUp(C& c) {
    clearTelescope(c);
    if (!c.RoundTwo) return;
    c.ChangeCamPosition = true;
    c.setCameraTimes(1.5f);
    c.CamIndex = 10;
  }
  // The tool is hung on the hook once for the whole task. RoundCompleted leaves the flags of M1,
  // N1 and N2 set when it moves to the next pipe, and releaseSetUp lets go of the pipe but not of
  // the tool.
  static void pickTool(C& c) { attach(c.LoadObject.get(), c.RopeHock.get()); }
  // Picks the view by round: One and Four use camera 18 for the drill or 11 for the weight, the
  // other rounds use 8.
  static void lowerOntoPipeSetUp(C& c) {
    const bool firstOrLast = c.RoundOne || c.RoundFour;
    if (c.DrillInsidePipe) {
      c.CamIndex = firstOrLast ? 18 : 8;
      c.setCameraTimes(0.5f);
    } else if (c.pushPipesWithWeight) {
      c.CamIndex = firstOrLast ? 11 : 8;
      c.setCameraTimes(2);
    }
    // Arms the next re-aim. For example, N3 in Round Three sets this, C1 then moves to Round One
    // and clears it, and no further advance can happen until a set-up arms it again.
    c.RoundComplete = true;
  }
  // With the weight, the pipe is hung on the hook so that it sinks along with it. With the drill,
  // the pipe stays where it is and turns transparent while the drill works inside. The longer
  // lerpDuration values, 30 and 100, replace the constructor's 25. releaseSetUp must undo whatever
  // is changed here.
  static void pressSetUp(C& c) {
    if (c.pushPipesWithWeight) {
      attach(c.CurrPipe.get(), c.RopeHock.get());
      c.CamIndex = 9;
      c.setCameraTimes(1.5f);
      c.lerpDuration = 30;
    } else if (c.DrillInsidePipe) {
      c.setDrilling(true);
      setMaterial(c.CurrPipe.get(), c.PipeMatTransparent.get());
      c.setCameraTimes(0.3f);
      c.lerpDuration = 100;
    }
  }
  // RoundIndex is the pipe's place in the per-pipe lists, not the round number: Round One, for
  // instance, shows DrillPartical[3].
  static void drillSetUp(C& c) {
    if (!c.DrillInsidePipe) return;
    if (const ObjectRef* p = perRound(c.DrillPartical, c.RoundIndex)) show(*p, true);
  }
  // Hides the particles that drillSetUp showed, using the same RoundIndex, so the index must not
  // change between N5 and N6. The hole object of this pipe is hidden at the same time.
  static void drillUpSetUp(C& c) {
    if (!c.DrillInsidePipe) return;
    if (const ObjectRef* p = perRound(c.DrillPartical, c.RoundIndex)) show(*p, false);
    if (const ObjectRef* h = perRound(c.Holes, c.RoundIndex)) show(*h, false);
  }
  // Must run before the raise: a pipe still attached to the hook would be pulled up again with it.
  // In drill mode it stops the drill and gives the pipe its original material back.
  static void releaseSetUp(C& c) {
    if (c.pushPipesWithWeight) {
      release(c.CurrPipe.get());
    } else if (c.DrillInsidePipe) {
      c.setDrilling(false);
      setMaterial(c.CurrPipe.get(), c.PipeMatOrignal.get());
    }
  }
  // Inside the re-aim set-ups, before the motions: the round moves on once per re-aim, so the motions
  // aim at the next pipe.
  static void advanceRound(C& c, bool roundFlag, const char* line) {
    platform::logInfo(line);
    // Both conditions matter: the flag ties each re-aim step to the one round it leaves, and
    // RoundComplete stops a repeated start of the step from skipping a pipe.
    if (roundFlag && c.RoundComplete) {
      c.RoundCompleted();
      c.RoundComplete = false;
    }
    // The slew motions in the C rows are limited to weight mode, so in drill mode the slew is
    // started here. It comes after the round change so that it takes the target as it stands then,
    // and it runs even if the round did not advance.
    if (c.DrillInsidePipe && c.CraneRotationPivot)
      platform::tween::rotateLocal(*c.CraneRotationPivot, c.CraneRorationToDropPipePosition, 1).owner(c);
  }
  // C1 leaves Round Three, C2 leaves One and C3 leaves Two. The round flag is passed by value, so
  // it still tells the old round while RoundCompleted changes it.
  static void reAimFirst(C& c) { advanceRound(c, c.RoundThree, "first Run"); }
  static void reAimSecond(C& c) { advanceRound(c, c.RoundOne, "2nd Run"); }
  static void reAimThird(C& c) { advanceRound(c, c.RoundTwo, "3rd Run"); }
};

// Starting values only; pressSetUp and the other set-ups change lerpDuration and the camera times
// as the steps play.
C::CraneControllerPushwithWeight() {
  lerpDuration = 25;
  CamPositionTime = 2;
  CamRotationTime = 1;
}

// The names repeat the members' spelling exactly, odd spellings included, so renaming a member
// means deciding what happens to its registered name. The two mode starters are registered as
// methods besides being called from initialSetUp.
void C::reflect(platform::TypeBuilder<C>& t) {
  t.base<TelescopicCrane>();
  addRig(t);
  t.field("InternalDrill", &C::InternalDrill)
      .field("DrillRode", &C::DrillRode)
      .field("Holes", &C::Holes)
      .field("DrillPartical", &C::DrillPartical)
      .field("HockPressingDownPosition", &C::HockPressingDownPosition)
      .field("HockDownAtPressing", &C::HockDownAtPressing)
      .field("DrillClosePosition", &C::DrillClosePosition)
      .field("DrillingPosition", &C::DrillingPosition)
      .field("CurrRopePressingScale", &C::CurrRopePressingScale)
      .field("RodeOrignalScale", &C::RodeOrignalScale)
      .field("DrillingScale", &C::DrillingScale);
  addSharedFields(t);
  t.field("Magnet", &C::Magnet)
      .field("WeightObj", &C::WeightObj)
      .field("DrillMachine", &C::DrillMachine)
      .field("RoundIndex", &C::RoundIndex);
  addSharedFlags(t);
  t.field("CraneRotationToPicObjectComplete", &C::CraneRotationToPicObjectComplete)
      .field("RopeDownToPicObjectComplete", &C::RopeDownToPicObjectComplete)
      .field("DrillUpComplete", &C::DrillUpComplete)
      .field("RoundComplete", &C::RoundComplete)
      .field("CranRotationComplete", &C::CranRotationComplete)
      .field("DrillingComplete", &C::DrillingComplete)
      .method("PushDownPipeWithWeight", &C::PushDownPipeWithWeight)
      .method("DrillInPipes", &C::DrillInPipes);
  addLatches(t);
}

// Does nothing if the drill object or its DrrillRotate component is missing; the step's motions
// are not affected by that.
void C::setDrilling(bool on) {
  if (!InternalDrill) return;
  if (auto* drill = InternalDrill->getComponent<world::DrrillRotate>()) drill->Drilling = on;
}

// Leaves out the flags of M2, N5 and N6, since their starting value is not simply false.
// PushDownPipeWithWeight sets them straight after this call.
void C::clearStepFlags() {
  CraneRotationToPicObjectComplete = RotationToDropPipePosition = RopeDownToPicObjectComplete = false;
  RoundComplete = CraneRotationTo2ndPipeComplete = CraneRotationTo3rdPipeComplete = false;
  CraneRotationTo4thPipeComplete = CranRotationComplete = false;
  HockDownMagnetComplete = RopeUpMagnetComplete = HockDownPipeComplete = false;
  FirstRodeToOrignalPositionComplete = secendRodeToOrignalPositionOneComplete = FirstRodeExtandComplete =
      secendRodeExtandToPositionOneComplete = false;
  clearRollerFlags();
  UpDownObjToOrignalRotationComplete = UpDownObjToFirstRotationComplete = UpDownObjTo2ndRotationComplete = false;
  clearRopeWithHockFlags();
  RopeDownToDropPipeComplete = HockDownToDropPipeComplete = RopeUpAfterDropComplete = false;
  PressDownPipeComplete = RotationToNextPipeComplete = RopeUpAfterPressPipeCoplete = false;
}

// Starts at Round Three with entry 0 of each target list.
void C::PushDownPipeWithWeight() {
  setRound(Round::Three);
  LoadObject = WeightObj;
  clearStepFlags();
  // Marks M2 and the drill steps N5 and N6 as already done, because weight mode has no use for the
  // drill motions. This must follow clearStepFlags.
  DrillUpComplete = DrillingComplete = CraneRotationTo1stPipeComplete = RopeDownPipeComplete = RopeUpPipeComplete =
      true;
  // Here and below, a missing list entry gives null and the target keeps the value it already had.
  if (const Vec3* v = source(RotationTopicObjs, 0)) RotationToPicMagnet = *v;
  if (const Vec3* v = source(RotationToDropPipe, 0)) CraneRorationToDropPipePosition = *v;
  if (const Vec3* v = source(UpdownObjRotationValue, 0)) UpDownObjectFirstRotationValue = *v;
  if (const Vec3* v = source(RopeWithHockRotationValue, 0)) RopeWithHockFirstRotationValue = *v;
  if (const Vec3* v = source(HockDownToDropPipePosition, 0)) HockDownDropPipePosition = *v;
  if (const Vec3* v = source(RopeScaleDropPipeValue, 0)) RopeScaleDownDropPipe = *v;
  OnetimeRunCheck = true;
}

// Builds on the weight set-up and then overrides what differs: the tool, the open drill steps and
// the slew to the tool, which uses entry 1 instead of 0. The shared call must come first, or it
// would put the weight's values back.
void C::DrillInPipes() {
  PushDownPipeWithWeight();
  LoadObject = DrillMachine;
  DrillUpComplete = DrillingComplete = false;
  if (const Vec3* v = source(RotationTopicObjs, 1)) RotationToPicMagnet = *v;
}

// Weight mode wins if both modes are switched on. With neither, no round or target is set here.
void C::initialSetUp() {
  if (pushPipesWithWeight) PushDownPipeWithWeight();
  else if (DrillInsidePipe) DrillInPipes();
}

void C::runChain(Key key) {
  // Built on the first call and shared by all cranes of this class, so rows must not hold the
  // state of a single crane; that comes in through *this.
  static const StepTable<C> table = Table::rows();
  runChainFromTable(*this, key, table);
}

// Moves on from the current round: Three leads to One with Pipe4, One to Two with Pipe2, and Two
// to Four with Pipe3. The list index k is the pipe number less one, so leaving Three gives Pipe4,
// k = 3, and HockPressingDownPosition[3] as the new depth.
void C::RoundCompleted() {
  platform::logInfo("svsv");
  // Reopens the slew, lowering, pressing, raising and luffing steps for the new pipe. The
  // tool-taking flags stay as they are because the tool is still on the hook.
  auto nextPipe = [this](Round next, const ObjectRef& pipe, size_t k) {
    setRound(next);
    CurrPipe = pipe;
    RotationToDropPipePosition = false;
    CraneRotationTo1stPipeComplete = RopeDownPipeComplete = RopeUpPipeComplete = true;
    HockDownPipeComplete = RopeUpAfterPressPipeCoplete = false;
    clearRollerFlags();
    UpDownObjToOrignalRotationComplete = UpDownObjToFirstRotationComplete = CranRotationComplete = false;
    clearRopeWithHockFlags();
    RopeDownToDropPipeComplete = HockDownToDropPipeComplete = RopeUpAfterDropComplete = false;
    PressDownPipeComplete = false;
    copyPipeTargets(k);
    // Without an entry for this pipe, the depth of the previous one stays in use.
    if (const Vec3* v = source(HockPressingDownPosition, k)) HockDownAtPressing = *v;
    RoundIndex = static_cast<int>(k);
  };
  // The first target serves V1 and C2, the second C1 and C3. The two switches must therefore fit
  // the re-aim step that is about to run: leaving Round One, C2 runs next and needs the first.
  auto luffTargets = [this](size_t k, bool first, bool second) {
    if (const Vec3* v = source(UpdownObjRotationValue, k)) {
      if (second) UpDownObject2ndRotationValue = *v;
      if (first) UpDownObjectFirstRotationValue = *v;
    }
  };
  // Same split as for luffing: V1 and C2 read the first rope target, C1 and C3 the second.
  auto ropeTargets = [this](size_t k, bool first, bool second) {
    if (const Vec3* v = source(RopeWithHockRotationValue, k)) {
      if (second) RopeWithHock2ndRodeRotationValue = *v;
      if (first) RopeWithHockFirstRotationValue = *v;
    }
  };
  switch (currentRound()) {
    case Round::Three:
      nextPipe(Round::One, Pipe4, 3);
      luffTargets(3, true, true);
      ropeTargets(3, true, true);
      break;
    case Round::One:
      nextPipe(Round::Two, Pipe2, 1);
      luffTargets(1, true, false);
      ropeTargets(1, true, false);
      break;
    case Round::Two:
      nextPipe(Round::Four, Pipe3, 2);
      luffTargets(2, false, true);
      ropeTargets(2, true, true);
      // C2 belongs to the move out of Round One, so its flag is held as done while C3 makes this
      // move.
      CraneRotationTo2ndPipeComplete = true;
      break;
    // The re-aim steps advance only out of Three, One and Two, so they do not lead here. The
    // tool-taking steps are marked done and the load becomes the weight.
    case Round::Four:
      setRound(Round::Five);
      CurrPipe = Pipe1;
      LoadObject = WeightObj;
      CraneRotationToPicObjectComplete = CraneRotationTo1stPipeComplete = RopeDownToPicObjectComplete =
          RopeUpMagnetComplete = true;
      RotationToDropPipePosition = PressDownPipeComplete = RotationToNextPipeComplete = false;
      RopeUpAfterPressPipeCoplete = UpDownObjToFirstRotationComplete = UpDownObjToOrignalRotationComplete = false;
      clearRollerFlags();
      clearRopeWithHockFlags();
      RopeDownToDropPipeComplete = HockDownToDropPipeComplete = false;
      if (const Vec3* v = source(RotationTopicObjs, 1)) RotationToPicMagnet = *v;
      // Leaves before the mode-dependent block, so the drill flags and RoundIndex keep their
      // values from Round Four.
      return;
    default: return;
  }
  // In weight mode DrillingComplete is still true from the start, so only N6's flag is set again.
  // In drill mode both flags are cleared, so that N5 and N6 play for the new pipe too.
  if (pushPipesWithWeight) {
    DrillUpComplete = true;
  } else if (DrillInsidePipe) {
    DrillUpComplete = DrillingComplete = false;
  }
}

}  // namespace cranes
