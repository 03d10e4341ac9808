/*
 * Feeds each loading frame to advanceLoad while lerpValue is below 1; the first StartFilling call
 * after that ends loading and turns the load to its resting rotation over one second.
 * OnFillingCompleted then starts the wipe, raises the optional events and swaps cameras. The rest
 * runs later through two delayed calls made by name.
 */
#include "machines/road/mixer_vehicle.h"

#include "core/ui_fadeing.h"
#include "machines/road/task_feedback.h"
#include "platform/tween/tween.h"
#include "platform/ui/camera.h"

namespace road {

void MixerVehicle::reflect(platform::TypeBuilder<MixerVehicle>& t) {
  t.field("filler", &MixerVehicle::filler).required()
      .field("fillerScaleVector", &MixerVehicle::fillerScaleVector)
      .field("particleEffect", &MixerVehicle::particleEffect).required()
      .field("FinalCameRotate", &MixerVehicle::FinalCameRotate)
      .field("innerCam", &MixerVehicle::innerCam).required()
      .field("fillingCompletion", &MixerVehicle::fillingCompletion)
      .field("uifading", &MixerVehicle::uifading)
      .field("dumperLoadcontrolls", &MixerVehicle::dumperLoadcontrolls)
      .field("DisableAllControls", &MixerVehicle::DisableAllControls)
      .field("gameEvent", &MixerVehicle::gameEvent).required();
  reflectLoadingState(t);
  t.method("VoiceOnSuccess", &MixerVehicle::VoiceOnSuccess).method("SuccessCall", &MixerVehicle::SuccessCall);
}

void MixerVehicle::StartFilling() {
  if (lerpValue < 1) {
    advanceLoad();
    return;
  }
  finishLoad();
  if (filler) platform::tween::rotateLocal(*filler, platform::Vec3{0.295f, 3.773f, 0}, kSettleSeconds).owner(this);
}

void MixerVehicle::OnFillingCompleted() {
  playWipe(uifading.get(), "loading");
  fillingCompletion.invoke();
  if (DisableAllControls) DisableAllControls->OnRaise();
  if (FinalCameRotate) {
    FinalCameRotate->setActive(true);
    // The inner camera goes off only when a celebration camera takes its place, so a truck without
    // one keeps its view.
    if (platform::Camera* camera = innerCam ? innerCam->getComponent<platform::Camera>() : nullptr)
      camera->setEnabled(false);
  }
  // Both delays count from this moment, so the voice comes at 3 s and completion at 6 s, not at 9
  // s. The strings must match the names registered in reflect.
  invoke("VoiceOnSuccess", kVoiceDelay);
  invoke("SuccessCall", kSuccessDelay);
}

void MixerVehicle::VoiceOnSuccess() { voiceOnSuccess(); }

void MixerVehicle::SuccessCall() {
  if (gameEvent) gameEvent->OnRaise();
  if (FinalCameRotate) FinalCameRotate->setActive(false);
}

}  // namespace road
