// The telescopic crane that presses four pipes down with a weight (weight mode) or drills the mud out of
// them with a drill machine (drill mode), one a round, playing its rounds in the order Three, One, Two,
// Four. Chain C re-aims the boom at the next pipe and advances the round.
#pragma once

#include "machines/cranes/telescopic_crane.h"

namespace cranes {

class CraneControllerPushwithWeight : public TelescopicCrane {
  ROADCREW_TYPE(CraneControllerPushwithWeight)
 public:
  ObjectRef InternalDrill;  // the drill bit assembly, with its DrrillRotate
  ObjectRef DrillRode;      // the drill rod, scaled
  std::vector<ObjectRef> Holes, DrillPartical;  // per round
  Vec3List HockPressingDownPosition;
  Vec3 HockDownAtPressing{}, DrillClosePosition{}, DrillingPosition{};
  Vec3 CurrRopePressingScale{1, 1, 1}, RodeOrignalScale{1, 1, 1}, DrillingScale{1, 1, 1};
  ObjectRef Magnet, WeightObj, DrillMachine;
  int RoundIndex = 0;
  bool CraneRotationToPicObjectComplete = false, RopeDownToPicObjectComplete = false, DrillUpComplete = true,
       RoundComplete = true, CranRotationComplete = false, DrillingComplete = false;

  CraneControllerPushwithWeight();
  static void reflect(platform::TypeBuilder<CraneControllerPushwithWeight>& t);
  void RoundCompleted() override;
  void PushDownPipeWithWeight();
  void DrillInPipes();

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;

 private:
  struct Table;
  void clearStepFlags();
  void setDrilling(bool on);
};

}  // namespace cranes
