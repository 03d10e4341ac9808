// The transport mode's roller sensor: each stone tile it passes appears (its renderer comes on) and is
// counted once on a counter that every such sensor shares; the sensor that counts the 28th tile runs the
// success sequence (controls away, the final camera, the victory voice, then the level's completion).
#pragma once

#include "core/event_channels.h"

namespace road {

class RollerSensorTransport : public platform::Component {
  ROADCREW_TYPE(RollerSensorTransport)
 public:
  static constexpr int kTilesLimit = 28;

  // Shared by every instance: the sensors of one roller count its tiles together. Each instance sets it
  // to 0 before its first frame.
  static inline int counter = 0;

  platform::Ref<platform::SceneObject> FinalCameRotate;  // optional
  platform::Ref<platform::SceneObject> InnerCam;         // required: holds the camera the final one replaces
  platform::Ref<core::InputScritableObject> DisableAllControls;  // optional
  platform::Ref<core::LevelCompleted> SuccessEvent;              // required
  bool onetimecheck = true;

  static void reflect(platform::TypeBuilder<RollerSensorTransport>& t);
  void start() override;
  void onTriggerEnter(platform::Collider& other) override;

  void VoiceOnSuccess();
  void SuccessCall();

 private:
  void startSuccess();
};

}  // namespace road
