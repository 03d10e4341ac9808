// The deck-slider rig shared by four cranes: a slewing crane whose rope hangs from a slider carriage
// running along a movable upper deck. Three of them pick a load per round, swing it over and set it down
// (`CraneControllerDropBigPipe`, `CraneControllerDropRoadPaches`, `CraneControllerDropSlabAndGarder`);
// the fourth (`CraneControllerFillingPiller`) keeps the pick and swing and pours a pillar instead.
//
// The three drop cranes play one table with a camera-station column per member, as the rig's steps are
// the same; each member says its stations, its next-button quirks and what its round ends do.
#pragma once

#include <vector>

#include "machines/cranes/crane_controller.h"
#include "machines/cranes/crane_steps.h"

namespace cranes {

class DeckSliderCrane : public CraneController {
  ROADCREW_TYPE(DeckSliderCrane)
 public:
  ObjectRef BigCraneRotation;  // required: the slewing part
  ObjectRef MoveableUpperDeck;  // required: moved once to its open position
  ObjectRef SliderUpperdeck;   // required: the carriage on the deck
  ObjectRef Rope;              // required: its local scale is its length
  ObjectRef Hock;              // required: loads are attached to it
  int IndexforRound = 0;
  std::vector<platform::Vec3> HockDownPositionToPic, HockDownPositionToDrop, SliderPositionToPic,
      SliderPositionToDrop;
  platform::Vec3 HockUpPositionAfterPic{0, 0, 0}, HockUpPositionAfterDrop{0, 0, 0}, UpperDeckOpenPosition{0, 0, 0},
      UpperDeckClosePosition{0, 0, 0};
  std::vector<platform::Vec3> CraneRotationsToPick, CraneRotationsTodrop;
  std::vector<platform::Vec3> RopeScaleDownToPick, RopeScaleDownToDrop;
  platform::Vec3 RopeScaleUpAfterPic{1, 1, 1}, RopeScaleUpAfterDrope{1, 1, 1};

  // The step flags, named as the big-pipe crane names them; the road-patch and slab cranes read "Obj"
  // for "Piller" in their scenes.
  bool CranRotationToPicPillerComplete = false, RopeScaleDowntoPicComplete = false,
       HockDowntoPickPillerComplete = false, HockUpafterPicComplete = false, RopeUpAfterPicComplete = false,
       CranRotationToDropPillerComplete = false, UpperDeckOpenPositionComplete = false,
       RopeDownToDropPillerComplete = false, HockDownToDropPillerComplete = false,
       RopeUpAfterDropPillerComplete = false, HockUpAfterDropPillerComplete = false,
       SliderToPicPositionComplete = false, SliderToDropPositionComplete = false, RoundComplete = false;

  static void reflect(platform::TypeBuilder<DeckSliderCrane>& t) { (void)t; }
  int roundIndex() const override { return IndexforRound; }

 protected:
  // The rig's fields for a member's reflect(): its parts, then from IndexforRound to RopeScaleUpAfterDrope.
  template <class T>
  static void addRigParts(platform::TypeBuilder<T>& t);
  template <class T>
  static void addRigTargets(platform::TypeBuilder<T>& t);
  // The fourteen step flags, with the member's word for the load ("Piller" or "Obj").
  template <class T>
  static void addStepFlags(platform::TypeBuilder<T>& t, const std::string& load);

  // Every round change: the pick, drop and slider flags go back to false; the deck stays open.
  void resetRoundFlags();
  // The two-round members' round change: round One ends by taking up `roundTwoLoad` (from its second
  // place), round Two by starting round Three.
  void advanceTwoRounds(const ObjectRef& roundTwoLoad);
  std::array<bool, 6> keysRead() const override { return {true, true, true, false, false, false}; }
};

// ---------------------------------------------------------------------------------------------------------

template <class T>
void DeckSliderCrane::addRigParts(platform::TypeBuilder<T>& t) {
  t.field("BigCraneRotation", &T::BigCraneRotation).required()
      .field("MoveableUpperDeck", &T::MoveableUpperDeck).required()
      .field("SliderUpperdeck", &T::SliderUpperdeck).required()
      .field("Rope", &T::Rope).required()
      .field("Hock", &T::Hock).required();
}

template <class T>
void DeckSliderCrane::addRigTargets(platform::TypeBuilder<T>& t) {
  t.field("IndexforRound", &T::IndexforRound)
      .field("HockDownPositionToPic", &T::HockDownPositionToPic)
      .field("HockDownPositionToDrop", &T::HockDownPositionToDrop)
      .field("SliderPositionToPic", &T::SliderPositionToPic)
      .field("SliderPositionToDrop", &T::SliderPositionToDrop)
      .field("HockUpPositionAfterPic", &T::HockUpPositionAfterPic)
      .field("HockUpPositionAfterDrop", &T::HockUpPositionAfterDrop)
      .field("UpperDeckOpenPosition", &T::UpperDeckOpenPosition)
      .field("UpperDeckClosePosition", &T::UpperDeckClosePosition)
      .field("CraneRotationsToPick", &T::CraneRotationsToPick)
      .field("CraneRotationsTodrop", &T::CraneRotationsTodrop)
      .field("RopeScaleDownToPick", &T::RopeScaleDownToPick)
      .field("RopeScaleDownToDrop", &T::RopeScaleDownToDrop)
      .field("RopeScaleUpAfterPic", &T::RopeScaleUpAfterPic)
      .field("RopeScaleUpAfterDrope", &T::RopeScaleUpAfterDrope);
}

template <class T>
void DeckSliderCrane::addStepFlags(platform::TypeBuilder<T>& t, const std::string& load) {
  t.field("CranRotationToPic" + load + "Complete", &T::CranRotationToPicPillerComplete)
      .field("RopeScaleDowntoPicComplete", &T::RopeScaleDowntoPicComplete)
      .field("HockDowntoPick" + load + "Complete", &T::HockDowntoPickPillerComplete)
      .field("HockUpafterPicComplete", &T::HockUpafterPicComplete)
      .field("RopeUpAfterPicComplete", &T::RopeUpAfterPicComplete)
      .field("CranRotationToDrop" + load + "Complete", &T::CranRotationToDropPillerComplete)
      .field("UpperDeckOpenPositionComplete", &T::UpperDeckOpenPositionComplete)
      .field("RopeDownToDrop" + load + "Complete", &T::RopeDownToDropPillerComplete)
      .field("HockDownToDrop" + load + "Complete", &T::HockDownToDropPillerComplete)
      .field("RopeUpAfterDrop" + load + "Complete", &T::RopeUpAfterDropPillerComplete)
      .field("HockUpAfterDrop" + load + "Complete", &T::HockUpAfterDropPillerComplete)
      .field("SliderToPicPositionComplete", &T::SliderToPicPositionComplete)
      .field("SliderToDropPositionComplete", &T::SliderToDropPositionComplete)
      .field("RoundComplete", &T::RoundComplete);
}

// A round end has no motion whose arrival would arm the crane again, so without this the next round's
// first step would run without its set-up (no station, and the bar told to come back to M).
inline void rearmForNextRound(CraneController& c) { c.OnetimeChangeIndex = true; }

// The camera stations a drop crane's steps set, by round (the table of the three drop cranes).
struct DropCraneStations {
  PerRound M1, M2, N1, N2, N3, N4, B1, B2, B3;
};

// The rows of chains M, N and B shared by the three drop cranes. T supplies its stations (kStations),
// the next button after M1 (m1Next), what M1 hides (slewToPickSetUp), whether N5 moves the camera
// (kRoundEndMovesCamera) and what its round ends do (roundEnd).
template <class T>
struct DropCraneTable : Rows<T> {
  using R = Rows<T>;
  static StepTable<T> rows() {
    const DropCraneStations& s = T::kStations;
    return {
        // key  step                   runs while false                    set-up          motions
        R::step(Key::M, "M1 slew to pick", &T::CranRotationToPicPillerComplete,
                {.cam = s.M1, .then = T::slewToPickSetUp},
                {R::rotation(&T::BigCraneRotation, R::toRound(&T::CraneRotationsToPick),
                             &T::CranRotationToPicPillerComplete).ends()}),
        R::step(Key::M, "M2 slew to drop", &T::CranRotationToDropPillerComplete, {.next = 2, .cam = s.M2},
                {R::rotation(&T::BigCraneRotation, R::toRound(&T::CraneRotationsTodrop),
                             &T::CranRotationToDropPillerComplete).ends()}),

        R::step(Key::N, "N1 lower to pick", &T::RopeScaleDowntoPicComplete, {.cam = s.N1},
                {R::scale(&T::Rope, R::toRound(&T::RopeScaleDownToPick), &T::RopeScaleDowntoPicComplete),
                 R::position(&T::Hock, R::toRound(&T::HockDownPositionToPic), &T::HockDowntoPickPillerComplete)}),
        R::step(Key::N, "N2 pick and raise", &T::RopeUpAfterPicComplete, {.next = 0, .cam = s.N2, .then = pickLoad},
                {R::scale(&T::Rope, R::to(&T::RopeScaleUpAfterPic), &T::RopeUpAfterPicComplete).ends(),
                 R::position(&T::Hock, R::to(&T::HockUpPositionAfterPic), &T::HockUpafterPicComplete)}),
        R::step(Key::N, "N3 lower to drop", &T::RopeDownToDropPillerComplete, {.next = 0, .cam = s.N3},
                {R::scale(&T::Rope, R::toRound(&T::RopeScaleDownToDrop), &T::RopeDownToDropPillerComplete),
                 R::position(&T::Hock, R::toRound(&T::HockDownPositionToDrop), &T::HockDownToDropPillerComplete)}),
        R::step(Key::N, "N4 release and raise", &T::RopeUpAfterDropPillerComplete,
                {.next = 0, .cam = s.N4, .then = releaseLoad},
                {R::scale(&T::Rope, R::to(&T::RopeScaleUpAfterDrope), &T::RopeUpAfterDropPillerComplete),
                 R::position(&T::Hock, R::to(&T::HockUpPositionAfterDrop), &T::HockUpAfterDropPillerComplete)}),
        R::armed(Key::N, "N5 round end", &T::RoundComplete,
                 {.moveCamera = T::kRoundEndMovesCamera, .next = 0, .cam = at(8), .then = endRound}),

        R::step(Key::B, "B1 open deck", &T::UpperDeckOpenPositionComplete, {.next = T::kB1Next, .cam = s.B1},
                {R::position(&T::MoveableUpperDeck, R::to(&T::UpperDeckOpenPosition), &T::UpperDeckOpenPositionComplete),
                 R::position(&T::SliderUpperdeck, R::toFixed({-2.3f, 0, 0}), &T::UpperDeckOpenPositionComplete)}),
        R::step(Key::B, "B2 slider to pick", &T::SliderToPicPositionComplete, {.next = 1, .cam = s.B2},
                {R::position(&T::SliderUpperdeck, R::toRound(&T::SliderPositionToPic), &T::SliderToPicPositionComplete)
                     .ends()}),
        R::step(Key::B, "B3 slider to drop", &T::SliderToDropPositionComplete, {.next = 1, .cam = s.B3},
                {R::position(&T::SliderUpperdeck, R::toRound(&T::SliderPositionToDrop), &T::SliderToDropPositionComplete)
                     .ends()}),
    };
  }
  static void pickLoad(T& c) {
    CraneController::attach(c.LoadObject.get(), c.Hock.get());
    c.RoundComplete = false;
  }
  static void releaseLoad(T& c) { CraneController::release(c.LoadObject.get()); }
  static void endRound(T& c) {
    platform::logInfo("OneTimeRun");
    c.RoundComplete = true;
    T::roundEnd(c);
    rearmForNextRound(c);
  }
};

}  // namespace cranes
