// The telescopic crane that moves out its base and legs, picks the magnet and sets four pipes (or, in
// the rods mode, four rods into the pipes), one a round.
#pragma once

#include "machines/cranes/telescopic_crane.h"

namespace cranes {

class CraneControllerDropPipes : public TelescopicCrane {
  ROADCREW_TYPE(CraneControllerDropPipes)
 public:
  ObjectRef Base;   // moved out first
  ObjectRef Rodes;  // the legs, moved out after the base
  Vec3 BasePosition{}, RodesPosition{};
  ObjectRef Magnet;     // not read
  ObjectRef WaightObj;  // the load of round Five
  bool BaseoutComplete = false, RodeOutComplete = false, CraneRotationToMagnetComplete = false,
       RopeDownMagnetComplete = false;

  CraneControllerDropPipes();
  static void reflect(platform::TypeBuilder<CraneControllerDropPipes>& t);
  void EnableControlls() override;
  void RoundCompleted() override;
  void FirstLevelPutPipes();
  void PushpipeswithWeight();
  void PutRodesinsidePipe();

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;
  TaskCompleteStyle taskCompleteStyle() const override {
    return {1.2f, TaskCompleteStyle::ClearLatches::Never, true};
  }

 private:
  struct Table;
  void clearStepFlags();
};

}  // namespace cranes
