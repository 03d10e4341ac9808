// The telescopic crane that sets a concrete tank on the work barge and fills four underwater pipes
// through the tank's pipe, one a round, playing its rounds in the order Three, One, Two, Four.
#pragma once

#include "machines/cranes/telescopic_crane.h"

namespace cranes {

class CraneControllerFillingUnderWaterPipes : public TelescopicCrane {
  ROADCREW_TYPE(CraneControllerFillingUnderWaterPipes)
 public:
  ObjectRef ExternalPipeForRotation;  // the tank pipe's swivel
  ObjectRef InternalPipeToExtend;     // its extending section
  ObjectRef Nozal;                    // its nozzle
  ObjectRef Partical;                 // the pouring particles
  ObjectRef UnderWaterGround;         // not read
  Vec3 HockUpPositionFillingTank{}, HockDownPositionFillingTank{};
  Vec3List RotationToPipe, FillingTanKPipeExtendPosition, FillingTanKPipeRotation;
  Vec3 FillingTankPipeCurrExtendPosition{}, NozalOpenPosition{}, FillingTankPipeCurrRotation{};
  Vec3 FilledPipeScale{1, 1, 1}, FillPipeFirstScale{1, 1, 1};
  ObjectRef Magnet, WeightObj, DrillMachine;  // the weight is the load of round Five
  ObjectRef CurrFillingPipe;                  // the concrete column growing in the current pipe
  ObjectRef FilledPipe1, FilledPipe2, FilledPipe3, FilledPipe4;
  bool CraneRotationToPicObjectComplete = false, RopeDownToPicObjectComplete = false,
       NozalOpenPositionComplete = false, CranRotationComplete = false, PipeFillingComplete = false,
       PipeFillingFirstPointComplete = false, PipeFilling2ndPointComplete = false, IsfillingParticalActive = false,
       FillingTankPipeRotationComplete = false, FillingTankPipeExtendToCurrPosition = false;

  CraneControllerFillingUnderWaterPipes();
  static void reflect(platform::TypeBuilder<CraneControllerFillingUnderWaterPipes>& t);
  void RoundCompleted() override;
  void PushDownPipeWithWeight();
  void FillingPipes();

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;
  void afterKeys() override;
  std::array<bool, 6> keysRead() const override { return {true, true, true, true, true, true}; }

 private:
  struct Table;
};

}  // namespace cranes
