// The crane that holds the concrete tank over the pillar: it picks the tank and swings it over, then the
// tank's pipe swings, extends and places its nozzle, and the concrete column grows in the pillar.
#pragma once

#include "machines/cranes/deck_slider_crane.h"

namespace cranes {

class CraneControllerFillingPiller : public DeckSliderCrane {
  ROADCREW_TYPE(CraneControllerFillingPiller)
 public:
  ObjectRef BigEmptyPiller, RodesForEmptyPiller;
  ObjectRef Partical;                    // the pouring particles
  ObjectRef pillerMeshObj;               // the pillar, see-through while it fills
  ObjectRef CurrFillingPipe;             // the concrete column, grown by scale
  ObjectRef FillingTankPipeRotationObj;  // the tank pipe's swivel
  ObjectRef FillingTankPipeExtendObj;    // its extending section
  ObjectRef Nozal;                       // its nozzle
  platform::Ref<platform::Material> TransparentMat, NormalMat;
  platform::Vec3 PipeExtentionPosition{0, 0, 0}, NozalPosition{0, 0, 0};
  platform::Vec3 PipeRotation{0, 0, 0};  // Euler angles of the swivel
  platform::Vec3 FillPipeFirstScale{1, 1, 1}, FilledPipeScale{1, 1, 1};
  bool IsfillingParticalActive = false, PipeFillingFirstPointComplete = false, PipeFilling2ndPointComplete = false,
       PipeFillingComplete = false;

  CraneControllerFillingPiller();
  static void reflect(platform::TypeBuilder<CraneControllerFillingPiller>& t);
  void RoundCompleted() override;

 protected:
  void initialSetUp() override;
  void runChain(Key key) override;
  void afterKeys() override;
  bool logsCameraStation() const override { return true; }
  std::array<bool, 6> keysRead() const override { return {true, true, true, true, false, false}; }
  TaskCompleteStyle taskCompleteStyle() const override {
    return {1.2f, TaskCompleteStyle::ClearLatches::BeforeRaise, false};
  }

 private:
  struct Table;
};

}  // namespace cranes
