// The mixer truck at the loading point: takes a load of mix, and its filling ends the level: controls
// off, an optional celebration camera, the success voice 3 s later and level completion 6 s later.
#pragma once

#include "machines/road/loading_truck.h"

namespace road {

class MixerVehicle : public LoadingTruck {
  ROADCREW_TYPE(MixerVehicle)
 public:
  platform::Ref<platform::SceneObject> FinalCameRotate;  // optional: celebration camera
  platform::Ref<platform::SceneObject> innerCam;  // its camera is off while the celebration camera shows
  platform::Ref<core::InputScritableObject> DisableAllControls;  // optional
  platform::Ref<core::LevelCompleted> gameEvent;

  // Share of the remaining scale the mix closes per second of frame time, up to 40 % of the load and after.
  static constexpr float kBlendPerSecondEarly = 0.01f;
  static constexpr float kBlendPerSecondLate = 0.03f;
  static constexpr float kEarlyUntil = 0.4f;
  static constexpr float kVoiceDelay = 3;
  static constexpr float kSuccessDelay = 6;
  static constexpr float kSettleSeconds = 1;

  static void reflect(platform::TypeBuilder<MixerVehicle>& t);

  void StartFilling() override;
  void OnFillingCompleted() override;
  void VoiceOnSuccess();
  void SuccessCall();

 protected:
  float blendFactor(float frameTime) const override {
    return frameTime * (lerpValue <= kEarlyUntil ? kBlendPerSecondEarly : kBlendPerSecondLate);
  }
};

}  // namespace road
