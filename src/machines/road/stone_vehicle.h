// The stone truck at the loading point: takes a load of stones, then hands the controls back for
// driving on.
#pragma once

#include "machines/road/loading_truck.h"

namespace road {

class StoneVehicle : public LoadingTruck {
  ROADCREW_TYPE(StoneVehicle)
 public:
  platform::Ref<core::InputScritableObject> CarControll;  // optional: gives driving back

  static constexpr float kBlendPerSecond = 0.24f;

  static void reflect(platform::TypeBuilder<StoneVehicle>& t);

  void StartFilling() override;
  void OnFillingCompleted() override;

 protected:
  float blendFactor(float frameTime) const override { return frameTime * kBlendPerSecond; }
};

}  // namespace road
