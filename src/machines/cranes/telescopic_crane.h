// The telescopic rig shared by three cranes: a slewing superstructure, a luffing boom with two
// telescopic sections, and a rope whose hook carries a tool or a pipe. `CraneControllerDropPipes` sets
// four pipes (or four rods into them), `CraneControllerFillingUnderWaterPipes` fills four underwater
// pipes, `CraneControllerPushwithWeight` presses or drills them; each works one pipe a round.
#pragma once

#include <vector>

#include "machines/cranes/crane_controller.h"
#include "machines/cranes/crane_steps.h"

namespace cranes {

// Holds the rig's state and helpers; a member's step table names these fields through member
// pointers. The deck-slider rows look up their lists by round index as each step runs, but the
// telescope rows here aim at single target fields, and copyPipeTargets overwrites the ones that
// differ from pipe to pipe. A new round therefore has to copy its targets before its steps run, or
// the crane swings back to the previous pipe's place.
class TelescopicCrane : public CraneController {
  ROADCREW_TYPE(TelescopicCrane)
 public:
  using Vec3 = platform::Vec3;
  using Vec3List = std::vector<platform::Vec3>;

  // The rig.
  ObjectRef CraneRotationPivot;       // required: slews
  // Scaling the rope is a separate motion from moving the hook, so each rope scale target below
  // has a hook position to go with it.
  ObjectRef CraneRopePivot;           // required: the rope, its scale its length
  ObjectRef RopeHock;                 // required: the hook; loads are attached to it
  ObjectRef UpDownRotationObject;     // required: the luffing boom
  // Not marked required in addRig, unlike the four parts above, but TelescopeRows moves both, so a
  // member that uses those rows has to have them set.
  ObjectRef CranFirstRode, Crane2ndRode;  // the telescopic sections
  // Has a flag of its own for each of its three positions. No row in TelescopeRows waits on those
  // flags: the section's flag alone decides when the chain moves on.
  ObjectRef PivotRoller;              // follows the sections
  ObjectRef RopewithHockForRotation;  // turned against the boom's luffing, so the rope hangs straight
  // Its scale motions in TelescopeRows have no flag of their own. They set the same flag as the
  // section they go with, so the first of the two to arrive marks the step done.
  ObjectRef BackRopePivotForScale;    // the back rope, follows the sections

  // Telescope, luffing, slew, rope and hook targets.
  Vec3 FistRodeClosedPosition{}, FistRodeOpenPosition{}, SecendRodeClosedPosition{}, SecendRodeOpenPositionOne{},
      PivotRollerClosedPosition{}, PivotRollerFirstRodePosition{}, PivotRoller2ndRodePositionOne{};
  // Scale targets start at one where positions and rotations start at zero: a target left unset in
  // the scene then means natural size, while a zero scale would flatten the part to nothing.
  Vec3 BackRopePivotClosedScale{1, 1, 1}, BackRopePivotFirstRodeScale{1, 1, 1}, BackRopePivot2ndRodeScaleOne{1, 1, 1};
  // Boom and rope angles come in pairs: closed, first and second. A change to a boom angle needs a
  // matching change to its rope-with-hook partner, or the rope no longer hangs straight at that
  // stop.
  Vec3 UpDownObjectClosedRotationValue{}, UpDownObjectFirstRotationValue{}, UpDownObject2ndRotationValue{},
      RopeWithHockClosedRotationValue{}, RopeWithHockFirstRotationValue{}, RopeWithHock2ndRodeRotationValue{};
  // The last two are rewritten by copyPipeTargets. RotationToPicFirstPipe is thus the pick angle
  // of whichever pipe k was copied last, not just of the first one; the scene's own value counts
  // only until a copy replaces it. The magnet angle is not touched there.
  Vec3 RotationToPicMagnet{}, RotationToPicFirstPipe{}, CraneRorationToDropPipePosition{};
  Vec3 RopeScaleDownMagnet{1, 1, 1}, RopeScaleUpMagnet{1, 1, 1}, HockDownPositionMagnet{}, HockUpPositionMagnet{};
  // copyPipeTargets leaves these alone, so changing pipes through it keeps the same pick depth and
  // lift height.
  Vec3 RopeScaleDownPipe{1, 1, 1}, RopeScaleUpPipe{1, 1, 1}, HockDownPositionPipe{}, HockUpPositionPipe{};
  // Only the two lowering targets, RopeScaleDownDropPipe and HockDownDropPipePosition, are
  // replaced by copyPipeTargets, so the drop depth can differ by pipe while the raise afterwards
  // keeps its target.
  Vec3 RopeScaleDownDropPipe{1, 1, 1}, HockDownDropPipePosition{}, RopeScaleUpAfterDropPipe{1, 1, 1},
      HockUpAfterDropPipePosition{};
  // Per-round sources that RoundCompleted copies into the targets above.
  Vec3List RotationTopicObjs, RotationToPicPipe, RotationToDropPipe, UpdownObjRotationValue,
      RopeWithHockRotationValue, HockDownToDropPipePosition, RopeScaleDropPipeValue;

  ObjectRef CurrPipe, Pipe1, Pipe2, Pipe3, Pipe4;
  platform::Ref<platform::Material> PipeMatTransparent, PipeMatOrignal;

  // Step flags the three members share.
  bool CraneRotationTo1stPipeComplete = false, CraneRotationTo2ndPipeComplete = false,
       CraneRotationTo3rdPipeComplete = false, CraneRotationTo4thPipeComplete = false,
       RotationToDropPipePosition = false, HockDownMagnetComplete = false, RopeUpMagnetComplete = false,
       RopeDownPipeComplete = false, HockDownPipeComplete = false, RopeUpPipeComplete = false,
       FirstRodeToOrignalPositionComplete = false, RollerToOrignalPositionComlete = false,
       secendRodeToOrignalPositionOneComplete = false, FirstRodeExtandComplete = false,
       RollerToFirstRodePositionComlete = false, secendRodeExtandToPositionOneComplete = false,
       RollerTo2ndRodePositionOneComlete = false, UpDownObjToOrignalRotationComplete = false,
       UpDownObjToFirstRotationComplete = false, UpDownObjTo2ndRotationComplete = false,
       RopwWithHockToOrignalRotationComplete = false, RopwWithHockToFirstRotationComplete = false,
       RopwWithHockTo2ndRotationComplete = false, RopeDownToDropPipeComplete = false,
       HockDownToDropPipeComplete = false, RopeUpAfterDropComplete = false, PressDownPipeComplete = false,
       RotationToNextPipeComplete = false, RopeUpAfterPressPipeCoplete = false;
  // Mode flags, set in the scene.
  bool PutPipes = false, PutRodesinPipe = false, pushPipesWithWeight = false, DrillInsidePipe = false;

  // Registers nothing itself. The fields are added by addRig and addSharedFlags with the member as
  // T, which makes them part of the member's own type description; the cast only marks the
  // parameter as used.
  static void reflect(platform::TypeBuilder<TelescopicCrane>& t) { (void)t; }

 protected:
  // Meant to be called from a member's reflect() with that member as T. It covers parts, targets,
  // per-round lists, pipes and materials, but no flags.
  template <class T>
  static void addRig(platform::TypeBuilder<T>& t);
  // Adds the round, step and mode flags. Being separate from addRig, it lets a member register
  // fields of its own between the two groups.
  template <class T>
  static void addSharedFlags(platform::TypeBuilder<T>& t);
  // The first five of the six key slots are on, two more than the deck-slider rig reads.
  std::array<bool, 6> keysRead() const override { return {true, true, true, true, true, false}; }

  // Copies element k of the per-round sources into the current targets (those every member copies).
  void copyPipeTargets(size_t k);
  // The rope-and-hook and roller flags, three each.
  void clearRopeWithHockFlags();
  // RollerToFirstRodePositionComlete is set both when the first section extends and when the
  // second retracts. Without a clear in between, it is already true when the retracting step
  // starts.
  void clearRollerFlags();
  // Narrows k to the int index that element takes. The result may be null, so test it before use,
  // as copyPipeTargets does.
  const Vec3* source(const Vec3List& list, size_t k) { return element(list, static_cast<int>(k)); }
};

// The telescope's four steps (extend the first section, the second, retract the second, the first),
// with the set-ups of the second and the fourth given by the member.
template <class T>
struct TelescopeRows : Rows<T> {
  using R = Rows<T>;
  // The four rows share one key and run in this order as their flags turn true. With
  // FirstRodeExtandComplete true and the rest false, the first row is skipped and the second runs.
  // Rows one and three are bare and lack ends(), so a press carries on from one into two, and from
  // three into four, with the crane still armed for the given set-up. Nothing here resets the
  // flags: once all four are true the chain passes on to later rows of the same key, and another
  // cycle needs them false again.
  static std::vector<StepRow<T>> rows(Key key, SetUp<T> extendSecond, SetUp<T> retractFirst) {
    return {
        R::bare(key, "extend first section", &T::FirstRodeExtandComplete,
                {R::position(&T::CranFirstRode, R::to(&T::FistRodeOpenPosition), &T::FirstRodeExtandComplete),
                 R::position(&T::PivotRoller, R::to(&T::PivotRollerFirstRodePosition),
                             &T::RollerToFirstRodePositionComlete),
                 R::scale(&T::BackRopePivotForScale, R::to(&T::BackRopePivotFirstRodeScale),
                          &T::FirstRodeExtandComplete)}),
        R::step(key, "extend second section", &T::secendRodeExtandToPositionOneComplete, extendSecond,
                {R::position(&T::Crane2ndRode, R::to(&T::SecendRodeOpenPositionOne),
                             &T::secendRodeExtandToPositionOneComplete),
                 R::position(&T::PivotRoller, R::to(&T::PivotRoller2ndRodePositionOne),
                             &T::RollerTo2ndRodePositionOneComlete),
                 R::scale(&T::BackRopePivotForScale, R::to(&T::BackRopePivot2ndRodeScaleOne),
                          &T::secendRodeExtandToPositionOneComplete).ends()}),
        R::bare(key, "retract second section", &T::secendRodeToOrignalPositionOneComplete,
                {R::position(&T::Crane2ndRode, R::to(&T::SecendRodeClosedPosition),
                             &T::secendRodeToOrignalPositionOneComplete),
                 R::position(&T::PivotRoller, R::to(&T::PivotRollerFirstRodePosition),
                             &T::RollerToFirstRodePositionComlete),
                 R::scale(&T::BackRopePivotForScale, R::to(&T::BackRopePivotFirstRodeScale),
                          &T::secendRodeToOrignalPositionOneComplete)}),
        R::step(key, "retract first section", &T::FirstRodeToOrignalPositionComplete, retractFirst,
                {R::position(&T::CranFirstRode, R::to(&T::FistRodeClosedPosition), &T::FirstRodeToOrignalPositionComplete),
                 R::position(&T::PivotRoller, R::to(&T::PivotRollerClosedPosition), &T::RollerToOrignalPositionComlete),
                 R::scale(&T::BackRopePivotForScale, R::to(&T::BackRopePivotClosedScale),
                          &T::FirstRodeToOrignalPositionComplete).ends()}),
    };
  }
};

// ---------------------------------------------------------------------------------------------------------

template <class T>
void TelescopicCrane::addRig(platform::TypeBuilder<T>& t) {
  // Each required() applies to the field just before it, so only these first four parts must be
  // set. The strings are the names scenes use, odd spellings included: a C++ member can be renamed
  // freely, but changing its string cuts it off from existing scene data.
  t.field("CraneRotationPivot", &T::CraneRotationPivot).required()
      .field("CraneRopePivot", &T::CraneRopePivot).required()
      .field("RopeHock", &T::RopeHock).required()
      .field("UpDownRotationObject", &T::UpDownRotationObject).required()
      .field("CranFirstRode", &T::CranFirstRode)
      .field("Crane2ndRode", &T::Crane2ndRode)
      .field("PivotRoller", &T::PivotRoller)
      .field("RopewithHockForRotation", &T::RopewithHockForRotation)
      .field("BackRopePivotForScale", &T::BackRopePivotForScale)
      .field("FistRodeClosedPosition", &T::FistRodeClosedPosition)
      .field("FistRodeOpenPosition", &T::FistRodeOpenPosition)
      .field("SecendRodeClosedPosition", &T::SecendRodeClosedPosition)
      .field("SecendRodeOpenPositionOne", &T::SecendRodeOpenPositionOne)
      .field("PivotRollerClosedPosition", &T::PivotRollerClosedPosition)
      .field("PivotRollerFirstRodePosition", &T::PivotRollerFirstRodePosition)
      .field("PivotRoller2ndRodePositionOne", &T::PivotRoller2ndRodePositionOne)
      .field("BackRopePivotClosedScale", &T::BackRopePivotClosedScale)
      .field("BackRopePivotFirstRodeScale", &T::BackRopePivotFirstRodeScale)
      .field("BackRopePivot2ndRodeScaleOne", &T::BackRopePivot2ndRodeScaleOne)
      .field("UpDownObjectClosedRotationValue", &T::UpDownObjectClosedRotationValue)
      .field("UpDownObjectFirstRotationValue", &T::UpDownObjectFirstRotationValue)
      .field("UpDownObject2ndRotationValue", &T::UpDownObject2ndRotationValue)
      .field("RopeWithHockClosedRotationValue", &T::RopeWithHockClosedRotationValue)
      .field("RopeWithHockFirstRotationValue", &T::RopeWithHockFirstRotationValue)
      .field("RopeWithHock2ndRodeRotationValue", &T::RopeWithHock2ndRodeRotationValue)
      .field("RotationToPicMagnet", &T::RotationToPicMagnet)
      .field("RotationToPicFirstPipe", &T::RotationToPicFirstPipe)
      .field("CraneRorationToDropPipePosition", &T::CraneRorationToDropPipePosition)
      .field("RopeScaleDownMagnet", &T::RopeScaleDownMagnet)
      .field("RopeScaleUpMagnet", &T::RopeScaleUpMagnet)
      .field("HockDownPositionMagnet", &T::HockDownPositionMagnet)
      .field("HockUpPositionMagnet", &T::HockUpPositionMagnet)
      .field("RopeScaleDownPipe", &T::RopeScaleDownPipe)
      .field("RopeScaleUpPipe", &T::RopeScaleUpPipe)
      .field("HockDownPositionPipe", &T::HockDownPositionPipe)
      .field("HockUpPositionPipe", &T::HockUpPositionPipe)
      .field("RopeScaleDownDropPipe", &T::RopeScaleDownDropPipe)
      .field("HockDownDropPipePosition", &T::HockDownDropPipePosition)
      .field("RopeScaleUpAfterDropPipe", &T::RopeScaleUpAfterDropPipe)
      .field("HockUpAfterDropPipePosition", &T::HockUpAfterDropPipePosition)
      .field("RotationTopicObjs", &T::RotationTopicObjs)
      .field("RotationToPicPipe", &T::RotationToPicPipe)
      .field("RotationToDropPipe", &T::RotationToDropPipe)
      .field("UpdownObjRotationValue", &T::UpdownObjRotationValue)
      .field("RopeWithHockRotationValue", &T::RopeWithHockRotationValue)
      .field("HockDownToDropPipePosition", &T::HockDownToDropPipePosition)
      .field("RopeScaleDropPipeValue", &T::RopeScaleDropPipeValue)
      .field("CurrPipe", &T::CurrPipe)
      .field("Pipe1", &T::Pipe1)
      .field("Pipe2", &T::Pipe2)
      .field("Pipe3", &T::Pipe3)
      .field("Pipe4", &T::Pipe4)
      .field("PipeMatTransparent", &T::PipeMatTransparent)
      .field("PipeMatOrignal", &T::PipeMatOrignal);
}

template <class T>
void TelescopicCrane::addSharedFlags(platform::TypeBuilder<T>& t) {
  // The six round flags are inherited from CraneController and listed here with the rig's own.
  // Since step flags are registered too, a scene can start a crane partway: with
  // FirstRodeExtandComplete stored as true, the telescope chain begins at the second section. A
  // new shared flag needs a line here as well as its declaration, or scenes cannot set it.
  t.field("RoundOne", &T::RoundOne)
      .field("RoundTwo", &T::RoundTwo)
      .field("RoundThree", &T::RoundThree)
      .field("RoundFour", &T::RoundFour)
      .field("RoundFive", &T::RoundFive)
      .field("RoundSix", &T::RoundSix)
      .field("CraneRotationTo1stPipeComplete", &T::CraneRotationTo1stPipeComplete)
      .field("CraneRotationTo2ndPipeComplete", &T::CraneRotationTo2ndPipeComplete)
      .field("CraneRotationTo3rdPipeComplete", &T::CraneRotationTo3rdPipeComplete)
      .field("CraneRotationTo4thPipeComplete", &T::CraneRotationTo4thPipeComplete)
      .field("RotationToDropPipePosition", &T::RotationToDropPipePosition)
      .field("HockDownMagnetComplete", &T::HockDownMagnetComplete)
      .field("RopeUpMagnetComplete", &T::RopeUpMagnetComplete)
      .field("RopeDownPipeComplete", &T::RopeDownPipeComplete)
      .field("HockDownPipeComplete", &T::HockDownPipeComplete)
      .field("RopeUpPipeComplete", &T::RopeUpPipeComplete)
      .field("FirstRodeToOrignalPositionComplete", &T::FirstRodeToOrignalPositionComplete)
      .field("RollerToOrignalPositionComlete", &T::RollerToOrignalPositionComlete)
      .field("secendRodeToOrignalPositionOneComplete", &T::secendRodeToOrignalPositionOneComplete)
      .field("FirstRodeExtandComplete", &T::FirstRodeExtandComplete)
      .field("RollerToFirstRodePositionComlete", &T::RollerToFirstRodePositionComlete)
      .field("secendRodeExtandToPositionOneComplete", &T::secendRodeExtandToPositionOneComplete)
      .field("RollerTo2ndRodePositionOneComlete", &T::RollerTo2ndRodePositionOneComlete)
      .field("UpDownObjToOrignalRotationComplete", &T::UpDownObjToOrignalRotationComplete)
      .field("UpDownObjToFirstRotationComplete", &T::UpDownObjToFirstRotationComplete)
      .field("UpDownObjTo2ndRotationComplete", &T::UpDownObjTo2ndRotationComplete)
      .field("RopwWithHockToOrignalRotationComplete", &T::RopwWithHockToOrignalRotationComplete)
      .field("RopwWithHockToFirstRotationComplete", &T::RopwWithHockToFirstRotationComplete)
      .field("RopwWithHockTo2ndRotationComplete", &T::RopwWithHockTo2ndRotationComplete)
      .field("RopeDownToDropPipeComplete", &T::RopeDownToDropPipeComplete)
      .field("HockDownToDropPipeComplete", &T::HockDownToDropPipeComplete)
      .field("RopeUpAfterDropComplete", &T::RopeUpAfterDropComplete)
      .field("PressDownPipeComplete", &T::PressDownPipeComplete)
      .field("RotationToNextPipeComplete", &T::RotationToNextPipeComplete)
      .field("RopeUpAfterPressPipeCoplete", &T::RopeUpAfterPressPipeCoplete)
      .field("PutPipes", &T::PutPipes)
      .field("pushPipesWithWeight", &T::pushPipesWithWeight)
      .field("DrillInsidePipe", &T::DrillInsidePipe)
      .field("PutRodesinPipe", &T::PutRodesinPipe);
}

}  // namespace cranes
